#include "reports/ControlReportOpeners.h"

#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowReport(MainWindowHost& host, const wxString& command, bool background)
{
    TEngineQuery report;
    if (report.Execute(command, true, background))
        host.ShowHtml(report.GetText());
}
} // namespace SZK_LOCAL
} // namespace

void ShowUnassignedPupils(MainWindowHost& host)
{
    SZK_LOCAL::ShowReport(host, wxString("<RAPORT TYP=\"NIEPRZYPISANI\"/>"), false);
}

void ShowRepeatedActivePupils(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(
        host, FormatCommand("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"%ld\"/>", groupId), true);
}
} // namespace szk
