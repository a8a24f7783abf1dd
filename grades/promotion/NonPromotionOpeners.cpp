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
    if (dialog.ShowModal() != wxID_OK)
        return;
    TEngineQuery query;
    if (!query.Execute(RetentionReportCommand(groupId, dialog.GetPeriod(), dialog.GetDepth()), true, false))
        return;
    // Paper preset 3, margins 10 (left, top, right) and 20 (bottom), one copy.
    PrinterSettings page;
    page.ML = 10;
    page.MG = 10;
    page.MP = 10;
    page.MD = 20;
    page.PAPID = 3;
    page.ILOSCKOP = 1;
    page.UST_UZYT_BLOKUJ = 0;
    page.valid = true;
    host.ShowPrintableHtml(query.GetText(), page);
}
} // namespace szk
