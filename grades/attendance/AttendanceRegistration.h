// Daily and monthly attendance of groups: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterAttendanceCommands(CommandRegistry& registry);
} // namespace szk
