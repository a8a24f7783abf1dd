// Pupil grade sheets: side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterGradeSheetCommands(CommandRegistry& registry);
} // namespace szk
