/*
 * Builds the tool row of the new-register dialog, which binds a handler to each tool id of this
 * bar. The bar does no work of its own: a click only sends the id.
 */
#include "grades/registers/TDziennikNowyToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
// The wxTB_TEXT bit is cleared from the caller's style, so labels stay hidden even when asked for;
// the other style bits pass through.
TDziennikNowyToolbar::TDziennikNowyToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style & ~wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(NewRegisterToolUp, _(L"Do góry"), LoadProgramIcon("pics\\up.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przesuń osobę do góry"), wxEmptyString);
    AddTool(NewRegisterToolDown, _(L"Do dołu"), LoadProgramIcon("pics\\down.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Przesuń osobę w dół"), wxEmptyString);
    AddSeparator();
    AddTool(NewRegisterToolCheckAll, _("Zaznacz wszystkich"), LoadProgramIcon("pics\\select_all.png", 32),
            wxNullBitmap, wxITEM_NORMAL, _("Zaznacz wszystkich"), wxEmptyString);
    AddTool(NewRegisterToolUncheckAll, _("Odznacz wszystkich"), LoadProgramIcon("pics\\deselect_all.png", 32),
            wxNullBitmap, wxITEM_NORMAL, _("Odznacz wszystkich"), wxEmptyString);
    Realize();
}
} // namespace szk
