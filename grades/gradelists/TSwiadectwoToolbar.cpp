/*
 * Builds a toolbar with a single help tool, which starts disabled.
 */
#include "grades/gradelists/TSwiadectwoToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
TSwiadectwoToolbar::TSwiadectwoToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size)
    : wxToolBar(parent, id, pos, size, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(22, 22));
    AddTool(Help, _("Pomoc"), LoadProgramIcon("pics\\size22\\help.png", 22), _("Pomoc"));
    Realize();
    // Off from the start, so it can't be clicked before a template is selected.
    EnableTool(Help, false);
}
} // namespace szk
