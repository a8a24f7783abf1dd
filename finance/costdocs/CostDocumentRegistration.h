// Cost documents and their register: menu commands, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterCostDocumentCommands(CommandRegistry& registry);
} // namespace szk
