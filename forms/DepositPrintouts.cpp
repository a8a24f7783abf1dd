/*
 * Has the engine fill a printout about deposits and shows it in the viewer. Both entry points
 * build a command for the same link type and pass it to one helper; the receipt of a single
 * deposit first reads that deposit to choose its form. When a query fails, no printout is shown.
 */
#include "forms/DepositPrintouts.h"

#include "core/CommandText.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int DepositLink = 3;
constexpr int PrintoutPagePreset = 3;

void ShowDepositsPrintout(wxWindow* parent, const wxString& command)
{
    TEngineQuery print;
    if (print.Execute(command))
        ShowPrintout(parent, print.GetText(), PrintoutPagePreset, 1);
}
} // namespace SZK_LOCAL
} // namespace

void PrintDepositDocument(wxWindow* parent, long depositId)
{
    TEngineQuery deposit;
    if (!deposit.Execute(FormatCommand("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"%d\" ID_POLACZENIE=\"%ld\"/>",
                                       SZK_LOCAL::DepositLink, depositId)))
        return;
    // An empty CZAS2 picks the taking-in form, a filled one the giving-back form, so the receipt
    // follows the state just read.
    const wchar_t* form =
        deposit.GetField("CZAS2").empty() ? L"dok_depozyt_przyjecie.html" : L"dok_depozyt_wydanie.html";
    SZK_LOCAL::ShowDepositsPrintout(
        parent,
        FormatCommand("<POLACZENIE TYP=\"%d\" TYP_AKCJI=\"WYDRUK\" ID_POLACZENIE=\"%ld\" WZORZEC=\"%s\" />",
                      SZK_LOCAL::DepositLink, depositId, form));
}

void PrintPersonDeposits(wxWindow* parent, long clientId)
{
    SZK_LOCAL::ShowDepositsPrintout(
        parent, FormatCommand("<POLACZENIE TYP=\"%d\" TYP_AKCJI=\"WYDRUK\" ID_ELEMENT1=\"%ld\"/>",
                              SZK_LOCAL::DepositLink, clientId));
}
} // namespace szk
