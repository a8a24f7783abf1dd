#include "leavers/LeaversRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "leavers/TFNabory.h"

namespace szk
{
void RegisterLeaversCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdRecruitments, [](Host& h) { ShowRecruitmentPeriods(h.GetHostWindow()); });
}
} // namespace szk
