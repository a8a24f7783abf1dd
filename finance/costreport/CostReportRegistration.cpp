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
    PrinterSettings page;
    page.ML = 10;
    page.MG = 10;
    page.MP = 10;
    page.MD = 20;
    page.ILOSCKOP = 1;
    page.UST_UZYT_BLOKUJ = 0;
    page.PAPID = CostReportPagePreset(dialog.GetReportKind());
    page.valid = true;
    host.ShowPrintableHtml(dialog.GetAnswerText(), page);
}
} // namespace SZK_LOCAL
} // namespace

void RegisterCostReportCommands(CommandRegistry& registry)
{
    registry.SetMenuHandler(CmdCostDocumentsReport, &SZK_LOCAL::OpenCostReport);
}
} // namespace szk
