// The cost-document report: menu commands, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCostReportCommands(CommandRegistry& registry);
} // namespace szk
