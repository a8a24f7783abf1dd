// Group grade-sheet run, organisation and results sheets, exam statistics, protocol and credit control:
// side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterSheetRunCommands(CommandRegistry& registry);
} // namespace szk
