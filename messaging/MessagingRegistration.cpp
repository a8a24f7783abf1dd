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

void MailToPupil(MainWindowHost& host)
{
    TFMail dialog(host.GetHostWindow());
    if (dialog.LoadPerson(host.GetCurrentRecord(CurrentRecord::Client)))
        dialog.ShowModal();
}
} // namespace

void RegisterMessagingCommands(CommandRegistry& registry)
{
    for (const CommandId id : {TreeGroupMail, TreeGroupWithSubgroupsMail, TreeKindergartenGroupMail,
                               TreeKindergartenGroupWithSubgroupsMail})
        registry.SetSideTreeCase(id, [](MainWindowHost& h) { MailToGroup(h, false); });
    registry.SetSideTreeCase(TreeGroupParentsMail, [](MainWindowHost& h) { MailToGroup(h, true); });
    registry.SetSideTreeCase(TreePupilMail, &MailToPupil);
}
} // namespace szk
