#include "finance/costdocs/CostDocumentRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCostDocumentCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
