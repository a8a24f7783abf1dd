#include "leavers/LeaversRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "leavers/TFFormaReklamySt.h"
#include "leavers/TFFormyReklamy.h"
#include "leavers/TFNabory.h"

namespace szk
{
void RegisterLeaversCommands(CommandRegistry& registry)
{
    using Host = MainWindowHost;
    registry.SetMenuHandler(CmdRecruitments, [](Host& h) { ShowRecruitmentPeriods(h.GetHostWindow()); });
    registry.SetMenuHandler(CmdMarketingInfo, [](Host& h) { ShowMarketingDefinitions(h.GetHostWindow()); });
    InstallMarketingSurvey();
}
} // namespace szk
