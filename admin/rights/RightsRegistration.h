// Rights lists and rights profiles: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterRightsCommands(CommandRegistry& registry);
} // namespace szk
