/*
 * Builds the engine command for a cash-desk page, fetches the answer as HTML and shows it. State
 * and operations go to the main window's page, the cash report to the printout viewer. DeskCommand
 * picks between the additional desk and the operator's own desk, and the variants for chosen days
 * first ask for the dates. A cancelled date dialog or a failed query ends the call with nothing
 * shown.
 */
#include "finance/desks/CashDeskPages.h"

#include "controls/TFDaty1.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int ReportPagePreset = 3;

// The two forms of a desk command: the additional desk's (by its state) and
// the operator's own; rest is the attribute text between the key and TRYB.
wxString DeskCommand(const wchar_t* deskForm, const wchar_t* operatorForm, long operatorId, long deskState,
                     const wxString& rest)
{
    const long mode = LocalSettings.statementsMode;
    // A non-zero state wins and the operator is then left out. State 12 with operator 5 gives
    // ID_STAN="12"; state 0 with operator 5 gives ID_OPERATOR="5".
    if (deskState != 0)
        return FormatCommand(deskForm, deskState, XmlFragment{rest}, mode);
    return FormatCommand(operatorForm, operatorId, XmlFragment{rest}, mode);
}

// The page of the command, empty after the engine's message.
bool FetchPage(const wxString& command, wxString& html)
{
    TEngineQuery query;
    // The caller's html is written only after a successful query.
    if (!query.Execute(command, true, false))
        return false;
    html = query.GetText();
    return true;
}

// The days chosen in the date dialog as attributes; false when cancelled.
bool ChooseDays(wxWindow* parent, wxString& days)
{
    TFDaty1 dialog(parent);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Mode 1 gives a from-to pair, any other mode a single day. Both texts begin with a space
    // because the command forms put %s directly after the closing quote of the key.
    if (dialog.GetRangeMode() == 1)
        days = FormatCommand(" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\"", dialog.GetStartDate(),
                             dialog.GetEndDate());
    else
        days = FormatCommand(" DATA=\"%s\"", dialog.GetDate());
    return true;
}

void ShowInPage(MainWindowHost& host, const wxString& command)
{
    wxString html;
    if (FetchPage(command, html))
        host.ShowHtml(html);
}

// The placeholders must keep this order, key, attribute text, mode, since DeskCommand fills both
// forms by position. With empty attribute text the space before TRYB still separates the
// attributes.
constexpr wchar_t OperationsDesk[] = L"<FINANSE TYP_AKCJI=\"KASA_OPERACJE\" ID_STAN=\"%ld\"%s TRYB=\"%ld\"/>";
constexpr wchar_t OperationsOperator[] = L"<OPERATOR_KASA_OPERACJE ID_OPERATOR=\"%ld\"%s TRYB=\"%ld\"/>";
} // namespace SZK_LOCAL
} // namespace

void ShowCashDeskState(MainWindowHost& host, long operatorId, long deskState)
{
    SZK_LOCAL::ShowInPage(host,
                          SZK_LOCAL::DeskCommand(L"<OPERATOR_KASA_STAN ID_STAN=\"%ld\"%s TRYB=\"%ld\"/>",
                                                 L"<OPERATOR_KASA_STAN ID_OPERATOR=\"%ld\"%s TRYB=\"%ld\"/>",
                                                 operatorId, deskState, wxString()));
}

void ShowCashDeskOperations(MainWindowHost& host, long operatorId, long deskState)
{
    SZK_LOCAL::ShowInPage(host,
                          SZK_LOCAL::DeskCommand(SZK_LOCAL::OperationsDesk, SZK_LOCAL::OperationsOperator,
                                                 operatorId, deskState, wxString()));
}

void ShowCashDeskOperationsForDates(MainWindowHost& host, long operatorId, long deskState)
{
    wxString days;
    if (!SZK_LOCAL::ChooseDays(host.GetHostWindow(), days))
        return;
    SZK_LOCAL::ShowInPage(host,
                          SZK_LOCAL::DeskCommand(SZK_LOCAL::OperationsDesk, SZK_LOCAL::OperationsOperator,
                                                 operatorId, deskState, days));
}

void ShowCashDeskReport(MainWindowHost& host, long operatorId, long deskState)
{
    wxString days;
    if (!SZK_LOCAL::ChooseDays(host.GetHostWindow(), days))
        return;
    // The page is fetched here instead of through ShowInPage, because the report goes to the
    // printout viewer.
    wxString html;
    if (SZK_LOCAL::FetchPage(
            SZK_LOCAL::DeskCommand(L"<FINANSE TYP_AKCJI=\"KASA_RAPORT\" ID_STAN=\"%ld\"%s TRYB=\"%ld\"/>",
                                   L"<OPERATOR_KASA_RAPORT ID_OPERATOR=\"%ld\"%s TRYB=\"%ld\"/>", operatorId,
                                   deskState, days),
            html))
        ShowPrintout(host.GetHostWindow(), html, SZK_LOCAL::ReportPagePreset, 1);
}
} // namespace szk
