/*
 * Builds events by hand and has the window's handlers run before the call returns, with no event
 * loop needed.
 */
#include "tests/support/WindowEvents.h"

#include <wx/grid.h>
#include <wx/window.h>

namespace szk::test
{
void SendCommandEvent(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

void TypeIntoCell(wxGrid* grid, int row, int column, const wxString& text)
{
    // SetCellValue sends no change event itself, so handlers would miss the edit without the one
    // below.
    grid->SetCellValue(row, column, text);
    wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, column);
    grid->ProcessWindowEvent(changed);
}
} // namespace szk::test
