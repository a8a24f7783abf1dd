/*
 * Registers the template commands by handing one registry to the print, editor and serial print
 * parts, in that order.
 */
#include "templates/TemplatesRegistration.h"
#include "templates/editor/TemplateEditorRegistration.h"
#include "templates/printjob/TemplatePrintRegistration.h"
#include "templates/serial/SerialPrintRegistration.h"

namespace szk
{
void RegisterTemplatesCommands(CommandRegistry& registry)
{
    RegisterTemplatePrintCommands(registry);
    RegisterTemplateEditorCommands(registry);
    RegisterSerialPrintCommands(registry);
}
} // namespace szk
