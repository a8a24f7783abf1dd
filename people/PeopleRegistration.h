// The people registry's menu commands, side-tree cases and record dialogs,
// registered once at start-up next to their openers.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterPeopleCommands(CommandRegistry& registry);
} // namespace szk
