// Statements of financial operations, carried arrears, storno and payouts: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterAccountingCommands(CommandRegistry& registry);
} // namespace szk
