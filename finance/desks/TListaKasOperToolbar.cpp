/*
 * Builds a flat toolbar with a single tool and leaves its action to the owner, which binds the
 * tool id; Realize comes last to lay out the tool.
 */
#include "finance/desks/TListaKasOperToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TListaKasOperToolbar::TListaKasOperToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(ListaKasOperToolPreview, _(L"Przegląd"), LoadProgramIcon("pics\\viewmag.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przegląd listy"), wxEmptyString);
    Realize();
}
} // namespace szk
