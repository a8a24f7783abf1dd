#include "finance/FinanceRegistration.h"
#include "finance/desks/CashDeskRegistration.h"
#include "finance/import/PaymentImportRegistration.h"
#include "finance/payments/PaymentRegistration.h"
#include "finance/schedules/ScheduleRegistration.h"

namespace szk
{
void RegisterFinanceCommands(CommandRegistry& registry)
{
    RegisterPaymentCommands(registry);
    RegisterScheduleCommands(registry);
    RegisterPaymentImportCommands(registry);
    RegisterCashDeskCommands(registry);
}
} // namespace szk
