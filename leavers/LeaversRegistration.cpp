#include "leavers/LeaversRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/TSessionOperator.h"
#include "leavers/TFNabory.h"
#include "leavers/TFObsluga_odchodzacych.h"

namespace szk
{
void RegisterLeaversCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdRecruitments, [](Host& h) { ShowRecruitmentPeriods(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdLeavingStudents,
                            [](Host& h) { OpenLeavers(h.GetHostWindow(), SessionOperator.id, false); });
    registry.SetMenuHandler(CmdLeavingStudentsCheck,
                            [](Host& h) { OpenLeavers(h.GetHostWindow(), SessionOperator.id, true); });
}
} // namespace szk
