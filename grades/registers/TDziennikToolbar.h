// Tools of the class-register dialog: move a person up or down, add a
// person, strike off or remove one, bring the list in line with the group.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum TDziennikToolId
{
    RegisterToolAdd = 1,
    RegisterToolStrikeOff = 3,
    RegisterToolUp = 11,
    RegisterToolDown = 12,
    RegisterToolRefresh = 13,
};

class TDziennikToolbar : public wxToolBar
{
public:
    // Always flat, labels hidden, 32 x 32 bitmaps.
    TDziennikToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
