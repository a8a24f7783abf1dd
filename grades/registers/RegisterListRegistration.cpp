#include "grades/registers/RegisterListRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterRegisterListCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
