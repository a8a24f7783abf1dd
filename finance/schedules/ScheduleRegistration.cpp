/*
 * Connects side-tree command ids to small handlers that read the current client or group from the
 * host when the command runs and pass it to the account, schedule, tuition and arrears functions.
 * Client handlers first turn the client id into an account holder id, with 0 travelling on when
 * there is none. Group handlers are shared by the four group branches, so a branch makes no
 * difference to the action taken. School-wide statements and arrears go through the same functions
 * as the group ones, with 0 in place of a group id.
 */
#include "finance/schedules/ScheduleRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/StatusChangeReviewHook.h"
#include "finance/schedules/ScheduleCommands.h"
#include "finance/schedules/TFZakresRapZal.h"
#include "finance/schedules/TuitionStatements.h"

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

// The holder is looked up again on each command, so an account made since the last click is found.
// A result of 0 is not stopped here but passed on to the page function.
void View(MainWindowHost& host)
{
    ViewAccountState(host, ClientAccountHolder(CurrentClient(host)));
}

void Card(MainWindowHost& host)
{
    ShowPupilAccountCard(host, ClientAccountHolder(CurrentClient(host)));
}

// NewAccountState takes the holder by reference and may replace it, so a named variable is needed.
// The new id is dropped on return, because the next command asks ClientAccountHolder again.
void New(MainWindowHost& host)
{
    const long client = CurrentClient(host);
    long holder = ClientAccountHolder(client);
    NewAccountState(host, client, holder);
}

// The client is read once and serves both as argument and for the look-up, so the schedule's
// client and holder belong together.
void Edit(MainWindowHost& host)
{
    const long client = CurrentClient(host);
    EditAccountSchedule(host, client, ClientAccountHolder(client));
}

// The tuition statements: the school's items, then those of the four group
// branches (group, with subgroups, kindergarten group, with subgroups).
struct TuitionItems
{
    TuitionStatement which;
    CommandId school;
    // The order inside the array has no effect, since the registration loop gives all four ids the
    // same handler.
    CommandId groups[4];
};

// A row needs all four group ids: a shorter list would still compile, and the loop would register
// the value-initialised rest as commands. A further statement kind needs only a row here, not
// another loop.
constexpr TuitionItems kTuitionItems[] = {
    {TuitionStatement::Tuition,
     TreeSchoolTuition,
     {TreeGroupTuition, TreeGroupWithSubgroupsTuition, TreeKindergartenGroupTuition,
      TreeKindergartenGroupWithSubgroupsTuition}},
    {TuitionStatement::ForPeriod,
     TreeSchoolTuitionForPeriod,
     {TreeGroupTuitionForPeriod, TreeGroupWithSubgroupsTuitionForPeriod,
      TreeKindergartenGroupTuitionForPeriod, TreeKindergartenGroupWithSubgroupsTuitionForPeriod}},
    {TuitionStatement::Payments,
     TreeSchoolTuitionPayments,
     {TreeGroupTuitionPayments, TreeGroupWithSubgroupsTuitionPayments, TreeKindergartenGroupTuitionPayments,
      TreeKindergartenGroupWithSubgroupsTuitionPayments}},
    {TuitionStatement::Plan,
     TreeSchoolTuitionPlan,
     {TreeGroupTuitionPlan, TreeGroupWithSubgroupsTuitionPlan, TreeKindergartenGroupTuitionPlan,
      TreeKindergartenGroupWithSubgroupsTuitionPlan}},
};
} // namespace SZK_LOCAL
} // namespace

void RegisterScheduleCommands(CommandRegistry& registry)
{
    // This is no tree command: the function is handed to a hook, so a status change can start the
    // schedule review without a menu choice.
    StatusChangeReviewHook().Set(&ReviewScheduleAfterStatusChange);
    // Both ids of a twin pair get the same handler; leaving one out would leave that tree item
    // without this case.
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
    // CurrentGroup is called inside the lambda, not here. Read at registration, the group would be
    // fixed for the whole run instead of following the operator's selection.
    for (CommandId id : {TreeGroupAccountAssign, TreeGroupWithSubgroupsAccountAssign,
                         TreeKindergartenGroupAccountAssign, TreeKindergartenGroupWithSubgroupsAccountAssign})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { AssignScheduleToGroup(host, SZK_LOCAL::CurrentGroup(host)); });
    // Each handler keeps its own copy of the row's statement kind. TreeGroupTuitionPlan, for
    // example, ends in ShowTuitionStatement with TuitionStatement::Plan and the group current at
    // that moment, while TreeSchoolTuitionPlan passes the same kind with 0.
    for (const SZK_LOCAL::TuitionItems& items : SZK_LOCAL::kTuitionItems)
    {
        registry.SetSideTreeCase(items.school, [which = items.which](MainWindowHost& host)
                                 { ShowTuitionStatement(host, which, 0); });
        for (CommandId id : items.groups)
            registry.SetSideTreeCase(id, [which = items.which](MainWindowHost& host)
                                     { ShowTuitionStatement(host, which, SZK_LOCAL::CurrentGroup(host)); });
    }
    for (CommandId id :
         {TreeGroupPupilsWithoutAccount, TreeGroupWithSubgroupsPupilsWithoutAccount,
          TreeKindergartenGroupWardsWithoutAccount, TreeKindergartenGroupWithSubgroupsWardsWithoutAccount})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { ShowLearnersWithoutAccount(host, SZK_LOCAL::CurrentGroup(host)); });
    for (CommandId id : {TreeGroupBalanceCarry, TreeGroupWithSubgroupsBalanceCarry,
                         TreeKindergartenGroupBalanceCarry, TreeKindergartenGroupWithSubgroupsBalanceCarry})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { CarryGroupBalances(host, SZK_LOCAL::CurrentGroup(host)); });
    // As with the tuition statements, 0 instead of a group id asks for the whole school.
    registry.SetSideTreeCase(TreeSchoolArrears, [](MainWindowHost& host) { ShowArrearsReport(host, 0); });
    for (CommandId id : {TreeGroupArrears, TreeGroupWithSubgroupsArrears, TreeKindergartenGroupArrears,
                         TreeKindergartenGroupWithSubgroupsArrears})
        registry.SetSideTreeCase(id, [](MainWindowHost& host)
                                 { ShowArrearsReport(host, SZK_LOCAL::CurrentGroup(host)); });
}
} // namespace szk
