#include "messaging/MessagingRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "messaging/TFMail.h"
#include "messaging/TFMailGrupa.h"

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
    for (const CommandId id : {TreeGroupMail, TreeGroupWithSubgroupsMail, TreeKindergartenGroupMail,
                               TreeKindergartenGroupWithSubgroupsMail})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { MailToGroup(h, false); });
    registry.SetSideTreeCase(TreeGroupParentsMail, [](MainWindowHost& h) { MailToGroup(h, true); });
    registry.SetSideTreeCase(TreePupilMail, [](MainWindowHost& h) { MailToPerson(h, PersonKind::Pupil); });
    for (const CommandId id : {TreeWardMail, TreeGuardianMail})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { MailToPerson(h, PersonKind::Ward); });
    registry.SetSideTreeCase(TreeResidentMail,
                             [](MainWindowHost& h) { MailToPerson(h, PersonKind::Resident); });
}
} // namespace szk
