#include "grades/attendance/AttendanceRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterAttendanceCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
