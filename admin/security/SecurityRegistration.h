// Program update, access lock, password change and school-year change: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterSecurityCommands(CommandRegistry& registry);
} // namespace szk
