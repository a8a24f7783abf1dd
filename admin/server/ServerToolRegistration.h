// Server tools, operations log and task monitoring: menu commands and side-tree cases, registered once at
// start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterServerToolCommands(CommandRegistry& registry);
} // namespace szk
