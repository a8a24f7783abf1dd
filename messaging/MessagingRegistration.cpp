/*
 * Ties side-tree entries, links and one menu command to the mail, SMS, reminder and task windows.
 * The handlers keep no host or record: each gets the host when it runs and reads the current
 * record then, so one registration serves whatever is selected later. Mail to a single pupil
 * without parents and to staff is checked here first and refused with a message, and only then is
 * a MailMessage built and sent. The other mail goes through dialogs that load their own
 * recipients.
 */
#include "messaging/MessagingRegistration.h"

#include "controls/WindowHelpers.h"
#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "messaging/MailMessage.h"
#include "messaging/SmsRegistration.h"
#include "messaging/TFInfoGlobal.h"
#include "messaging/TFInfoKlient.h"
#include "messaging/TFMail.h"
#include "messaging/TFMailGrupa.h"
#include "messaging/TFSzybkaWiadomosc.h"
#include "messaging/TPZadaniaLista.h"

#include <wx/msgdlg.h>

namespace szk
{
namespace
{
void MailToGroup(MainWindowHost& host, bool parents)
{
    TFMailGrupa& dialog = TFMailGrupa::Kept(host.GetHostWindow());
    // Set on each call, false included, so the outcome does not depend on what the kept dialog
    // held before.
    dialog.SetParents(parents);
    dialog.Load(host.GetCurrentRecord(CurrentRecord::Group), 0, 0);
    dialog.ShowModal();
    dialog.Release();
}

// Chooses the dialog's variant and the record the person is taken from: Resident reads the current
// resident, Pupil and Ward the current client. Only Pupil is subject to the option that leaves the
// parents out.
enum class PersonKind
{
    Pupil,
    Ward,
    Resident,
};

// With "WysylkaMailiUczniaBezRodzicow" on, the pupil alone, without the
// choice of his parents: refused when his record allows no e-mail.
void MailToPupilAlone(MainWindowHost& host, long client)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<MAIL TYP_AKCJI=\"ODBIORCY_OSOBY\" ID_KLIENT=\"%ld\"/>", client)))
        return;
    TEngineRecordset rows(query.GetAnswer());
    rows.First();
    // The answer may hold rows of other roles as well, so the first "U" row is sought; without one
    // nothing is sent and no message appears.
    while (!rows.Eof() && rows.GetField("ROLA") != "U")
        rows.Next();
    if (rows.Eof())
        return;
    const wxString address = rows.GetField("E_MAIL");
    wxString refusal;
    // The first failing test gives the message, so a person with an address but neither consent
    // nor a "1" in OFEROWANY is told about the consent. An address is called wrong only once
    // consent is there.
    if (address.empty())
        refusal = _(L"Adres e-mail nie jest określony");
    else if (rows.GetField("WYS_MAIL") != "1")
        refusal = _(L"Brak zgody na otrzymywanie wiadomości e-mail");
    else if (rows.GetField("OFEROWANY") != "1")
        refusal = wxString::Format(_(L"Błędny adres e-mail: %s"), address);
    if (!refusal.empty())
    {
        wxMessageBox(refusal, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
        return;
    }
    MailMessage message(host.GetHostWindow());
    message.LoadPersonAccount(client);
    // Id and role are what the engine command uses; the address matters when no account was
    // loaded, as HandOver then puts it among the blind copies.
    message.AddPerson(
        {client, "U",
         wxString::Format("%s %s <%s>", rows.GetField("NAZWISKO"), rows.GetField("IMIE"), address), address});
    message.Send();
}

// A teacher or an operator written to from his branch: the address of his
// record, the teacher's consent too, and the school's account.
void MailToStaff(MainWindowHost& host, bool teacher)
{
    TEngineQuery query;
    // Stays true for an operator, for whom no consent is read.
    bool consent = true;
    if (teacher)
    {
        if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>",
                                         host.GetCurrentRecord(CurrentRecord::Teacher))))
            return;
        // A teacher takes two reads: the client record gives ID_DANE, and that id fetches the
        // personal data. Either branch leaves in query the record whose E_MAIL is read below.
        const long person = query.GetFieldLong("ID_DANE");
        if (!query.Execute(FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", person)))
            return;
        consent = query.GetField("WYS_MAIL") == "1";
    }
    else if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>",
                                          host.GetCurrentRecord(CurrentRecord::Operator))))
        return;
    // Stripped first, so that an address of blanks alone counts as missing.
    const wxString address = query.GetField("E_MAIL").Strip(wxString::both);
    wxString refusal;
    if (address.empty())
        refusal = _(L"Adres e-mail nie jest określony");
    else if (!consent)
        refusal = _(L"Brak zgody osoby na otrzymywanie wiadomości e-mail.\n Sprawdź pole <Wysyłać mail-e> w "
                    L"danych podstawowych");
    else if (!IsValidEmail(address))
        refusal = wxString::Format(_(L"Błędny adres e-mail: %s"), address);
    if (!refusal.empty())
    {
        wxMessageBox(refusal, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, host.GetHostWindow());
        return;
    }
    MailMessage message(host.GetHostWindow());
    // The account is loaded before recipients is set, because loading overwrites recipients with
    // the account's own list.
    message.LoadGroupAccount(0);
    message.recipients = address;
    message.Send();
}

