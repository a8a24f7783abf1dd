// Accounting schemes: menu commands, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterBookingSchemeCommands(CommandRegistry& registry);
} // namespace szk
