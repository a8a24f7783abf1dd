#include "finance/payments/PaymentRegistration.h"
#include "core/CommandRegistry.h"

namespace szk
{
void RegisterPaymentCommands(CommandRegistry& registry)
{
    (void)registry;
}
} // namespace szk
