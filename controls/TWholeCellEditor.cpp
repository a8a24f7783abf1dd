/*
 * Notes in EndEdit whether the text was left blank, so that ApplyEdit can write an empty cell
 * instead of a number.
 */
#include "controls/TWholeCellEditor.h"
#include <wx/textctrl.h>

namespace szk
{
bool TWholeCellEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval)
{
    // Kept in a member because ApplyEdit is not handed the text.
    emptied = Text()->GetValue().Strip(wxString::both).empty();
    return wxGridCellNumberEditor::EndEdit(row, col, grid, oldval, newval);
}

void TWholeCellEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    if (emptied)
        grid->GetTable()->SetValue(row, col, wxString());
    else
        wxGridCellNumberEditor::ApplyEdit(row, col, grid);
}
} // namespace szk
