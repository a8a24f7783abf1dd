/*
 * Turns history requests into engine commands and shows the returned HTML in the main window. The
 * two entry points build their command differently, one from the current client and one from
 * chosen dates, and both finish in ShowStored.
 */
#include "templates/printjob/TemplateHistoryPages.h"
#include "controls/TFDaty1.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The pupil template's history lists the entries of many pupils by name.
constexpr const char* kPupilTemplateKey = "u.uczen";

void ShowStored(MainWindowHost& host, const wxString& command)
{
    // The command is handed to the host before it runs, so it is set even when the query fails and
    // nothing is shown.
    host.SetStoredPageCommand(command);
    TEngineQuery query;
    if (query.Execute(command))
        host.ShowHtml(query.GetText());
}
} // namespace SZK_LOCAL
} // namespace

wxString TemplateHistoryTable(long templateId)
{
    // Five digits is a minimum width: 123456 gives "W123456", uncut.
    return wxString::Format("W%05ld", templateId);
}

void ShowTemplateHistory(MainWindowHost& host, long templateId)
{
    SZK_LOCAL::ShowStored(
        host, FormatCommand("<HISTORIA_HLISTA TABELA=\"%s\" ID_ELEMENT=\"%ld\" NR_SZABLONU=\"1\"/>",
                            TemplateHistoryTable(templateId), host.GetCurrentRecord(CurrentRecord::Client)));
}

void ShowTemplateHistoryForPeriod(MainWindowHost& host, long templateId)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    wxString key;
    TEngineQuery query;
    // If the template cannot be read, the key stays empty and the general HISTORIA_HLISTA command
    // is used.
    if (query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"DANE\" ID_WZORZEC=\"%ld\"/>", templateId)))
        key = query.GetField("NAZWA");
    const wxString family =
        key == SZK_LOCAL::kPupilTemplateKey ? "HISTORIA_HLISTA_KLIENT" : "HISTORIA_HLISTA";
    const wxString table = TemplateHistoryTable(templateId);
    // A range mode other than 0 sends both limits; 0 sends the single day.
    const wxString command =
        dates.GetRangeMode() != 0
            ? FormatCommand("<%s TABELA=\"%s\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" NR_SZABLONU=\"1\"/>",
                            family, table, dates.GetStartDate(), dates.GetEndDate())
            : FormatCommand("<%s TABELA=\"%s\" DATA_WPISU=\"%s\" NR_SZABLONU=\"1\"/>", family, table,
                            dates.GetDate());
    SZK_LOCAL::ShowStored(host, command);
}
} // namespace szk
