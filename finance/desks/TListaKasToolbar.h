// Toolbar of the additional cash desks: the state of the chosen desk, and
// adding, editing and deleting desks.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum ListaKasToolId
{
    ListaKasToolAdd = 1,
    ListaKasToolEdit = 2,
    ListaKasToolDelete = 3,
    ListaKasToolPreview = 17,
};

class TListaKasToolbar : public wxToolBar
{
public:
    // Always flat, 32 x 32 bitmaps.
    TListaKasToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
