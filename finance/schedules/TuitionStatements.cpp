/*
 * Asks for the range of a tuition report, turns the answer into an engine command and shows the
 * returned page in the host window. ShowTuitionStatement drives it: it prepares the range dialog,
 * runs it modally and hands the accepted dialog to BuildCommand, which reads the choices through
 * its getters. The group id travels unchanged through both functions, and 0 selects the
 * school-wide form of the command.
 */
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
// Reads the range from the dialog's controls, so the dialog must still exist. The report kind
// picks the pair of commands, then the group id picks one of the two.
wxString BuildCommand(TuitionStatement which, long groupId, const TFZakresRapZal& range)
{
    const wxString year = range.GetSchoolYear();
    const int scope = range.GetScope();
    // Group 0 takes the form whose TYP ends in _OG and that carries no ID_GRUPA; a group id of 12
    // adds ID_GRUPA="12".
    const bool school = groupId == 0;
    switch (which)
    {
    case TuitionStatement::Tuition:
        return school ? FormatCommand("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\"/>", year,
                                      scope)
                      : FormatCommand(
                            "<RAPORT TYP=\"PLATNOSCI\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" ID_GRUPA=\"%ld\"/>",
                            year, scope, groupId);
    case TuitionStatement::ForPeriod:
        return school ? FormatCommand("<RAPORT TYP=\"PLATNOSCI_OKRES_OG\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" "
                                      "DATA_OD=\"%s\" DATA_DO=\"%s\" TRYB=\"%ld\"/>",
                                      year, scope, range.GetDateFrom(), range.GetDateTo(),
                                      LocalSettings.statementsMode)
                      : FormatCommand("<RAPORT TYP=\"PLATNOSCI_OKRES\" ROK_SZKOLNY=\"%s\" ID_GRUPA=\"%ld\" "
                                      "ZAKRES=\"%d\" DATA_OD=\"%s\" DATA_DO=\"%s\" TRYB=\"%ld\"/>",
                                      year, groupId, scope, range.GetDateFrom(), range.GetDateTo(),
                                      LocalSettings.statementsMode);
    case TuitionStatement::Payments:
        return school ? FormatCommand(
                            "<RAPORT TYP=\"PLATNOSCI_MIESIACE_OG\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" />", year,
                            scope)
                      : FormatCommand("<RAPORT TYP=\"PLATNOSCI_MIESIACE\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" "
                                      "ID_GRUPA=\"%ld\"/>",
                                      year, scope, groupId);
    // Leaves the switch for the return below it, so a value outside the enumerators also ends in a
    // returned command.
    case TuitionStatement::Plan:
        break;
    }
    return school ? FormatCommand("<RAPORT TYP=\"PLATNOSCI_PLAN_OG\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\"/>",
                                  year, scope)
                  : FormatCommand(
                        "<RAPORT TYP=\"PLATNOSCI_PLAN\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" ID_GRUPA=\"%ld\"/>",
                        year, scope, groupId);
}
} // namespace SZK_LOCAL
} // namespace

void ShowTuitionStatement(MainWindowHost& host, TuitionStatement which, long groupId)
{
    std::unique_ptr<TFZakresRapZal> range(new TFZakresRapZal(host.GetHostWindow()));
    if (which == TuitionStatement::ForPeriod)
        range->ShowDateRange();
    // The order matters: the dialog is not shown when the accounts fail to load, and a cancelled
    // dialog sends nothing to the engine.
    if (!range->LoadAccounts() || range->ShowModal() != wxID_OK)
        return;
    TEngineQuery report;
    if (report.Execute(SZK_LOCAL::BuildCommand(which, groupId, *range)))
        host.ShowHtml(report.GetText());
}
} // namespace szk
