// The printout templates folder's: menu commands and side-tree cases.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterTemplatesCommands(CommandRegistry& registry);
} // namespace szk
