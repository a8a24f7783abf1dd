// Template printouts, extra fields, help texts and the print-position dialog: menu commands and side-tree
// cases, registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterTemplatePrintCommands(CommandRegistry& registry);
} // namespace szk
