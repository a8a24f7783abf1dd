// Grade lists of groups and pupils: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterGradeListCommands(CommandRegistry& registry);
} // namespace szk
