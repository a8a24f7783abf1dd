/*
 * Draws the rows of a vector owned by someone else as a virtual list. The control stores no cell
 * text: wxWidgets asks OnGetItemText and OnGetItemAttr whenever it paints a row. The owner must
 * therefore keep the vector alive and call RefreshRows after changing it.
 */
#include "grades/registers/TRegisterPersonList.h"

#include "grades/registers/RegisterListCells.h"

namespace szk
{
TRegisterPersonList::TRegisterPersonList(wxWindow* parent, wxWindowID id,
                                         const std::vector<RegisterPersonRow>& rows)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
      rows(rows)
{
    // The column numbers must agree with the cases in OnGetItemText.
    InsertColumn(0, _("Nazwisko"), wxLIST_FORMAT_LEFT, 150);
    InsertColumn(1, _(L"Imię"), wxLIST_FORMAT_LEFT, 150);
    InsertColumn(2, _("Status"), wxLIST_FORMAT_LEFT, 150);
    // Arial, 11 pixels, normal weight, struck through.
    wxFont font(wxFontInfo(wxSize(0, 11)).FaceName("Arial").Strikethrough());
    struckAttr = std::make_unique<wxItemAttr>(*wxBLACK, *wxWHITE, font);
}

TRegisterPersonList::~TRegisterPersonList() = default;

void TRegisterPersonList::RefreshRows()
{
    SetItemCount(long(rows.size()));
    // Without this test an empty list would ask to refresh up to row -1.
    if (!rows.empty())
        RefreshItems(0, long(rows.size()) - 1);
}

// The old selection is cleared before the index is checked, so an index out of range, such as -1,
// simply leaves nothing selected.
void TRegisterPersonList::SelectRow(long index)
{
    const long selected = GetSelectedIndex();
    if (selected >= 0)
        SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (index < 0 || index >= long(rows.size()))
        return;
    SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(index);
}

long TRegisterPersonList::GetSelectedIndex() const
{
    return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

wxString TRegisterPersonList::OnGetItemText(long item, long column) const
{
    // The vector may already be shorter than the item count until RefreshRows runs, so a paint in
    // between can ask for a row that is gone.
    if (item < 0 || item >= long(rows.size()))
        return wxString();
    const RegisterPersonRow& row = rows[size_t(item)];
    switch (column)
    {
    case 0:
        return row.surname;
    case 1:
        return row.firstName;
    case 2:
        return FormatRegisterPersonCell("KL_STATUS", row.learnerStatus);
    default:
        return wxString();
    }
}

wxItemAttr* TRegisterPersonList::OnGetItemAttr(long item) const
{
    if (item < 0 || item >= long(rows.size()) || rows[size_t(item)].IsOnList())
        return nullptr;
    // The control does not take ownership of the attribute, so one object serves all struck rows;
    // a null result means the default look.
    return struckAttr.get();
}
} // namespace szk
