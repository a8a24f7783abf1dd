/*
 * Gathers the command registration of the finance area into one call, which passes the same
 * registry to nine functions in turn, each declared in its own folder's header. A further folder
 * of commands needs both its include and its call added here.
 */
#include "finance/FinanceRegistration.h"
#include "finance/accounting/AccountingRegistration.h"
#include "finance/costdocs/CostDocumentRegistration.h"
#include "finance/costreport/CostReportRegistration.h"
#include "finance/costtypes/CostTypeRegistration.h"
#include "finance/desks/CashDeskRegistration.h"
#include "finance/import/PaymentImportRegistration.h"
#include "finance/payments/PaymentRegistration.h"
#include "finance/schedules/ScheduleRegistration.h"
#include "finance/schemes/BookingSchemeRegistration.h"

namespace szk
{
void RegisterFinanceCommands(CommandRegistry& registry)
{
    RegisterPaymentCommands(registry);
    RegisterScheduleCommands(registry);
    RegisterPaymentImportCommands(registry);
    RegisterCashDeskCommands(registry);
    RegisterCostDocumentCommands(registry);
    RegisterCostTypeCommands(registry);
    RegisterBookingSchemeCommands(registry);
    RegisterCostReportCommands(registry);
    RegisterAccountingCommands(registry);
}
} // namespace szk
