/*
 * Carries out the commands on settlement accounts and payment schedules: viewing, creating and
 * editing a pupil's account, reviewing a schedule after a status change, and bulk work on groups.
 * Where an account has to be picked, an id of 0 or an empty text ends the command quietly;
 * otherwise a dialog or an engine query does the work, and pages go to the host as HTML. The last
 * account page shown is remembered in one static object, which lets RefreshAccountPage run its
 * command again.
 */
#include "finance/schedules/ScheduleCommands.h"
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DomainCodes.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "core/XmlHelpers.h"
#include "finance/schedules/TFKontoWybUczen.h"
#include "finance/schedules/TFListaKont.h"
#include "finance/schedules/TFTermNowy.h"
#include <memory>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool Ask(wxWindow* parent, const wxString& text)
{
    return wxMessageBox(text, _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// Pairs a status with the reason given to the trimming dialog. The text is stored untranslated and
// goes through wxGetTranslation at use, because static data is set up before the program can
// choose a language.
struct TrimReason
{
    LearnerStatus status;
    const wchar_t* reason;
};
// Statuses after which the later instalments are offered for removal.
const TrimReason kTrimReasons[] = {
    {LearnerStatus::Deleted, L"Usunięcie ze szkoły"},
    {LearnerStatus::Blocked, L"Zablokowany"},
    {LearnerStatus::StruckOff, L"Skreślenie z listy"},
    {LearnerStatus::Expelled, L"Wydalenie ze szkoły"},
    {LearnerStatus::Resigned, L"Rezygnacja ze szkoły"},
    {LearnerStatus::Graduate, L"Uzyskanie statusu absolwenta"},
    {LearnerStatus::Finished, L"Zakończenie nauki"},
    {LearnerStatus::Leave, L"Urlop"},
};

// The pupils' settlement account of the current school year.
const wxString kPupilsAccount = L"200";

// True only if the answer's PAR node has a ROWS number above zero. ROWS 0, a missing node, text
// that is not a number and a failed query all give false.
bool HasPaymentSchedule(long stateId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<TERMINARZ_LISTA ID_STAN=\"%ld\" TYP=\"%d\"/>", stateId, 1)))
        return false;
    wxXmlNode* par = FindXmlNode(query.GetAnswer(), "PAR");
    long rows = 0;
    return par && par->GetAttribute("ROWS").ToLong(&rows) && rows > 0;
}

// The common end of both bulk commands; groupId goes to the dialog together with the bulk mode.
// The dialog opens only if the account and the current period both loaded.
void AssignToLearners(MainWindowHost& host, long groupId)
{
    const long accountId = TFListaKont::SelectAccountId(host.GetHostWindow());
    if (accountId == 0)
        return;
    std::unique_ptr<TFTermNowy> dialog(new TFTermNowy(host.GetHostWindow()));
    dialog->SetBulkMode(TFTermNowy::kBulkMode, groupId);
    if (dialog->LoadAccount(accountId) && dialog->LoadCurrentPeriod())
        dialog->ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

// Gives 0 alike for no client, a failed query and a client without an account, so callers treat
// these cases the same way.
long ClientAccountHolder(long clientId)
{
    if (clientId == 0)
        return 0;
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId)))
        return 0;
    return query.GetFieldLongOrZero("ID_RACHUNEK");
}

namespace
{
// The account page shown last: its command and the HTML it showed.
struct ShownAccountPage
{
    wxString command;
    wxString html;
};

// The object is created at first use and lasts as long as the program; empty strings in it mean
// that no account page has been shown yet.
ShownAccountPage& LastAccountPage()
{
    static ShownAccountPage page;
    return page;
}

void ShowAccountPage(MainWindowHost& host, const wxString& command)
{
    TEngineQuery page;
    // On failure the page on screen and the remembered one both stay as they were.
    if (!page.Execute(command))
        return;
    host.ShowHtml(page.GetText());
    // The HTML is read back from the host because RefreshAccountPage compares it with what the
    // host reports later, which need not equal the text given to ShowHtml. On a refresh, command
    // refers to the remembered object itself; the braces build a complete new value before it is
    // overwritten.
    LastAccountPage() = {command, host.GetCurrentPageHtml()};
}
} // namespace

