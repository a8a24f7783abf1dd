// Payment import and bank statements: menu commands and side-tree cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterPaymentImportCommands(CommandRegistry& registry);
} // namespace szk
