// Operator records, allowed addresses and log-in history: menu commands and side-tree cases, registered once
// at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterOperatorCommands(CommandRegistry& registry);
} // namespace szk
