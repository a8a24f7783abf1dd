#include "finance/accounting/AccountingRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterAccountingCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
