// Toolbar of a check list: tick (15) or untick (16) every row. The window
// that carries it binds the two tool ids.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum FGToolId
{
    FGToolCheckAll = 15,
    FGToolUncheckAll = 16,
};

class TFGToolbar : public wxToolBar
{
public:
    // 32 x 32 bitmaps.
    TFGToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
