/*
 * Binds the CmdImportPayments menu command to a handler that opens the modal payment import over
 * the host's main window.
 */
#include "finance/import/PaymentImportRegistration.h"
#include "core/CommandIds.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "finance/import/TFPlatImport.h"

namespace szk
{
void RegisterPaymentImportCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdImportPayments,
                            [](MainWindowHost& host) { ShowPaymentImport(host.GetHostWindow()); });
}
} // namespace szk
