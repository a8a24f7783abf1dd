/*
 * Builds a flat toolbar with two buttons, one to tick and one to untick everybody. It only creates
 * the tools; their clicks are left to whoever binds the ids.
 */
#include "lists/TZaznaczToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TZaznaczToolbar::TZaznaczToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
    // Each text is translated once and serves as both label and tooltip.
    const wxString check = _("Zaznacz wszystkich");
    const wxString uncheck = _("Odznacz wszystkich");
    AddTool(ZaznaczToolCheckAll, check, LoadProgramIcon("pics\\select_all.png", 32), wxNullBitmap,
            wxITEM_NORMAL, check, wxEmptyString);
    AddTool(ZaznaczToolUncheckAll, uncheck, LoadProgramIcon("pics\\deselect_all.png", 32), wxNullBitmap,
            wxITEM_NORMAL, uncheck, wxEmptyString);
    // Lays out the tools, so it has to follow the last AddTool.
    Realize();
}
} // namespace szk
