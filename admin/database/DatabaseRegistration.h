// Database settings, backup, restore and additional databases: menu commands and side-tree cases, registered
// once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterDatabaseCommands(CommandRegistry& registry);
} // namespace szk
