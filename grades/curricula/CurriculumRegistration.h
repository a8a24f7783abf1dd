// Curricula, trade-school curricula and trade-school subject lists: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCurriculumCommands(CommandRegistry& registry);
} // namespace szk
