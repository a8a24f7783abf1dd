/*
 * Ties the cost-document menu command to the register, which opens with the host's window as its
 * parent.
 */
#include "finance/costdocs/CostDocumentRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "finance/costdocs/TFDokumentyKosztowe.h"

namespace szk
{
void RegisterCostDocumentCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdCostDocuments,
                            [](MainWindowHost& host) { OpenCostDocumentRegister(host.GetHostWindow()); });
}
} // namespace szk
