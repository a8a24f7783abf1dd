// The main window's search and navigation commands: the person searches of
// the menu and the toolbar, the areas of the side tree, the element choices,
// the own operator's page and the statements mode. Registered by the
// commands folder.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterMainNavigationCommands(CommandRegistry& registry);
} // namespace szk
