// Cost-document types, type groups and profile types: registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCostTypeCommands(CommandRegistry& registry);
} // namespace szk
