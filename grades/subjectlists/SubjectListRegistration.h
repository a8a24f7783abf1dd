// Subject lists of groups: settings, editor and lists by period: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterSubjectListCommands(CommandRegistry& registry);
} // namespace szk
