// The side-tree cases of the commands folder (the boarding-house pages) and
// the main window's search and navigation commands, registered once at
// start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCommandsFolder(CommandRegistry& registry);
} // namespace szk
