/*
 * Connects the operator commands of the menu, the side tree and the page links to their handlers.
 * A handler takes the operator from the host's current record, where 0 means none, checks the
 * session's rights, opens a dialog or sends a command, and shows the result as a page through the
 * host. The status change reads the stored status first and then branches to restoring or
 * removing, each with its own checks, a question and a confirmation by the logged-in operator.
 */
#include "admin/operators/OperatorRegistration.h"

#include "admin/TFHaslo.h"
#include "admin/operators/TFOperator.h"
#include "admin/operators/TFOperatorUprawnioneIPLista.h"
#include "admin/operators/TSesjaLista.h"
#include "admin/rights/RightsProfiles.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/PrintoutViewerHook.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"

#include <cmath>

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kA4Portrait = 3;

// Makes no rights check of its own: both registrations below ask RequireAdministrator first.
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
    // Operators may edit their own record; another's needs an administrator.
    if (id != SessionOperator.id && !SessionOperator.IsAdministrator())
    {
        wxMessageBox(_(L"Tylko Administrator może zmieniać dane innego operatora"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
        return;
    }
    TFOperator dialog(host.GetHostWindow());
    // Load reports false for a record that cannot be read or may not be edited, and the dialog is
    // then not shown.
    if (dialog.Load(id) && dialog.ShowModal() == wxID_OK)
        host.ShowRecordPage(RecordPage::Operator, id);
}

// A cash balance below this counts as zero.
constexpr double kZeroBalance = 0.00001;

// The result is false in every case, so a check can show its message and leave its function in one
// return statement.
bool Refuse(MainWindowHost& host, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
    return false;
}

// A removed operator made active again: only an administrator, and under
// rights control one holding the right of restoring.
bool RestoreOperator(MainWindowHost& host, long id)
{
    if (RightsControl && !SessionHoldsRight(RightRestoreOperator))
        return Refuse(host, _(L"Operator jest usunięty, nie posiadasz praw do zmiany statusu"));
    if (!SessionOperator.IsAdministrator())
        return Refuse(host, _(L"Tylko Administrator może zmieniać status operatorów"));
    // The question comes first, and the confirmation is asked only after a yes. Either refusal
    // leaves the status as it was.
    if (wxMessageBox(_(L"Czy powtórnie ustawić status operatora na aktywny?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES ||
        !TFHaslo::Confirm(SessionOperator.id))
        return false;
    TEngineQuery write;
    return write.ExecuteWrite(
        FormatCommand("<OPERATOR_ZMIEN_STATUS ID_OPERATOR=\"%ld\" STATUS=\"%d\"/>", id, 1));
}

// An active operator removed: by an administrator, not himself, one he
// may manage, whose cash holds nothing.
bool RemoveOperator(MainWindowHost& host, long id)
{
    // The checks on the session come before the cash query, so a refused user causes no engine
    // call. The question to the user is put last, when nothing else stands in the way.
    if (!SessionOperator.IsAdministrator())
        return Refuse(host, _(L"Tylko Administrator może usuwać operatorów"));
    if (id == SessionOperator.id)
        return Refuse(host, _(L"Operator nie może zmieniać swojego statusu"));
    if (!CanManageOperator(id))
        return Refuse(host, _(L"Brak praw do zmiany statusu wybranego operatora"));
    TEngineQuery cash;
    if (!cash.Execute(FormatCommand("<OPERATOR_KASA_XSTAN ID_OPERATOR=\"%ld\" TRYB=\"%ld\"/>", id,
                                    LocalSettings.statementsMode)))
        return false;
    double balance = 0;
    // A balance that does not parse as a number is refused like a non-zero one. The absolute value
    // makes a debt count too: -0.50 is refused, while 0.000001 passes as zero. ToCDouble expects a
    // decimal point whatever the user's locale.
    if (!cash.GetField("SALDO_BIEZACE").ToCDouble(&balance) || std::fabs(balance) > kZeroBalance)
        return Refuse(host, _(L"Stan kasy operatora jest różny od zera"));
    if (wxMessageBox(_(L"Czy usunąć operatora"), _(L"Pytanie"), wxYES_NO | wxICON_QUESTION,
                     host.GetHostWindow()) != wxYES ||
        !TFHaslo::Confirm(SessionOperator.id))
        return false;
    TEngineQuery write;
    return write.ExecuteWrite(FormatCommand("<OPERATOR_USUN ID_OPERATOR=\"%ld\"/>", id));
}

// "Zmiana statusu" of an operator: removes an active one or restores a
// removed one; the operator's page shows the new status.
void ChangeOperatorStatus(MainWindowHost& host)
{
    const long id = host.GetCurrentRecord(CurrentRecord::Operator);
    TEngineQuery record;
    if (id == 0 || !record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
        return;
    // Status 1 leads to removal and any other value to restoring, which sets the status back to 1.
    // The record is read afresh here, so the choice does not rest on what the open page shows.
    const bool changed =
        record.GetFieldLong("STATUS") != 1 ? RestoreOperator(host, id) : RemoveOperator(host, id);
    // A refusal, a cancelled question and a failed write all come back as false, and the page is
    // then left as it is.
    if (changed)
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
    // The dialog itself produces the history as HTML, and the page is replaced only when it closes
    // with OK.
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetResult());
}
} // namespace SZK_LOCAL
} // namespace

void RegisterOperatorCommands(CommandRegistry& registry)
{
    // The last argument is the check tied to the menu entry. A side-tree case takes no such
    // argument, so the one for a new operator makes the check inside its handler.
    registry.SetMenuHandler(CmdOperatorNew, &SZK_LOCAL::NewOperator,
                            [](MainWindowHost& host) { return host.RequireAdministrator(true); });
    // "Nowy operator" of the operators' search branch: the same check as the menu's.
    registry.SetSideTreeCase(TreeOperatorNewShort,
                             [](MainWindowHost& host)
                             {
                                 if (host.RequireAdministrator(true))
                                     SZK_LOCAL::NewOperator(host);
                             });
    // Registered without a check because the handlers for editing and status change test the
    // rights themselves, once the chosen operator is known.
    registry.SetSideTreeCase(TreeOperatorEdit, &SZK_LOCAL::EditOperator);
    registry.SetSideTreeCase(TreeOperatorStatusChange, &SZK_LOCAL::ChangeOperatorStatus);
    registry.SetSideTreeCase(TreeOperatorAllowedAddresses, &SZK_LOCAL::AllowedAddresses);
    registry.SetSideTreeCase(TreeLoginHistory, &SZK_LOCAL::LoginHistory);
    registry.SetSideTreeCase(TreeLastLoginReport, &SZK_LOCAL::LastLoginReport);
    // A link handler receives the number from the link, here the session id, in place of the
    // current record.
    registry.SetLinkHandler("DANE_SESJI", &SZK_LOCAL::PrintSessionData);
}
} // namespace szk
