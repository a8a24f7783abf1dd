/*
 * Loads and shows the calendar of a saved group; an id of 0 or less gets a message instead, and a
 * failed load shows no dialog.
 */
#include "school/SchoolCalendarOpeners.h"

#include "school/TFKalendarzSzk.h"

#include <wx/msgdlg.h>

namespace szk
{
void OpenSchoolCalendar(wxWindow* parent, long groupId)
{
    if (groupId <= 0)
    {
        wxMessageBox(_(L"Kalendarz można ustalić po zapisaniu kierunku/grupy"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return;
    }
    TFKalendarzSzk dialog(parent);
    if (dialog.Load(groupId))
        dialog.ShowModal();
}
} // namespace szk
