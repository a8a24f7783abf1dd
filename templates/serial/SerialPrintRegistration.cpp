#include "templates/serial/SerialPrintRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterSerialPrintCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
