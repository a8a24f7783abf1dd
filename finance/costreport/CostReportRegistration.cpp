#include "finance/costreport/CostReportRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCostReportCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
