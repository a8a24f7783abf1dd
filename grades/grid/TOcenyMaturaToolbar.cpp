/*
 * Builds a flat toolbar of two 22-pixel tools whose ids come from the enum shared with the larger
 * grade toolbar; the constructor ignores the style it is given, and Realize has to follow the last
 * added tool.
 */
#include "grades/grid/TOcenyMaturaToolbar.h"
#include "core/ProgramIcons.h"
#include "grades/grid/TOcenyToolbar.h"

namespace szk
{
TOcenyMaturaToolbar::TOcenyMaturaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long)
    : wxToolBar(parent, id, pos, size, wxTB_FLAT)
{
    CreateTools();
}

void TOcenyMaturaToolbar::CreateTools()
{
    SetToolBitmapSize(wxSize(22, 22));
    AddTool(GradeToolRefreshPersons, "item", LoadProgramIcon("pics\\size22\\dziennik_odswiez.png", 22),
            wxNullBitmap, wxITEM_NORMAL, "Odśwież listę dziennikową", wxEmptyString);
    AddTool(GradeToolAdditionalData, "Dodatkowe dane", LoadProgramIcon("pics\\size22\\write.png", 22),
            wxNullBitmap, wxITEM_NORMAL, "Dodatkowe dane", wxEmptyString);
    Realize();
}
} // namespace szk
