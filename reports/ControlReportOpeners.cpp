#include "reports/ControlReportOpeners.h"

#include "controls/ListExports.h"
#include "controls/TFDaty1.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/DomainCodes.h"
#include "core/MainWindowHost.h"
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <chrono>
#include <vector>
#include <wx/msgdlg.h>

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

wxString& KeptKestrioCsv()
{
    static wxString kept;
    return kept;
}

// Rows of a long check's first page: more than a screenful.
constexpr int kFirstRows = 100;

// A first page's answer says so when more rows follow.
bool MoreFollow(const TEngineQuery& page)
{
    return page.GetDescription() == "DALEJ";
}

// An answer within this long is shown as it comes, with no frame before it.
constexpr std::chrono::milliseconds kQuickAnswer(16);

// The page's heading (the frame command's answer) is shown at once and the
// rows fill it when the command, sent in the background, is done. The
// engine runs one command at a time: the heading is asked for first. With a
// first command, that fills the page with its first rows, and when more
// follow the whole page's command is sent in the background and takes the
// page's place once it has come, while the user reads the first rows.
void ShowReportFramedFirst(MainWindowHost& host, const wxString& frameCommand, const wxString& command,
                           const wxString& firstCommand = wxString())
{
    TEngineQuery frame;
    if (!frame.Execute(frameCommand, true, false))
        return;
    const wxString& shown = firstCommand.empty() ? command : firstCommand;
    bool more = false;
    if (MainEngineAdapter)
    {
        MainEngineAdapter->FetchAhead(shown, true);
        if (MainEngineAdapter->AheadAnswered(kQuickAnswer))
        {
            // A first page's DESC is no message.
            TEngineQuery report;
            if (!report.Execute(shown, firstCommand.empty(), false))
            {
                if (!firstCommand.empty() && !LastEngineMessage.empty())
                    wxMessageBox(EngineMessageText(LastEngineMessage), _(L"Błąd"), wxOK | wxICON_ERROR);
                return;
            }
            host.ShowHtml(report.GetText());
            if (!firstCommand.empty() && MoreFollow(report))
                host.FollowWithWholePage(command);
            return;
        }
    }
    host.ShowHtmlFramedFirst(frame.GetText(),
                             [&shown, &more](wxString& text)
                             {
                                 TEngineQuery report;
                                 if (!report.Execute(shown, false, true))
                                     return false;
                                 more = MoreFollow(report);
                                 report.TakeText(text);
                                 return true;
                             });
    if (!firstCommand.empty() && more)
        host.FollowWithWholePage(command);
}
} // namespace SZK_LOCAL
} // namespace

void ShowUnassignedPupils(MainWindowHost& host)
{
    SZK_LOCAL::ShowReport(host, wxString("<RAPORT TYP=\"NIEPRZYPISANI\"/>"), false);
}

void ShowRepeatedActivePupils(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReportFramedFirst(
        host, FormatCommand("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"%ld\" NAGLOWEK=\"1\"/>", groupId),
        FormatCommand("<RAPORT TYP=\"KONTROLA_WYSTAPIEN\" ID_GRUPA=\"%ld\"/>", groupId));
}

void ShowRepeaters(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(host, FormatCommand("<RAPORT TYP=\"POWTARZAJACY\" ID_KATEGORIA=\"%ld\"/>", groupId),
                          false);
}

void ShowSessionExtensions(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(
        host, FormatCommand("<RAPORT TYP=\"PRZEDLUZENIE_SESJI\" ID_KATEGORIA=\"%ld\"/>", groupId), false);
}

void ShowGroupTypeCheck(MainWindowHost& host, long groupId)
{
    if (groupId != 0)
        SZK_LOCAL::ShowReport(
            host, FormatCommand("<GRUPA TYP_AKCJI=\"RAPORT_KONTROLA_TYPU\" ID_GRUPA=\"%ld\"/>", groupId),
            true);
}

void ShowGroupDefinitionChanges(MainWindowHost& host)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    const long anyGroup = 0, anyOperator = 0;
    SZK_LOCAL::ShowReport(
        host,
        dates.GetRangeMode() == 0
            ? FormatCommand("<HISTORIA_HLISTA TABELA=\"GRUPA\" DATA_WPISU=\"%s\" ID_KATEGORIA=\"%ld\" "
                            "WPISAL=\"%ld\" NR_SZABLONU=\"3\"/>",
                            dates.GetDate(), anyGroup, anyOperator)
            : FormatCommand("<HISTORIA_HLISTA TABELA=\"GRUPA\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" "
                            "ID_KATEGORIA=\"%ld\" WPISAL=\"%ld\" NR_SZABLONU=\"3\"/>",
                            dates.GetStartDate(), dates.GetEndDate(), anyGroup, anyOperator),
        false);
}

void ShowSioDataCheck(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReportFramedFirst(
        host,
        FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"%ld\" NAGLOWEK=\"1\"/>",
                      groupId),
        FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"%ld\"/>", groupId),
        FormatCommand("<RAPORT TYP=\"PROSTY\" RODZAJ=\"KONTROLA_SIO\" ID_GRUPA=\"%ld\" PIERWSZE=\"%d\"/>",
                      groupId, SZK_LOCAL::kFirstRows));
}

void ShowMissingPromotionInfo(MainWindowHost& host, long groupId)
{
    SZK_LOCAL::ShowReport(
        host, FormatCommand("<RAPORT TYP=\"SIO_BRAK_INFO_PROMOCJA\" ID_GRUPA=\"%ld\"/>", groupId), true);
}

void ShowKestrioReport(MainWindowHost& host, long groupId)
{
    TEngineQuery report;
    if (!report.Execute(FormatCommand("<RAPORT TYP=\"KESTRIO\" ID_GRUPA=\"%ld\" FORMAT=\"XML\"/>", groupId),
                        true, true))
        return;
    // Kept for "Plik/Zapisz" as "raport Kestrio (*.csv)".
    wxString csv;
    if (wxXmlNode* table = report.FindNode("UCZNIOWIE"))
    {
        TEngineRecordset rows(table);
        std::vector<wxString> cells;
        for (int c = 1; c <= rows.GetColumnCount(); ++c)
            cells.push_back(rows.GetColumnName(c, TFieldNameKind::Original));
        csv = ListExportCsvLine(cells);
        for (rows.First(); !rows.Eof(); rows.Next())
        {
            cells.clear();
            for (int c = 1; c <= rows.GetColumnCount(); ++c)
                cells.push_back(rows.GetFieldAt(c));
            csv << ListExportCsvLine(cells);
        }
    }
    SZK_LOCAL::KeptKestrioCsv() = csv;
    host.ShowPrintableHtml(report.GetField("HTML"), PrinterSettings::Page(3, 5, 10, 5, 20));
}

wxString KestrioReportCsv()
{
    return SZK_LOCAL::KeptKestrioCsv();
}

void ShowOccurrenceAnalysis(MainWindowHost& host, long groupId)
{
    TEngineQuery report;
    if (report.Execute(
            FormatCommand("<RAPORT TYP=\"ANALIZA_WYSTAPIEN\" FORMAT=\"HTML\"><STATUS WARTOSC=\"%ld\"/>"
                          "<ID_KATEGORIA WARTOSC=\"%ld\"/></RAPORT>",
                          Code(LearnerStatus::Active), groupId),
            true, true))
        host.ShowPrintableHtml(report.GetText(), PrinterSettings::Page(3, 5, 10, 5, 20));
}
} // namespace szk
