// The web folder's menu commands.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterWebCommands(CommandRegistry& registry);
} // namespace szk
