/*
 * Ties two side-tree entries to the openers of the group grade-list window, one for the current
 * period and one for a chosen period.
 */
#include "grades/gradelists/GradeListRegistration.h"

#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/gradelists/GradeListOpeners.h"

namespace szk
{
void RegisterGradeListCommands(CommandRegistry& registry)
{
    // The group is read from the host when the entry is chosen, not at registration, so the
    // lambdas need no captured state.
    registry.SetSideTreeCase(
        TreeGroupGradeListsCurrent, [](MainWindowHost& host)
        { OpenGroupGradeListsCurrent(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Group)); });
    registry.SetSideTreeCase(TreeGroupGradeListsHistorical,
                             [](MainWindowHost& host) {
                                 OpenGroupGradeListsHistorical(host.GetHostWindow(),
                                                               host.GetCurrentRecord(CurrentRecord::Group));
                             });
}
} // namespace szk
