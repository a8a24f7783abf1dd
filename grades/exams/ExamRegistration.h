// Exam result grids and a pupil's learning-results history: side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterExamCommands(CommandRegistry& registry);
} // namespace szk
