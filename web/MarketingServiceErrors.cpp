/*
 * Asks for a day or a range of days, has the engine build the matching history list and hands its
 * text to the host as HTML. Cancelling the dialog or a failed command leaves the main window
 * unchanged.
 */
#include "web/MarketingServiceErrors.h"

#include "controls/TFDaty1.h"
#include "core/CommandText.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"

namespace szk
{
void ShowMarketingServiceErrors(MainWindowHost& host)
{
    TFDaty1 dates(host.GetHostWindow());
    if (dates.ShowModal() != wxID_OK)
        return;
    // Range mode 0 sends one date; any other mode sends both ends of the range.
    const wxString command =
        dates.GetRangeMode() == 0
            ? FormatCommand("<HISTORIA_HLISTA TABELA=\"SALESMANAGO\" DATA_WPISU=\"%s\" NR_SZABLONU=\"4\"/>",
                            dates.GetDate())
            : FormatCommand(
                  "<HISTORIA_HLISTA TABELA=\"SALESMANAGO\" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" "
                  "NR_SZABLONU=\"4\"/>",
                  dates.GetStartDate(), dates.GetEndDate());
    TEngineQuery query;
    if (query.Execute(command))
        host.ShowHtml(query.GetText());
}
} // namespace szk
