#include "finance/import/PaymentImportRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterPaymentImportCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
