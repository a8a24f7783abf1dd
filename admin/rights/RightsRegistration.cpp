/*
 * Connects the rights windows to the program by filling the individual-rights hook and three
 * side-tree cases.
 */
#include "admin/rights/RightsRegistration.h"
#include "admin/rights/TFProfilePraw.h"
#include "core/CommandRegistry.h"
#include "core/IndividualRightsHook.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterRightsCommands(CommandRegistry& registry)
{
    // Code that uses the hook can open an operator's rights without including this module's
    // headers.
    IndividualRightsHook().Set(&OpenOperatorRights);
    // The lambda asks the host for the current operator when the case runs, not at registration.
    registry.SetSideTreeCase(
        TreeOperatorRights, [](MainWindowHost& host)
        { OpenOperatorRights(host.GetHostWindow(), host.GetCurrentRecord(CurrentRecord::Operator)); });
    registry.SetSideTreeCase(TreeAdminRightsProfiles,
                             [](MainWindowHost& host) { OpenRightsProfiles(host.GetHostWindow()); });
    registry.SetSideTreeCase(TreeAdminRightsLocks,
                             [](MainWindowHost& host) { OpenRightsLocks(host.GetHostWindow()); });
}
} // namespace szk
