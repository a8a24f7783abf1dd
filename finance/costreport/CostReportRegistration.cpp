#include "finance/costreport/CostReportRegistration.h"
#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "finance/costreport/TFDokKosztRaport.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The report in the current page, printed on the page its kind needs.
void OpenCostReport(MainWindowHost& host)
{
    TFDokKosztRaport dialog(host.GetHostWindow());
    if (!dialog.Init() || dialog.ShowModal() != wxID_OK)
        return;
    host.ShowPrintableHtml(
        dialog.GetAnswerText(),
        PrinterSettings::Page(CostReportPagePreset(dialog.GetReportKind()), 10, 10, 10, 20));
}
} // namespace SZK_LOCAL
} // namespace

void RegisterCostReportCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdCostDocumentsReport, &SZK_LOCAL::OpenCostReport);
}
} // namespace szk
