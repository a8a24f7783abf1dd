// Toolbar of the checkable parameter lists: tick (15) or untick (16) rows.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum CheckListaToolId
{
    CheckListaToolCheckAll = 15,
    CheckListaToolUncheckAll = 16,
};

class TPCheckListaTb : public wxToolBar
{
public:
    // 22 x 22 bitmaps, the style as given.
    TPCheckListaTb(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
