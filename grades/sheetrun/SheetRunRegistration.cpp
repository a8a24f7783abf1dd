/*
 * Ties the side-tree command ids to the openers of the group's printouts. Each handler asks the
 * host for the current group when the command runs, not when it is registered, so it acts on the
 * group current at that moment.
 */
#include "grades/sheetrun/SheetRunRegistration.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/sheetrun/ExamReportOpeners.h"
#include "grades/sheetrun/SheetRunOpeners.h"

namespace szk
{
void RegisterSheetRunCommands(CommandRegistry& registry)
{
    // This captures nothing, so every handler can keep its own copy after the function has
    // returned.
    const auto group = [](MainWindowHost& host) { return host.GetCurrentRecord(CurrentRecord::Group); };
    registry.SetSideTreeCase(TreeGroupOrganisationSheet,
                             [group](MainWindowHost& host) { OpenOrganisationSheet(host, group(host)); });
    registry.SetSideTreeCase(TreeGroupGradeSheetRun,
                             [group](MainWindowHost& host) { OpenGroupGradeSheetRun(host, group(host)); });
    // Both ids get the same handler; the id serves for the registration and is not passed on to
    // the opener.
    for (CommandId id : {TreeGroupResultsSheet, TreeGroupWithSubgroupsResultsSheet})
        registry.SetSideTreeCase(id, [group](MainWindowHost& host) { OpenResultsSheet(host, group(host)); });
    for (CommandId id : {TreeGroupExamProtocol, TreeGroupWithSubgroupsExamProtocol})
        registry.SetSideTreeCase(id, [group](MainWindowHost& host) { ShowExamProtocol(host, group(host)); });
    for (CommandId id : {TreeGroupCreditWorkControl, TreeGroupWithSubgroupsCreditWorkControl})
        registry.SetSideTreeCase(id,
                                 [group](MainWindowHost& host) { ShowCreditWorkControl(host, group(host)); });
    // The two statistics are registered under their with-subgroups ids alone.
    registry.SetSideTreeCase(TreeGroupWithSubgroupsMaturaStatistics,
                             [group](MainWindowHost& host) { ShowMaturaStatistics(host, group(host)); });
    registry.SetSideTreeCase(TreeGroupWithSubgroupsVocationalExamStatistics, [group](MainWindowHost& host)
                             { ShowVocationalExamStatistics(host, group(host)); });
}
} // namespace szk
