/*
 * Sends one RAPORT command for a group and shows the engine's answer as HTML in the current page.
 * The three openers differ in the command's attributes, and the graduates report asks for its
 * range of days first. ShowReport leaves the page alone when the query fails.
 */
#include "school/GroupReportOpeners.h"

#include "controls/TFDaty.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void ShowReport(MainWindowHost& main, const wxString& command)
{
    TEngineQuery query;
    if (query.Execute(command, true, false))
        main.ShowHtml(query.GetText());
}
} // namespace SZK_LOCAL
} // namespace

void ShowCurriculumArrears(MainWindowHost& main, long groupId)
{
    SZK_LOCAL::ShowReport(main,
                          FormatCommand("<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"%ld\"/>", groupId));
}

void ShowGraduates(MainWindowHost& main, long groupId)
{
    // Leaving the date dialog without OK ends here, before a command is sent.
    TFDaty dates(main.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    SZK_LOCAL::ShowReport(
        main, FormatCommand("<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" "
                            "ID_KATEGORIA=\"%ld\"/>",
                            dates.GetStartDate(), dates.GetEndDate(), groupId));
}

void ShowProfessionsReport(MainWindowHost& main, long groupId)
{
    // The group id travels as ID_GRUPA here, but as ID_KATEGORIA in the other two reports.
    SZK_LOCAL::ShowReport(main, FormatCommand("<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"%ld\"/>", groupId));
}
} // namespace szk
