/*
 * A flat toolbar with two buttons, one refreshing the register list of persons and one the
 * subjects. The constructor builds it completely and ignores its last argument.
 */
#include "grades/grid/TOcenyEgzZawodToolbar.h"
#include "core/ProgramIcons.h"
#include "grades/grid/TOcenyToolbar.h"

namespace szk
{
TOcenyEgzZawodToolbar::TOcenyEgzZawodToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT)
{
    CreateTools();
}

void TOcenyEgzZawodToolbar::CreateTools()
{
    // Matches the 22-pixel icons loaded below and is set before the tools are added.
    SetToolBitmapSize(wxSize(22, 22));
    AddTool(GradeToolRefreshPersons, "item", LoadProgramIcon("pics\\size22\\dziennik_odswiez.png", 22),
            wxNullBitmap, wxITEM_NORMAL, "Odśwież listę dziennikową", wxEmptyString);
    AddTool(GradeToolRefreshSubjects, "item", LoadProgramIcon("pics\\size22\\przedmioty_odswiez.png", 22),
            wxNullBitmap, wxITEM_NORMAL, "Odśwież listę przedmiotów", wxEmptyString);
    // Has to follow the AddTool calls, since wxToolBar shows added tools only once realized.
    Realize();
}
} // namespace szk
