#include "finance/schedules/TuitionStatements.h"

#include "core/CommandText.h"
#include "core/LocalConfig.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "finance/schedules/TFZakresRapZal.h"

#include <memory>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The report kind of the statement; the school's ends in "_OG".
wxString ReportKind(TuitionStatement which, bool school)
{
    static const char* const kinds[] = {"PLATNOSCI", "PLATNOSCI_OKRES", "PLATNOSCI_MIESIACE",
                                        "PLATNOSCI_PLAN"};
    return wxString(kinds[static_cast<int>(which)]) + (school ? "_OG" : "");
}

wxString BuildCommand(TuitionStatement which, long groupId, const TFZakresRapZal& range)
{
    const wxString kind = ReportKind(which, groupId == 0);
    if (which == TuitionStatement::ForPeriod)
    {
        if (groupId == 0)
            return FormatCommand("<RAPORT TYP=\"%s\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" DATA_OD=\"%s\" "
                                 "DATA_DO=\"%s\" TRYB=\"%ld\"/>",
                                 kind, range.GetSchoolYear(), range.GetScope(), range.GetDateFrom(),
                                 range.GetDateTo(), LocalSettings.statementsMode);
        return FormatCommand(
            "<RAPORT TYP=\"%s\" ROK_SZKOLNY=\"%s\" ID_GRUPA=\"%ld\" ZAKRES=\"%d\" DATA_OD=\"%s\" "
            "DATA_DO=\"%s\" TRYB=\"%ld\"/>",
            kind, range.GetSchoolYear(), groupId, range.GetScope(), range.GetDateFrom(), range.GetDateTo(),
            LocalSettings.statementsMode);
    }
    if (groupId == 0)
        return FormatCommand("<RAPORT TYP=\"%s\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\"/>", kind,
                             range.GetSchoolYear(), range.GetScope());
    return FormatCommand("<RAPORT TYP=\"%s\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" ID_GRUPA=\"%ld\"/>", kind,
                         range.GetSchoolYear(), range.GetScope(), groupId);
}
} // namespace SZK_LOCAL
} // namespace

void ShowTuitionStatement(MainWindowHost& host, TuitionStatement which, long groupId)
{
    std::unique_ptr<TFZakresRapZal> range(new TFZakresRapZal(host.GetHostWindow()));
    if (which == TuitionStatement::ForPeriod)
        range->ShowDateRange();
    if (!range->LoadAccounts() || range->ShowModal() != wxID_OK)
        return;
    TEngineQuery report;
    if (report.Execute(SZK_LOCAL::BuildCommand(which, groupId, *range)))
        host.ShowHtml(report.GetText());
}
} // namespace szk
