/*
 * Ties the school-year change to a menu command and a side-tree case through one shared handler,
 * and version sending to a side-tree case. The handlers ask the host for its window when they run.
 */
#include "admin/security/SecurityRegistration.h"
#include "admin/ProgramUpdate.h"
#include "admin/security/TFZmRokSzk.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"

namespace szk
{
void RegisterSecurityCommands(CommandRegistry& registry)
{
    const auto schoolYear = [](MainWindowHost& host) { RunSchoolYearChange(host.GetHostWindow()); };
    registry.SetMenuHandler(CmdSchoolYearChange, schoolYear);
    registry.SetSideTreeCase(TreeAdminSchoolYearChange, schoolYear);
    registry.SetSideTreeCase(TreeAdminSendVersion,
                             [](MainWindowHost& host) { OpenVersionSending(host.GetHostWindow()); });
}
} // namespace szk
