// Toolbar of the person checklist: tick (15) or untick (16) every row.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum ZaznaczToolId
{
    ZaznaczToolRefresh = 13,
    ZaznaczToolCheckAll = 15,
    ZaznaczToolUncheckAll = 16,
};

class TZaznaczToolbar : public wxToolBar
{
public:
    // Always flat, 32 x 32 bitmaps.
    TZaznaczToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
