// The template editor, the template list page and the kinds tree: menu commands and side-tree cases,
// registered once at start-up.
#pragma once

namespace szk
{
class CommandRegistry;

void RegisterTemplateEditorCommands(CommandRegistry& registry);
} // namespace szk
