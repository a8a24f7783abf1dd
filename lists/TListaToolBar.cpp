#include "lists/TListaToolBar.h"

namespace szk
{
TListaToolBar::TListaToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : TListaToolBarBase(parent, id, pos, size, style)
{
    const wxString* none = nullptr;
    for (int tool : {ListToolAdd, ListToolEdit, ListToolDelete, ListToolPrint})
        SetStandardToolShown(true, tool, none);
    // The print tool shows only when asked for.
    SetStandardToolShown(false, ListToolPrint, none);
}
} // namespace szk
