// Toolbar of the operators' cash desks: the state of the chosen desk.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum ListaKasOperToolId
{
    ListaKasOperToolPreview = 100,
};

class TListaKasOperToolbar : public wxToolBar
{
public:
    // Always flat, 32 x 32 bitmaps.
    TListaKasOperToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
