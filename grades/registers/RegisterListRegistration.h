// Class registers of groups: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterRegisterListCommands(CommandRegistry& registry);
} // namespace szk
