/*
 * Asks the engine for reminders, by date or by person, and shows the HTML it answers in a modal
 * print viewer. A failed query ends quietly, with its error display turned off.
 */
#include "shell/TodaysNotices.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "shell/TFPrint.h"
#include <wx/datetime.h>
#include <wx/intl.h>

namespace szk
{
void ShowNoticesForDate(wxWindow* parent, const wxDateTime& when)
{
    // The engine answers an error when nothing is due: no message then.
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<INFO TYP_AKCJI=\"SPRAWDZ\" DATA=\"%s\" TYP=\"%d\"/>", FormatDate(when), 1),
            false))
        return;
    TFPrint viewer(parent);
    viewer.SetDialogTitle(_("Informacje"));
    viewer.SetPagePreset(3, 1);
    viewer.SetHtml(query.GetText());
    viewer.ShowModal();
}

void ShowPersonNotices(wxWindow* parent, long client)
{
    TEngineQuery query;
    // A zero client returns before any command is sent. An empty answer also counts as nothing to
    // show, a check the query by date does not make.
    if (client == 0 ||
        !query.Execute(FormatCommand("<INFO TYP_AKCJI=\"SPRAWDZ\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>", client, 2),
                       false) ||
        query.GetText().empty())
        return;
    TFPrint viewer(parent);
    viewer.SetDialogTitle(_("Informacje"));
    viewer.SetPagePreset(3, 1);
    viewer.SetHtml(query.GetText());
    viewer.ShowModal();
}

void ShowTodaysNotices(wxWindow* parent)
{
    ShowNoticesForDate(parent, wxDateTime::Now());
}
} // namespace szk
