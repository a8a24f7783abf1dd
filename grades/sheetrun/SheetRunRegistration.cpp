#include "grades/sheetrun/SheetRunRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterSheetRunCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
