/*
 * Opens the group's three dialogs modally. The organisation and results sheets give their HTML to
 * the host for printing once closed with OK, while the grade-sheet run does its printing from
 * inside its dialog.
 */
#include "grades/sheetrun/SheetRunOpeners.h"
#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/SchoolPeriod.h"
#include "grades/sheetrun/TFArkuszOcenGrupa.h"
#include "grades/sheetrun/TFArkuszOrg.h"
#include "grades/sheetrun/TFArkuszWyn.h"

namespace szk
{
void OpenOrganisationSheet(MainWindowHost& host, long groupId)
{
    // Without a period no dialog is built; Load needs one together with the group.
    const long period = GetCurrentSchoolPeriod(0);
    if (period == 0)
        return;
    TFArkuszOrg dialog(host.GetHostWindow());
    if (!dialog.Load(groupId, period))
        return;
    if (dialog.ShowModal() == wxID_OK)
        // A4 landscape.
        host.ShowPrintableHtml(dialog.GetReportHtml(), PrinterSettings::Page(7, 5, 10, 5, 20));
}

void OpenResultsSheet(MainWindowHost& host, long groupId)
{
    TFArkuszWyn dialog(host.GetHostWindow());
    dialog.SetGroup(groupId);
    if (dialog.ShowModal() == wxID_OK)
        // A4 portrait.
        host.ShowPrintableHtml(dialog.GetReportHtml(), PrinterSettings::Page(3, 10, 10, 10, 20));
}

void OpenGroupGradeSheetRun(MainWindowHost& host, long groupId)
{
    TFArkuszOcenGrupa dialog(host.GetHostWindow());
    if (dialog.SetGroup(groupId))
        dialog.ShowModal();
}
} // namespace szk
