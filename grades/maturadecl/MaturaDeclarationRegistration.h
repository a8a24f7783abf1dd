// Matura declarations and the matura subject lists: menu commands and side-tree cases, registered once at
// start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterMaturaDeclarationCommands(CommandRegistry& registry);
} // namespace szk