// Runs the last command again only while its page is still on screen, so a refresh does not
// replace another page opened since. After state 15 was shown, the remembered command is
// STAN_HDANE with ID_STAN 15; it is sent again if the host's HTML is unchanged, otherwise nothing
// happens.
void RefreshAccountPage(MainWindowHost& host)
{
    ShownAccountPage& last = LastAccountPage();
    if (last.command.empty() || last.html.empty() || host.GetCurrentPageHtml() != last.html)
        return;
    ShowAccountPage(host, last.command);
}

void ShowAccountStatePage(MainWindowHost& host, long stateId)
{
    ShowAccountPage(host, FormatCommand(L"<STAN_HDANE ID_STAN=\"%ld\"/>", stateId));
}

void ViewAccountState(MainWindowHost& host, long holderId)
{
    const long stateId = TFKontoWybUczen::SelectAccountState(host.GetHostWindow(), holderId);
    if (stateId != 0)
        ShowAccountStatePage(host, stateId);
}

// A holder of 0 gets a message here, before the picker is opened. The card's TRYB comes from the
// local settings, not from the caller.
void ShowPupilAccountCard(MainWindowHost& host, long holderId)
{
    if (holderId == 0)
    {
        wxMessageBox(_(L"Terminarz wpłat nie jest określony"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     host.GetHostWindow());
        return;
    }
    const long stateId = TFKontoWybUczen::SelectAccountState(host.GetHostWindow(), holderId);
    if (stateId == 0)
        return;
    ShowAccountPage(host, FormatCommand(L"<STAN_KARTA_ANALITYCZNA ID_STAN=\"%ld\" TRYB=\"%ld\"/>", stateId,
                                        LocalSettings.statementsMode));
}

// holderId works both ways: 0 on entry means there is no holder yet, and after OK the caller
// receives the one from the dialog. An id already set is left alone.
void NewAccountState(MainWindowHost& host, long clientId, long& holderId)
{
    const long accountId = TFListaKont::SelectAccountForHolder(host.GetHostWindow(), holderId);
    if (accountId == 0)
        return;
    std::unique_ptr<TFTermNowy> dialog(new TFTermNowy(host.GetHostWindow()));
    dialog->SetClient(clientId);
    if (!dialog->LoadAccount(accountId) || !dialog->LoadCurrentPeriod())
        return;
    if (dialog->ShowModal() != wxID_OK)
        return;
    if (holderId == 0)
        holderId = dialog->GetHolderId();
    ShowAccountStatePage(host, dialog->GetStateId());
}

void EditAccountSchedule(MainWindowHost& host, long clientId, long holderId)
{
    const long stateId = TFKontoWybUczen::SelectAccountState(host.GetHostWindow(), holderId);
    if (stateId == 0)
        return;
    std::unique_ptr<TFTermNowy> dialog(new TFTermNowy(host.GetHostWindow()));
    dialog->SetClient(clientId);
    if (dialog->LoadAccountState(stateId) && dialog->ShowModal() == wxID_OK)
        ShowAccountStatePage(host, stateId);
}

// Returns without a message of its own if there is no holder, no state of the pupils' account for
// the current school year, no schedule, or a status that is neither Active nor in kTrimReasons.
// Otherwise the schedule is opened for review.
void ReviewScheduleAfterStatusChange(MainWindowHost& host, long clientId)
{
    const long holderId = ClientAccountHolder(clientId);
    if (holderId == 0)
        return;
    const long stateId = GetAccountStateId(holderId, SZK_LOCAL::kPupilsAccount, SchoolYear);
    if (stateId == 0 || !SZK_LOCAL::HasPaymentSchedule(stateId))
        return;
    // ClientAccountHolder sent this same command but returned only the holder; STATUS and DATA2
    // are needed here, so the data are read again.
    TEngineQuery client;
    if (!client.Execute(FormatCommand(L"<KLIENT_DANE ID_KLIENT=\"%ld\"/>", clientId)))
        return;
    const long status = client.GetFieldLongOrZero("STATUS");
    // Still null after the loop if the status is not in the table. It then also decides how the
    // dialog opens: LearnerStatus::Leave sets Urlop and leads to trimming, Active leaves null.
    const wchar_t* reason = nullptr;
    for (const SZK_LOCAL::TrimReason& r : SZK_LOCAL::kTrimReasons)
        if (Code(r.status) == status)
            reason = r.reason;
    if (status != Code(LearnerStatus::Active) && !reason)
        return;
    std::unique_ptr<TFTermNowy> dialog(new TFTermNowy(host.GetHostWindow()));
    dialog->SetClient(clientId);
    if (!dialog->LoadAccountState(stateId))
        return;
    // An active learner gets the plain schedule dialog; the others get the trimming one, with the
    // date from DATA2 and the translated reason.
    if (!reason)
        dialog->ShowModal();
    else
        dialog->ShowForTrimming(ParseDate(client.GetField("DATA2")), wxGetTranslation(reason));
}

void AssignScheduleToAll(MainWindowHost& host)
{
    if (!host.RequireAdministrator(true))
        return;
    if (!SZK_LOCAL::Ask(host.GetHostWindow(),
                        _(L"Opcja dodaje terminarz wpłat dla wszystkich uczniów i słuchaczy,\nktórzy nie "
                          L"posiadają takiego terminarza.\nCzy kontynuować?")))
        return;
    // 0 in place of a group id stands for all learners.
    SZK_LOCAL::AssignToLearners(host, 0);
}

void AssignScheduleToGroup(MainWindowHost& host, long groupId)
{
    if (!SZK_LOCAL::Ask(host.GetHostWindow(),
                        _(L"Opcja dodaje wybrane konto rozliczeniowe dla wszystkich uczniów i słuchaczy z "
                          L"bieżącej grupy,którzy nie posiadają takiego konta.\nCzy kontynuować?")))
        return;
    SZK_LOCAL::AssignToLearners(host, groupId);
}

void ShowLearnersWithoutAccount(MainWindowHost& host, long groupId)
{
    const wxString account = TFListaKont::SelectAccount(host.GetHostWindow());
    if (account.empty())
        return;
    TEngineQuery report;
    // Although a TRANSAKCJA in form, the command goes through Execute, as its answer is a report
    // to display. It bypasses ShowAccountPage, so RefreshAccountPage does not repeat it.
    if (report.Execute(FormatCommand("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_LISTA_BRAK\" KONTO=\"%s\"><GRUPA "
                                     "ID_GRUPA=\"%ld\"/></TRANSAKCJA>",
                                     account, groupId)))
        host.ShowHtml(report.GetText());
}

void CarryGroupBalances(MainWindowHost& host, long groupId)
{
    const wxString account = TFListaKont::SelectAccount(host.GetHostWindow());
    // The question comes up only after an account was picked, since an empty one ends the
    // condition first.
    if (account.empty() ||
        wxMessageBox(
            _(L"Czy przenieść saldo płatności z ubiegłego roku \n dla wszystkich osób z bieżącej grupy?"),
            _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, host.GetHostWindow()) != wxYES)
        return;
    TEngineQuery write;
    // The same transaction type as in CarryPupilBalance, with GRUPA in place of KLIENT, so one
    // command covers the whole group.
    write.ExecuteWrite(FormatCommand(
        "<TRANSAKCJA TYP=\"PRZEPISZ_SALDO\" KONTO=\"%s\"><GRUPA ID_GRUPA=\"%ld\"/></TRANSAKCJA>", account,
        groupId));
}
} // namespace szk
