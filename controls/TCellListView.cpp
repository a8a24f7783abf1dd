/*
 * Answers each cell the list asks for through the reader last given to ShowRows.
 */
#include "controls/TCellListView.h"

namespace szk
{
TCellListView::TCellListView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxListCtrl(parent, id, pos, size, (style & ~wxLC_MASK_TYPE) | wxLC_REPORT | wxLC_VIRTUAL)
{
}

void TCellListView::ShowRows(long count, CellReader cells)
{
    reader = std::move(cells);
    // Without a reader no row could be answered, so the list is emptied whatever the count.
    SetItemCount(reader ? count : 0);
    Refresh();
}

wxString TCellListView::OnGetItemText(long item, long column) const
{
    return reader ? reader(item, int(column)) : wxString();
}
} // namespace szk
