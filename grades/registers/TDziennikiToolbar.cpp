/*
 * Builds the common tools of the register-list windows. The set is not final: TFDzienniki later
 * deletes tools the operator has no right to and adds the special-operations drop-down, then
 * realizes the bar again.
 */
#include "grades/registers/TDziennikiToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
// The style is passed on unchanged, so here a caller's wxTB_TEXT would show the labels.
TDziennikiToolbar::TDziennikiToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxToolBar(parent, id, pos, size, style)
{
    // The bitmap size is set before Realize, which uses it to size the tools.
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(RegisterListsToolView, _(L"Przegląd"), LoadProgramIcon("pics\\viewmag.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przegląd listy"), wxEmptyString);
    AddSeparator();
    AddTool(RegisterListsToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Dodaj listę"), wxEmptyString);
    AddTool(RegisterListsToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Edytuj listę"), wxEmptyString);
    AddTool(RegisterListsToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń listę"), wxEmptyString);
    AddSeparator();
    AddTool(RegisterListsToolPrint, _("Drukuj"), LoadProgramIcon("pics\\fileprint.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _("Drukuj"), wxEmptyString);
    Realize();
}
} // namespace szk
