#include "finance/desks/CashDeskRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterCashDeskCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
