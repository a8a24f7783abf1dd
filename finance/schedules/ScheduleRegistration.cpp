#include "finance/schedules/ScheduleRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/StatusChangeReviewHook.h"
#include "finance/schedules/ScheduleCommands.h"
#include "finance/schedules/TFZakresRapZal.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long CurrentClient(MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Client);
}

long CurrentGroup(MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

void View(MainWindowHost& host)
{
    ViewAccountState(host, ClientAccountHolder(CurrentClient(host)));
}

void Card(MainWindowHost& host)
{
    ShowPupilAccountCard(host, ClientAccountHolder(CurrentClient(host)));
}

void New(MainWindowHost& host)
{
    const long client = CurrentClient(host);
    long holder = ClientAccountHolder(client);
    NewAccountState(host, client, holder);
}

void Edit(MainWindowHost& host)
{
    const long client = CurrentClient(host);
    EditAccountSchedule(host, client, ClientAccountHolder(client));
}
} // namespace SZK_LOCAL
} // namespace

void RegisterScheduleCommands(CommandRegistry& registry)
{
    StatusChangeReviewHook().Set(&ReviewScheduleAfterStatusChange);
    for (CommandId id : {TreeAccountStateView, TreeAccountStateViewTwin})
        registry.SetSideTreeCase(id, &SZK_LOCAL::View);
    for (CommandId id : {TreePupilAccountCard, TreePupilAccountCardTwin})
        registry.SetSideTreeCase(id, &SZK_LOCAL::Card);
    for (CommandId id : {TreeAccountStateNew, TreeAccountStateNewTwin})
        registry.SetSideTreeCase(id, &SZK_LOCAL::New);
    for (CommandId id : {TreeAccountStateEdit, TreeAccountStateEditTwin})
        registry.SetSideTreeCase(id, &SZK_LOCAL::Edit);
    registry.SetSideTreeCase(TreeScheduleForAllLearners,
                             [](MainWindowHost& host) { AssignScheduleToAll(host); });
    for (CommandId id : {TreeGroupAccountAssign, TreeGroupWithSubgroupsAccountAssign,
                         TreeKindergartenGroupAccountAssign, TreeKindergartenGroupWithSubgroupsAccountAssign})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { AssignScheduleToGroup(host, SZK_LOCAL::CurrentGroup(host)); });
    registry.SetSideTreeCase(TreeSchoolArrears, [](MainWindowHost& host) { ShowArrearsReport(host, 0); });
    for (CommandId id : {TreeGroupArrears, TreeGroupWithSubgroupsArrears, TreeKindergartenGroupArrears,
                         TreeKindergartenGroupWithSubgroupsArrears})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { ShowArrearsReport(host, SZK_LOCAL::CurrentGroup(host)); });
}
} // namespace szk
