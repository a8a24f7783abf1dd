// Word declensions, group attributes, mail accounts and e-register settings: menu commands and side-tree
// cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterDictionaryCommands(CommandRegistry& registry);
} // namespace szk
