/*
 * Runs the two promotion windows modally over the host's window. The marks dialog opens only if
 * SetGroup succeeds, while the report dialog first collects a period and depth, which then go into
 * the query whose text is shown as printable HTML.
 */
#include "grades/promotion/NonPromotionOpeners.h"

#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"
#include "grades/promotion/TFBrakPromocji.h"
#include "grades/promotion/TFRapPrzezywalnosc.h"

namespace szk
{
void OpenNonPromotion(MainWindowHost& host, long groupId)
{
    TFBrakPromocji dialog(host.GetHostWindow());
    if (dialog.SetGroup(groupId))
        dialog.ShowModal();
}

void ShowRetentionReport(MainWindowHost& host, long groupId)
{
    TFRapPrzezywalnosc dialog(host.GetHostWindow());
    // The dialog opens also when no period could be proposed.
    dialog.LoadDefaultPeriod(groupId);
    // Cancelling ends here, before any report is requested.
    if (dialog.ShowModal() != wxID_OK)
        return;
    TEngineQuery query;
    if (!query.Execute(RetentionReportCommand(groupId, dialog.GetPeriod(), dialog.GetDepth()), true, false))
        return;
    host.ShowPrintableHtml(query.GetText(), PrinterSettings::Page(3, 10, 10, 10, 20));
}
} // namespace szk
