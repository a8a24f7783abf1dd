// School periods, subjects' assessment settings, grade codes, the grade picker and study-period grades: menu
// commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterPeriodCommands(CommandRegistry& registry);
} // namespace szk
