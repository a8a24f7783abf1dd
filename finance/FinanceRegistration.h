// The finance folder's: menu commands and side-tree cases.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterFinanceCommands(CommandRegistry& registry);
} // namespace szk
