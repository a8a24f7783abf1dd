#include "templates/printjob/TemplatePrintRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterTemplatePrintCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
