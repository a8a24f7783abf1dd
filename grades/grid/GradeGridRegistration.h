// The group grade grid: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterGradeGridCommands(CommandRegistry& registry);
} // namespace szk
