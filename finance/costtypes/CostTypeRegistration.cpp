/*
 * Takes the command registry and adds no commands to it.
 */
#include "finance/costtypes/CostTypeRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCostTypeCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
