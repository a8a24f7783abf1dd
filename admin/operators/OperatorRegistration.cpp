#include "admin/operators/OperatorRegistration.h"

#include "admin/operators/TFOperator.h"
#include "admin/operators/TFOperatorUprawnioneIPLista.h"
#include "admin/operators/TSesjaLista.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kA4Portrait = 3;

void NewOperator(MainWindowHost& host)
{
    TFOperator dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowRecordPage(RecordPage::Operator, dialog.GetOperatorId());
}

void EditOperator(MainWindowHost& host)
{
    const long id = host.GetCurrentRecord(CurrentRecord::Operator);
    if (id == 0)
        return;
    if (id != SessionOperator.id && !SessionOperator.IsAdministrator())
    {
        wxMessageBox(_(L"Tylko Administrator może zmieniać dane innego operatora"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
        return;
    }
    TFOperator dialog(host.GetHostWindow());
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        host.ShowRecordPage(RecordPage::Operator, id);
}

void AllowedAddresses(MainWindowHost& host)
{
    const long id = host.GetCurrentRecord(CurrentRecord::Operator);
    if (id != 0)
        TFOperatorUprawnioneIPLista::Open(host.GetHostWindow(), id);
}

// In the current page, run in the background with the progress window.
void LastLoginReport(MainWindowHost& host)
{
    TEngineQuery report;
    if (report.Execute(FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"%s\"/>", "OSTATNIE_LOGOWANIE"), true,
                       true))
        host.ShowHtml(report.GetText());
}

// A session of the log-in history's links, printed.
void PrintSessionData(MainWindowHost& host, long sessionId)
{
    TEngineQuery session;
    if (session.Execute(FormatCommand("<SESJA_HDANE ID_SESJI=\"%ld\"/>", sessionId)))
        ShowPrintout(host.GetHostWindow(), session.GetText(), kA4Portrait, 1);
}

void LoginHistory(MainWindowHost& host)
{
    TSesjaLista dialog(host.GetHostWindow());
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetResult());
}
} // namespace SZK_LOCAL
} // namespace

void RegisterOperatorCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdOperatorNew, &SZK_LOCAL::NewOperator,
                            [](MainWindowHost& host) { return host.RequireAdministrator(true); });
    // "Nowy operator" of the operators' search branch: the same check as the menu's.
    registry.SetSideTreeCase(TreeOperatorNewShort,
                             [](MainWindowHost& host)
                             {
                                 if (host.RequireAdministrator(true))
                                     SZK_LOCAL::NewOperator(host);
                             });
    registry.SetSideTreeCase(TreeOperatorEdit, &SZK_LOCAL::EditOperator);
    registry.SetSideTreeCase(TreeOperatorAllowedAddresses, &SZK_LOCAL::AllowedAddresses);
    registry.SetSideTreeCase(TreeLoginHistory, &SZK_LOCAL::LoginHistory);
    registry.SetSideTreeCase(TreeLastLoginReport, &SZK_LOCAL::LastLoginReport);
    registry.SetLinkHandler("DANE_SESJI", &SZK_LOCAL::PrintSessionData);
}
} // namespace szk
