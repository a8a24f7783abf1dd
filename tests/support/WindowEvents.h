// Events sent to a window the way its controls send them.
#pragma once
#include <wx/event.h>
#include <wx/string.h>

class wxGrid;
class wxWindow;

namespace szk::test
{
// A command event (a button, a tool, a menu item) of the window's own.
void SendCommandEvent(wxWindow& window, wxEventType type, int id);
// A cell edited as the cell editor leaves it: the value in, the change told.
void TypeIntoCell(wxGrid* grid, int row, int column, const wxString& text);
} // namespace szk::test
