// The commands of the leavers, recruitment and marketing windows.
#pragma once

namespace szk
{
class CommandRegistry;
void RegisterLeaversCommands(CommandRegistry& registry);
} // namespace szk
