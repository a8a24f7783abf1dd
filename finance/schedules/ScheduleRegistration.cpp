#include "finance/schedules/ScheduleRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterScheduleCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
