// Settlement accounts, instalment schedules and the arrears report: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterScheduleCommands(CommandRegistry& registry);
} // namespace szk
