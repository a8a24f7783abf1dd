// Tools of the new class register: move a person up or down, tick or untick
// every person.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum TDziennikNowyToolId
{
    NewRegisterToolUp = 11,
    NewRegisterToolDown = 12,
    NewRegisterToolCheckAll = 15,
    NewRegisterToolUncheckAll = 16,
};

class TDziennikNowyToolbar : public wxToolBar
{
public:
    // Labels hidden, 32 x 32 bitmaps.
    TDziennikNowyToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
