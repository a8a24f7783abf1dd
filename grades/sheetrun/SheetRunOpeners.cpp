#include "grades/sheetrun/SheetRunOpeners.h"
#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/SchoolPeriod.h"
#include "grades/sheetrun/TFArkuszOcenGrupa.h"
#include "grades/sheetrun/TFArkuszOrg.h"
#include "grades/sheetrun/TFArkuszWyn.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
PrinterSettings PageSettings(int left, int right, int top, int bottom, int preset)
{
    PrinterSettings s;
    s.ML = left;
    s.MP = right;
    s.MG = top;
    s.MD = bottom;
    s.PAPID = preset;
    s.ILOSCKOP = 1;
    s.UST_UZYT_BLOKUJ = 0;
    s.valid = true;
    return s;
}
} // namespace SZK_LOCAL
} // namespace

void OpenOrganisationSheet(MainWindowHost& host, long groupId)
{
    const long period = GetCurrentSchoolPeriod(0);
    if (period == 0)
        return;
    TFArkuszOrg dialog(host.GetHostWindow());
    if (!dialog.Load(groupId, period))
        return;
    if (dialog.ShowModal() == wxID_OK)
        // A4 landscape.
        host.ShowPrintableHtml(dialog.GetReportHtml(), SZK_LOCAL::PageSettings(5, 5, 10, 20, 7));
}

void OpenResultsSheet(MainWindowHost& host, long groupId)
{
    TFArkuszWyn dialog(host.GetHostWindow());
    dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        // A4 portrait.
        host.ShowPrintableHtml(dialog.GetReportHtml(), SZK_LOCAL::PageSettings(10, 10, 10, 20, 3));
}

void OpenGroupGradeSheetRun(MainWindowHost& host, long groupId)
{
    TFArkuszOcenGrupa dialog(host.GetHostWindow());
    if (dialog.SetGroup(groupId))
        dialog.ShowModal();
}
} // namespace szk
