/*
 * Builds a flat toolbar of four tools, the preview set apart by a separator, and only raises their
 * ids; TFListaKas binds the actions.
 */
#include "finance/desks/TListaKasToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TListaKasToolbar::TListaKasToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    // Set before the tools are added, and equal to the size asked of LoadProgramIcon, so change
    // both together.
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(ListaKasToolPreview, _(L"Przegląd"), LoadProgramIcon("pics\\viewmag.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przegląd listy"), wxEmptyString);
    AddSeparator();
    AddTool(ListaKasToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _("Dodaj element"), wxEmptyString);
    AddTool(ListaKasToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Edytuj pozycję"), wxEmptyString);
    AddTool(ListaKasToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń pozycję"), wxEmptyString);
    // Tools added after this call would need another Realize to appear.
    Realize();
}
} // namespace szk
