/*
 * Builds a flat toolbar of four buttons and a separator, whose clicks reach the owner as wxWidgets
 * tool events carrying the PlanKontToolId values.
 */
#include "finance/desks/TPlanKontToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TPlanKontToolbar::TPlanKontToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    // Set before the first AddTool, and equal to the size asked of LoadProgramIcon below.
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(PlanKontToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _("Dodaj element"), wxEmptyString);
    AddTool(PlanKontToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Edytuj pozycję"), wxEmptyString);
    AddTool(PlanKontToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń pozycję"), wxEmptyString);
    AddSeparator();
    AddTool(PlanKontToolSchemes, _(L"Przegląd"), LoadProgramIcon("pics\\schemat.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Schemat księgowy"), wxEmptyString);
    // Must follow the last AddTool: wxToolBar shows added tools once it is realized.
    Realize();
}
} // namespace szk
