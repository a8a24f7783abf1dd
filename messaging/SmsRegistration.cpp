/*
 * Connects the SMS commands of the menu and the side tree to their handlers when
 * RegisterSmsCommands is called. A handler keeps no state: when it runs, it asks the host for the
 * window and the current record's id, then opens a modal dialog, puts the engine's answer in the
 * page or calls the SMS report. The same call sets two hooks, through which a caller opens the web
 * SMS dialog or sends a mail already addressed.
 */
#include "messaging/SmsRegistration.h"

#include "core/CommandRegistry.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/WebMessagingHooks.h"
#include "messaging/MailMessage.h"
#include "messaging/TFSms.h"
#include "messaging/TFSmsGrupa.h"
#include "messaging/TFSmsPracownik.h"
#include "messaging/TFSmsRaport.h"
#include "messaging/TFSmsUst.h"
#include "messaging/TFSmsUstAplikacja.h"
#include "messaging/TWWW_sms.h"

namespace szk
{
namespace
{
enum class SmsPersonKind
{
    Pupil,
    Ward,
    Resident,
};

// The kind decides both the dialog's look, set before the person is loaded, and the record the id
// is taken from.
void SmsToPerson(MainWindowHost& host, SmsPersonKind kind)
{
    TFSms dialog(host.GetHostWindow());
    if (kind == SmsPersonKind::Ward)
        dialog.ShowAsWard();
    else if (kind == SmsPersonKind::Resident)
        dialog.ShowAsResident();
    // Pupils and wards both come from the Client record; a resident has a record of its own.
    const long person = host.GetCurrentRecord(kind == SmsPersonKind::Resident ? CurrentRecord::Resident
                                                                              : CurrentRecord::Client);
    // A person that cannot be loaded opens no window.
    if (dialog.LoadPerson(person))
        dialog.ShowModal();
}

// Persons, parents and residents are told apart by the kind alone: the id is the Group record's
// for the three of them, also when the command comes from an accommodation.
void SmsToGroup(MainWindowHost& host, TFSmsGrupa::Kind kind)
{
    TFSmsGrupa dialog(host.GetHostWindow(), kind);
    dialog.Load(host.GetCurrentRecord(CurrentRecord::Group), 0, 0);
    dialog.ShowModal();
}

void SmsToStaff(MainWindowHost& host, TFSmsPracownik::Kind kind)
{
    TFSmsPracownik dialog(host.GetHostWindow(), kind);
    // The same kind that shapes the dialog picks the record, so a teacher's id is not read as an
    // operator's.
    const long id = host.GetCurrentRecord(kind == TFSmsPracownik::Kind::Teacher ? CurrentRecord::Teacher
                                                                                : CurrentRecord::Operator);
    if (dialog.Load(id))
        dialog.ShowModal();
}

// The messages sent to one record, shown in the current page.
void ShowSmsHistory(MainWindowHost& host, const wxString& command)
{
    TEngineQuery query;
    // A failed query leaves the page as it was.
    if (query.Execute(command, true, true))
        host.ShowHtml(query.GetText());
}

// The engine takes the id as ID_KLIENT whichever record it comes from: a current teacher with id
// 12 is asked for as ID_KLIENT="12".
void ShowPersonSmsHistory(MainWindowHost& host, CurrentRecord which)
{
    ShowSmsHistory(
        host, FormatCommand("<SMS TYP_AKCJI=\"HISTORIA\" ID_KLIENT=\"%ld\"/>", host.GetCurrentRecord(which)));
}
} // namespace

void RegisterSmsCommands(CommandRegistry& registry)
{
    // Neither hook function captures anything, so they stay valid after this call has returned.
    WebSmsHook().Set(
        [](wxWindow* parent, const wxString& family, const std::vector<WebSmsRecipient>& recipients)
        {
            TWWW_sms dialog(parent, family);
            for (const WebSmsRecipient& r : recipients)
                dialog.AddRecipient(r.id, r.phone);
            // Comes after the loop, as the dialog loads the recipients it has been given by then.
            dialog.LoadRecipients();
            dialog.ShowModal();
        });
    SchoolMailHook().Set(
        [](wxWindow* parent, const wxString& to, const wxString& blindCopies)
        {
            // The addresses arrive as finished text, so they are put straight into the mail's
            // fields instead of being added person by person; no group is at hand, hence the
            // account of group 0.
            MailMessage mail(parent);
            mail.LoadGroupAccount(0);
            mail.recipients = to;
            mail.blindCopies = blindCopies;
            mail.Send();
        });
    using Host = MainWindowHost;
    // Both settings windows are registered with a second function, which asks the host for an
    // administrator.
    registry.SetMenuHandler(
        CmdSmsInterfaces,
        [](Host& h)
        {
            TFSmsUst dialog(h.GetHostWindow());
            if (dialog.Load())
                dialog.ShowModal();
        },
        [](Host& h) { return h.RequireAdministrator(true); });
    registry.SetMenuHandler(
        CmdSmsSettings,
        [](Host& h)
        {
            TFSmsUstAplikacja dialog(h.GetHostWindow());
            if (dialog.LoadSettings())
                dialog.ShowModal();
        },
        [](Host& h) { return h.RequireAdministrator(true); });

    registry.SetSideTreeCase(TreePupilSms, [](Host& h) { SmsToPerson(h, SmsPersonKind::Pupil); });
    // The handler is not told which id ran it; commands that share a loop here behave the same.
    for (const CommandId id : {TreeWardSms, TreeGuardianSms})
        registry.SetSideTreeCase(id, [](Host& h) { SmsToPerson(h, SmsPersonKind::Ward); });
    registry.SetSideTreeCase(TreeResidentSms, [](Host& h) { SmsToPerson(h, SmsPersonKind::Resident); });
    for (const CommandId id : {TreeGroupSms, TreeGroupWithSubgroupsSms, TreeKindergartenGroupSms,
                               TreeKindergartenGroupWithSubgroupsSms})
        registry.SetSideTreeCase(id, [](Host& h) { SmsToGroup(h, TFSmsGrupa::Kind::Persons); });
    registry.SetSideTreeCase(TreeGroupParentsSms, [](Host& h) { SmsToGroup(h, TFSmsGrupa::Kind::Parents); });
    for (const CommandId id : {TreeAccommodationSms, TreeAccommodationRoomSms})
        registry.SetSideTreeCase(id, [](Host& h) { SmsToGroup(h, TFSmsGrupa::Kind::Residents); });
    registry.SetSideTreeCase(TreeTeacherSms, [](Host& h) { SmsToStaff(h, TFSmsPracownik::Kind::Teacher); });
    registry.SetSideTreeCase(TreeOperatorSms, [](Host& h) { SmsToStaff(h, TFSmsPracownik::Kind::Operator); });
    // Has its own command because of the added TYP="5", which ShowPersonSmsHistory does not send.
    registry.SetSideTreeCase(
        TreeOperatorSmsHistory,
        [](Host& h)
        {
            ShowSmsHistory(h, FormatCommand("<SMS TYP_AKCJI=\"HISTORIA\" ID_KLIENT=\"%ld\" TYP=\"5\"/>",
                                            h.GetCurrentRecord(CurrentRecord::Operator)));
        });
    registry.SetSideTreeCase(TreePupilSmsHistory,
                             [](Host& h) { ShowPersonSmsHistory(h, CurrentRecord::Client); });
    registry.SetSideTreeCase(TreeTeacherSmsHistory,
                             [](Host& h) { ShowPersonSmsHistory(h, CurrentRecord::Teacher); });
    registry.SetSideTreeCase(TreeResidentSmsHistory,
                             [](Host& h) { ShowPersonSmsHistory(h, CurrentRecord::Resident); });
    // The flag parts the history (false) from the summary (true); the last argument is 0 here and
    // the current group's id for the commands below.
    registry.SetSideTreeCase(TreeSmsHistory, [](Host& h) { ShowSmsReport(h, false, 0); });
    registry.SetSideTreeCase(TreeSmsSummary, [](Host& h) { ShowSmsReport(h, true, 0); });
    for (const CommandId id : {TreeGroupSmsHistory, TreeGroupWithSubgroupsSmsHistory,
                               TreeAccommodationSmsHistory, TreeAccommodationRoomSmsHistory})
        registry.SetSideTreeCase(id, [](Host& h)
                                 { ShowSmsReport(h, false, h.GetCurrentRecord(CurrentRecord::Group)); });
}
} // namespace szk
