/*
 * Ties three menu commands to the windows they open; each handler asks the host it is given for
 * the parent window only when the command runs, so registering needs no window yet.
 */
#include "grades/curricula/CurriculumRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "grades/curricula/TFPrzedmListy.h"

namespace szk
{
void RegisterCurriculumCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdTeachingPlans,
                            [](MainWindowHost& host) { OpenCurricula(host.GetHostWindow()); });
    registry.SetMenuHandler(CmdVocationalTeachingPlans,
                            [](MainWindowHost& host) { OpenTradeSchoolCurricula(host.GetHostWindow()); });
    registry.SetMenuHandler(CmdVocationalSubjectLists,
                            [](MainWindowHost& host) { OpenTradeSchoolSubjectLists(host.GetHostWindow()); });
}
} // namespace szk
