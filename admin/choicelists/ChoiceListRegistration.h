// Choice lists, school types and the territorial register: menu commands and side-tree cases, registered once
// at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterChoiceListCommands(CommandRegistry& registry);
} // namespace szk
