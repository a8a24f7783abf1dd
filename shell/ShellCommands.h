// The shell's own commands of the main window: its pages (new, clone,
// close, back), copying and selecting, printing and saving the page and
// handing it to an editor or a spreadsheet, the log-ins, the day closing,
// "O programie" and quitting. Registered with the folders' commands.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterShellCommands(CommandRegistry& registry);
} // namespace szk
