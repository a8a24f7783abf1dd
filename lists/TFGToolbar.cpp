/*
 * Builds a toolbar of two plain buttons and leaves their events, told apart by tool id, to
 * handlers elsewhere.
 */
#include "lists/TFGToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TFGToolbar::TFGToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style)
{
    // Set before the tools are added, to match the size of 32 asked of both icons.
    SetToolBitmapSize(wxSize(32, 32));
    const wxString check = _("Zaznacz wszystkie pozycje");
    const wxString uncheck = _("Odznacz wszystkie pozycje");
    AddTool(FGToolCheckAll, check, LoadProgramIcon("pics\\select_all.png", 32), wxNullBitmap, wxITEM_NORMAL,
            check, wxEmptyString);
    AddTool(FGToolUncheckAll, uncheck, LoadProgramIcon("pics\\deselect_all.png", 32), wxNullBitmap,
            wxITEM_NORMAL, uncheck, wxEmptyString);
    // Has to follow the last AddTool, or the new tools would not appear.
    Realize();
}
} // namespace szk
