// The grades folder's menu commands and side-tree cases.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterGradesCommands(CommandRegistry& registry);
} // namespace szk
