#pragma once

namespace szk
{
class CommandRegistry;
// The SMS windows: settings of the menu, sends and reports of the side tree.
void RegisterSmsCommands(CommandRegistry& registry);
} // namespace szk
