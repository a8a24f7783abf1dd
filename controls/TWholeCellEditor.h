// Grid cell editor of a whole number: the toolkit's number editor, except
// that a text emptied by the user leaves the cell empty (the toolkit's
// writes 0, a result never typed).
#pragma once
#include <wx/grid.h>

namespace szk
{
class TWholeCellEditor : public wxGridCellNumberEditor
{
public:
    TWholeCellEditor() = default;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    wxGridCellEditor* Clone() const override { return new TWholeCellEditor(); }

private:
    bool emptied = false;
};
} // namespace szk
