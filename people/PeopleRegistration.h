// Registers the registry's side-tree cases and page links.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterPeopleCommands(CommandRegistry& registry);
} // namespace szk
