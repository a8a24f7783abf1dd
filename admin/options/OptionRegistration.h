// Operator and system options: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterOptionCommands(CommandRegistry& registry);
} // namespace szk
