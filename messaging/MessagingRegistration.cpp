#include "messaging/MessagingRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "messaging/SmsRegistration.h"
#include "messaging/TFInfoGlobal.h"
#include "messaging/TFInfoKlient.h"
#include "messaging/TFMail.h"
#include "messaging/TFMailGrupa.h"
#include "messaging/TFSzybkaWiadomosc.h"
#include "messaging/TPZadaniaLista.h"

namespace szk
{
namespace
{
void MailToGroup(MainWindowHost& host, bool parents)
{
    TFMailGrupa dialog(host.GetHostWindow());
    dialog.SetParents(parents);
    dialog.Load(host.GetCurrentRecord(CurrentRecord::Group), 0, 0);
    dialog.ShowModal();
}

enum class PersonKind
{
    Pupil,
    Ward,
    Resident,
};

void MailToPerson(MainWindowHost& host, PersonKind kind)
{
    TFMail dialog(host.GetHostWindow());
    if (kind == PersonKind::Ward)
        dialog.ShowAsWard();
    else if (kind == PersonKind::Resident)
        dialog.ShowAsResident();
    const long person =
        host.GetCurrentRecord(kind == PersonKind::Resident ? CurrentRecord::Resident : CurrentRecord::Client);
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
    registry.SetSideTreeCase(TreeReminderNew,
                             [](MainWindowHost& h) { NewOperatorReminder(h.GetHostWindow()); });
    registry.SetSideTreeCase(TreeReminderManage, [](MainWindowHost& h) { ShowOperatorReminderList(h); });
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
        const long client = h.GetCurrentRecord(CurrentRecord::Client);
        return client != 0 ? client : h.GetCurrentRecord(CurrentRecord::Resident);
    };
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
