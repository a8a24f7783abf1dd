// The school folder's menu commands and side-tree cases, registered once at
// start-up next to their openers.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterSchoolCommands(CommandRegistry& registry);
} // namespace szk
