// Typing into a grid's cell as a user does.
#pragma once
#include <wx/grid.h>
#include <wx/string.h>

namespace szk::test
{
// The cell made current, the keys typed (none: its editor opened, as F2 or
// a click on the current cell does), Return; the cell's text afterwards.
wxString TypeKeysIntoCell(wxGrid* grid, int row, int column, const char* keys);
} // namespace szk::test