void MailToPerson(MainWindowHost& host, PersonKind kind)
{
    // The option is read at each call, so a change of it takes effect without registering again.
    if (kind == PersonKind::Pupil && ReadBoolField(SystemOptions, "WysylkaMailiUczniaBezRodzicow"))
    {
        MailToPupilAlone(host, host.GetCurrentRecord(CurrentRecord::Client));
        return;
    }
    TFMail dialog(host.GetHostWindow());
    if (kind == PersonKind::Ward)
        dialog.ShowAsWard();
    else if (kind == PersonKind::Resident)
        dialog.ShowAsResident();
    const long person =
        host.GetCurrentRecord(kind == PersonKind::Resident ? CurrentRecord::Resident : CurrentRecord::Client);
    // The dialog is shown only when the person could be loaded.
    if (dialog.LoadPerson(person))
        dialog.ShowModal();
}
} // namespace

void RegisterMessagingCommands(CommandRegistry& registry)
{
    RegisterMailTaskCommands(registry);
    RegisterSmsCommands(registry);
    for (const CommandId id : {TreeGroupMail, TreeGroupWithSubgroupsMail, TreeKindergartenGroupMail,
                               TreeKindergartenGroupWithSubgroupsMail})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { MailToGroup(h, false); });
    registry.SetSideTreeCase(TreeGroupParentsMail, [](MainWindowHost& h) { MailToGroup(h, true); });
    registry.SetSideTreeCase(TreePupilMail, [](MainWindowHost& h) { MailToPerson(h, PersonKind::Pupil); });
    for (const CommandId id : {TreeWardMail, TreeGuardianMail})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { MailToPerson(h, PersonKind::Ward); });
    registry.SetSideTreeCase(TreeResidentMail,
                             [](MainWindowHost& h) { MailToPerson(h, PersonKind::Resident); });
    registry.SetSideTreeCase(TreeTeacherMail, [](MainWindowHost& h) { MailToStaff(h, true); });
    registry.SetSideTreeCase(TreeOperatorMail, [](MainWindowHost& h) { MailToStaff(h, false); });
    registry.SetSideTreeCase(TreeReminderNew,
                             [](MainWindowHost& h) { NewOperatorReminder(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeReminderManage, [](MainWindowHost& h) { ShowOperatorReminderList(h); });
    // Link handlers receive the reminder's id as an argument, unlike the tree cases, which work
    // from the current record.
    registry.SetLinkHandler("INFO_EDYTUJ", [](MainWindowHost& h, long id) { EditOperatorReminder(h, id); });
    registry.SetLinkHandler("INFO_KASUJ", [](MainWindowHost& h, long id) { DeleteOperatorReminder(h, id); });
    registry.SetSideTreeCase(
        TreePupilReminderNew, [](MainWindowHost& h)
        { NewPersonReminder(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Client)); });
    registry.SetSideTreeCase(TreePupilReminderManage, [](MainWindowHost& h)
                             { ShowPersonReminderList(h, h.GetCurrentRecord(CurrentRecord::Client)); });
    registry.SetSideTreeCase(
        TreeResidentReminderNew, [](MainWindowHost& h)
        { NewPersonReminder(h.GetHostWindow(), h.GetCurrentRecord(CurrentRecord::Resident)); });
    registry.SetSideTreeCase(TreeResidentReminderManage, [](MainWindowHost& h)
                             { ShowPersonReminderList(h, h.GetCurrentRecord(CurrentRecord::Resident)); });
    // The person last shown: the client, else the resident.
    const auto person = [](MainWindowHost& h)
    {
        // With client 5 and resident 7 this gives 5; with client 0 it gives 7.
        const long client = h.GetCurrentRecord(CurrentRecord::Client);
        return client != 0 ? client : h.GetCurrentRecord(CurrentRecord::Resident);
    };
    // person is captured by value, because the handler runs long after this function and its
    // locals are gone.
    registry.SetLinkHandler("INFO_K_EDYTUJ",
                            [person](MainWindowHost& h, long id) { EditPersonReminder(h, id, person(h)); });
    registry.SetLinkHandler("INFO_K_KASUJ",
                            [person](MainWindowHost& h, long id) { DeletePersonReminder(h, id, person(h)); });
    registry.SetSideTreeCase(TreeScheduledTasks, [](MainWindowHost& h) { OpenScheduledTasks(h); });
    registry.SetMenuHandler(CmdQuickMessage,
                            [](MainWindowHost& h)
                            {
                                TFSzybkaWiadomosc dialog(h.GetHostWindow());
                                dialog.ShowModal();
                            });
}
} // namespace szk
