/*
 * Builds the engine commands for a group's exam reports and opens the results as printable HTML in
 * the main window. The command functions just return text; the Show functions pass it to
 * ShowReport, which runs it and hands the answer to the host. The exam protocol also needs a
 * subject, which the operator picks from a list first.
 */
#include "grades/sheetrun/ExamReportOpeners.h"

#include "controls/TFXmlWybor.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A4 portrait, margins 10, 10, 10, 20.
PrinterSettings ReportPage()
{
    return PrinterSettings::Page(3, 10, 10, 10, 20);
}

void ShowReport(MainWindowHost& host, const wxString& command)
{
    TEngineQuery query;
    // When the query fails nothing is opened, and the caller is not told, as there is no return
    // value.
    if (query.Execute(command, true, false))
        host.ShowPrintableHtml(query.GetText(), ReportPage());
}
} // namespace SZK_LOCAL
} // namespace

wxString MaturaStatisticsCommand(long groupId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"ANALIZA_MATUR\" ID_KATEGORIA=\"%ld\" />", groupId);
}

wxString VocationalExamStatisticsCommand(long groupId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"ANALIZA_EGZ_ZAWODOWYCH\" ID_KATEGORIA=\"%ld\" />",
                         groupId);
}

wxString CreditWorkControlCommand(long groupId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_KONTROLA\" ID_KATEGORIA=\"%ld\"/>", groupId);
}

wxString CreditWorkSubjectsCommand(long groupId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_LISTA\" ID_KATEGORIA=\"%ld\"/>", groupId);
}

// For group 12 and subject 5 the command carries ID_KATEGORIA="12" and ID_PRZEDMIOT="5".
wxString ExamProtocolCommand(long groupId, long subjectId)
{
    return FormatCommand(
        "<OCENA_LISTA TYP_AKCJI=\"PRACE_ZAL_PROTOKOL\" ID_KATEGORIA=\"%ld\" ID_PRZEDMIOT=\"%ld\"/>", groupId,
        subjectId);
}

void ShowMaturaStatistics(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(host, MaturaStatisticsCommand(groupId));
}

void ShowVocationalExamStatistics(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(host, VocationalExamStatisticsCommand(groupId));
}

void ShowCreditWorkControl(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(host, CreditWorkControlCommand(groupId));
}

void ShowExamProtocol(MainWindowHost& host, long groupId)
{
    TFXmlWybor chooser(host.GetHostWindow());
    chooser.SetColumns("NAZWA");
    chooser.SetColumnWidths("NAZWA:300");
    chooser.SetDialogTitle(L"Wybór przedmiotu");
    // The order matters: the chooser opens only if its subjects were loaded, and a cancelled
    // choice ends here without a report. ID_PRZEDMIOT is named as the key so that the selected id
    // is the subject's.
    if (!chooser.LoadList(CreditWorkSubjectsCommand(groupId), "ID_PRZEDMIOT") ||
        chooser.ShowModal() != wxID_OK)
        return;
    SZK_LOCAL::ShowReport(host, ExamProtocolCommand(groupId, chooser.GetList()->GetSelectedId()));
}
} // namespace szk
