/*
 * Keeps the compared periods or dates in a list control, which is itself the only store: GetRows,
 * the check for duplicates and the numbering read or write its cells. Toolbar, menu, keys and
 * double click lead to AddRow, EditRow and DeleteRow; the first two get values from the asker and
 * pass them to AppendRow or ReplaceRow, which refuse a set already listed. The edit and delete
 * paths share the remembered index.
 */
#include "reports/statistics/TPRapListaPorownan.h"

#include "reports/statistics/TPorownajPrzyjeciaTB.h"

#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr wxWindowID kListId = 7;
} // namespace SZK_LOCAL
} // namespace

TPRapListaPorownan::TPRapListaPorownan(wxWindow* parent, Kind kind, Asker asker)
    : wxPanel(parent, wxID_ANY), kind(kind), asker(std::move(asker))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    toolbar = new TPorownajPrzyjeciaTB(this);
    sizer->Add(toolbar, 0, wxEXPAND);
    list = new wxListCtrl(this, SZK_LOCAL::kListId, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxBORDER_SUNKEN);
    list->SetMinSize(wxSize(-1, 150));
    list->AppendColumn(_("L.p."), wxLIST_FORMAT_LEFT, 50);
    // The columns fix how many values a row has: two for periods, one for dates. The asker must
    // fill as many.
    if (kind == Kind::Periods)
    {
        list->AppendColumn(_("Data1"), wxLIST_FORMAT_LEFT, 120);
        list->AppendColumn(_("Data2"), wxLIST_FORMAT_LEFT, 120);
    }
    else
        list->AppendColumn(_("Data"), wxLIST_FORMAT_LEFT, 120);
    sizer->Add(list, 1, wxEXPAND);
    SetSizer(sizer);

    // Tool events are command events and rise from the toolbar to this panel, which is why they
    // are bound here.
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { AddRow(); }, PorownajToolAdd);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { EditRow(); }, PorownajToolEdit);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { DeleteRow(); }, PorownajToolDelete);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, &TPRapListaPorownan::OnListSelected, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditRow(); });
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TPRapListaPorownan::OnListRightClick, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TPRapListaPorownan::OnListKeyDown, this);
}

// Starts at column 1, since column 0 holds the running number, which is no part of the values and
// changes on deletion.
wxArrayString TPRapListaPorownan::RowValues(long row) const
{
    wxArrayString values;
    for (int column = 1; column < list->GetColumnCount(); ++column)
        values.Add(list->GetItemText(row, column));
    return values;
}

std::vector<wxArrayString> TPRapListaPorownan::GetRows() const
{
    std::vector<wxArrayString> rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
        rows.push_back(RowValues(row));
    return rows;
}

// Compares the values as text, in order. The excluded row is the one being rewritten, so an edit
// that changes nothing passes; -1 matches no row, as a new row needs.
bool TPRapListaPorownan::IsUnique(const wxArrayString& values, long excluded) const
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (row != excluded && RowValues(row) == values)
            return false;
    return true;
}

bool TPRapListaPorownan::AppendRow(const wxArrayString& values)
{
    if (!IsUnique(values, -1))
    {
        wxMessageBox(kind == Kind::Periods ? _(L"Istnieje już identyczny okres do porównania")
                                           : _(L"Taka data dla porównania już istnieje na liście"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    const long row = list->InsertItem(list->GetItemCount(), wxEmptyString);
    for (std::size_t i = 0; i < values.size(); ++i)
        list->SetItem(row, int(i) + 1, values[i]);
    Renumber();
    return true;
}

bool TPRapListaPorownan::ReplaceRow(long row, const wxArrayString& values)
{
    if (!IsUnique(values, row))
    {
        wxMessageBox(kind == Kind::Periods ? _(L"Istnieje już identyczny okres do porównania")
                                           : _(L"Taka data dla porównania już istnieje na liście"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        list->SetItem(row, int(i) + 1, values[i]);
    return true;
}

void TPRapListaPorownan::AddRow()
{
    wxArrayString values;
    if (asker(nullptr, values))
        AppendRow(values);
}

void TPRapListaPorownan::EditRow()
{
    if (remembered < 0 || remembered >= list->GetItemCount())
        return;
    // The index is copied before the asker opens its dialog, so the row written back is the one
    // whose values were shown.
    const long row = remembered;
    const wxArrayString current = RowValues(row);
    wxArrayString values;
    if (asker(&current, values))
        ReplaceRow(row, values);
}

void TPRapListaPorownan::DeleteRow()
{
    if (remembered < 0 || remembered >= list->GetItemCount())
        return;
    // The row deleted is remembered no longer, so that a second "Usuń"
    // takes no other row unasked.
    list->DeleteItem(remembered);
    remembered = -1;
    Renumber();
}

// Rewrites every number: after the second of rows 1, 2, 3 is deleted, the leftover 1, 3 become 1,
// 2.
void TPRapListaPorownan::Renumber()
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItem(row, 0, wxString::Format("%ld", row + 1));
}

void TPRapListaPorownan::OnListSelected(wxListEvent& event)
{
    remembered = event.GetIndex();
}

void TPRapListaPorownan::OnListRightClick(wxListEvent& event)
{
    remembered = event.GetIndex();
    wxMenu menu(_("Menu dla pozycji terminarza"));
    menu.Append(PorownajToolEdit, _("&Edytuj"));
    menu.Append(PorownajToolAdd, _(L"&Dodaj nową"));
    menu.Append(PorownajToolDelete, _(L"&Usuń"));
    // The choice comes back as a return value and not as an event, so the tool ids can be reused;
    // a dismissed menu ends in default.
    switch (GetPopupMenuSelectionFromUser(menu))
    {
    case PorownajToolEdit:
        EditRow();
        break;
    case PorownajToolAdd:
        AddRow();
        break;
    case PorownajToolDelete:
        DeleteRow();
        break;
    default:
        break;
    }
}

void TPRapListaPorownan::OnListKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        EditRow();
        break;
    case WXK_DELETE:
        // The key acts on the first selected row, not the one remembered before; with none
        // selected this is -1 and DeleteRow does nothing.
        remembered = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (wxMessageBox(kind == Kind::Periods ? _(L"Usunąć okres do porównania?")
                                               : _(L"Usunąć datę do porównania?"),
                         _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
            DeleteRow();
        break;
    case WXK_INSERT:
        AddRow();
        break;
    default:
        // Other keys go on to the control, or the arrows would no longer move the selection.
        event.Skip();
    }
}
} // namespace szk
