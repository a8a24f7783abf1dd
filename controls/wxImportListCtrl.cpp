#include "controls/wxImportListCtrl.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace szk
{
wxImportListCtrl::wxImportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxValidator& validator, const wxString& name)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT, validator, name)
{
    AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    AppendColumn(_("Osoba"), wxLIST_FORMAT_LEFT, 250);
    AppendColumn(_("Wynik"), wxLIST_FORMAT_LEFT, 50);
    AppendColumn(_("Opis"), wxLIST_FORMAT_LEFT, 600);
}

void wxImportListCtrl::AddResultRow(const wxString& person, const wxString& result,
                                    const wxString& description)
{
    const long row = InsertItem(GetItemCount(), wxString::Format("%ld", long(GetItemCount() + 1)));
    SetItem(row, 1, person);
    SetItem(row, 2, result);
    SetItem(row, 3, description);
    if (result != "OK")
        SetItemBackgroundColour(row, wxColour(255, 228, 228));
    EnsureVisible(row);
    if (wxTheApp)
        wxSafeYield(wxGetTopLevelParent(this), true);
}

wxString wxImportListCtrl::GetCell(long row, int column) const
{
    return GetItemText(row, column);
}
} // namespace szk
