/*
 * Lists the school periods in which a group has monthly attendance lists and opens the lists of
 * the chosen one. Open stores the group and requeries, BuildListCommand puts that group into the
 * request, and Edit passes group and period on to the next window.
 */
#include "grades/attendance/TFFrekwencjaMiesLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/TFFrekwencjaMiesieczna.h"
#include "lists/TListaToolBar.h"

namespace szk
{
TFFrekwencjaMiesLista::TFFrekwencjaMiesLista(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    // Rows are identified by their period, so the selected id that Edit hands over is a period
    // code.
    keyField = "ID_OKRES";
    CreateLayout();

    TFFrekwencjaMiesLista::GetColumns();
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    SetTitle(_("Ewidencja frekwencji - okresy"));
}

bool TFFrekwencjaMiesLista::Open(long group)
{
    groupId = group;
    return Requery();
}

// The engine answers the periods of the group's lists by name; no query text
// goes to it.
void TFFrekwencjaMiesLista::BuildListCommand()
{
    command = FormatCommand("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"%ld\" TYP=\"%d\"/>", groupId,
                            kMonthlyAttendanceListType);
}

void TFFrekwencjaMiesLista::GetColumns()
{
    list->SetColumnCaptions(L"OKRES:Okres szkolny");
    list->SetColumns("OKRES");
    list->SetColumnWidths("OKRES:300");
}

void TFFrekwencjaMiesLista::Edit()
{
    TFFrekwencjaMiesieczna dialog(this, wxID_ANY, wxEmptyString);
    // A failed Open ends here without showing the window; after OK the periods are read again, as
    // lists may have been added or removed.
    if (!dialog.Open(groupId, list->GetSelectedId()))
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

} // namespace szk
