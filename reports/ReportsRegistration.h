// The commands of the report windows, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterReportsCommands(CommandRegistry& registry);
} // namespace szk
