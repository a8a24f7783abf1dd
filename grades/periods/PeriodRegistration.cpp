/*
 * Start-up entry point that leaves the registry it receives unchanged.
 */
#include "grades/periods/PeriodRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterPeriodCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
