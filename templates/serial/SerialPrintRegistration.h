// Serial printouts, envelopes and contracts: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterSerialPrintCommands(CommandRegistry& registry);
} // namespace szk
