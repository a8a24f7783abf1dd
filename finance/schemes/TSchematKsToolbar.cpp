/*
 * Builds the toolbar for a scheme's positions: add, edit and delete, then a separator and the two
 * moves. It handles no clicks itself; the owner binds to the SchematKsToolId values.
 */
#include "finance/schemes/TSchematKsToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TSchematKsToolbar::TSchematKsToolbar(wxWindow* parent, wxWindowID id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT)
{
    // Set before the tools are added, to match the 32-pixel icons loaded below.
    SetToolBitmapSize(wxSize(32, 32));
    SetMinSize(wxSize(-1, 40));
    AddTool(SchematKsToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _("Dodaj element"), wxEmptyString);
    AddTool(SchematKsToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _("Edytuj element"), wxEmptyString);
    AddTool(SchematKsToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń element"), wxEmptyString);
    AddSeparator();
    AddTool(SchematKsToolUp, _(L"W górę"), LoadProgramIcon("pics\\up.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _(L"Przesuń element w górę"), wxEmptyString);
    AddTool(SchematKsToolDown, _(L"W dół"), LoadProgramIcon("pics\\down.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przesuń element w dół"), wxEmptyString);
    // wxToolBar needs this call after its tools are added, or they do not appear.
    Realize();
}
} // namespace szk
