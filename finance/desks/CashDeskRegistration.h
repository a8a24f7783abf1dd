// Cash desks, their pages and the chart of accounts: menu commands and side-tree cases, registered once at
// start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCashDeskCommands(CommandRegistry& registry);
} // namespace szk
