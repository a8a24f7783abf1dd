#include "templates/editor/TemplateEditorRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterTemplateEditorCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
