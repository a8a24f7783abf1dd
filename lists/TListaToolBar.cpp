#include "lists/TListaToolBar.h"

namespace szk
{
TListaToolBar::TListaToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : TListaToolBarBase(parent, id, pos, size, style)
{
    const wxString* none = nullptr;
    // The print tool shows only when asked for.
    for (int tool : {ListToolAdd, ListToolEdit, ListToolDelete})
        SetStandardToolShown(true, tool, none);
}
} // namespace szk
