// Blocks the statistical report dialogs share: the depth of the list of
// directions and groups, and a titled box of a start and an end date.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/string.h>

class wxSizer;
class wxSpinCtrl;
class wxWindow;

namespace szk
{
// "Poziom rozwinięcia listy kierunków i grup": a spin of 0 to 100, 0 (the
// totals only) at first, added to the sizer.
wxSpinCtrl* AddDepthBox(wxWindow* parent, wxSizer* sizer);

class TPWybGrupy;

// A framed group chooser taking any element of the groups tree, added to the sizer.
TPWybGrupy* AddGroupBox(wxWindow* parent, wxSizer* sizer);

struct DateRangePickers
{
    SessionDatePicker* start = nullptr;
    SessionDatePicker* end = nullptr;
};

// "Data początkowa" and "Data końcowa" in a box of the title, two rows of
// drop-down pickers showing the century, named "datectrl" and showing today;
// `style` adds wxDP_ALLOWNONE for optional dates (then empty at first).
DateRangePickers AddDateRangeBox(wxWindow* parent, wxSizer* sizer, const wxString& title, long style = 0);
} // namespace szk
