// Virtual report list whose cells a reader answers: the rows stay with their
// owner and the native list asks only for the rows in sight.
#pragma once
#include <functional>
#include <wx/listctrl.h>

namespace szk
{
class TCellListView : public wxListCtrl
{
public:
    using CellReader = std::function<wxString(long row, int column)>;

    TCellListView(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxSUNKEN_BORDER);

    // count rows, each cell read through the reader when drawn; replaces the
    // rows shown before.
    void ShowRows(long count, CellReader reader);

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    CellReader reader;
};
} // namespace szk
