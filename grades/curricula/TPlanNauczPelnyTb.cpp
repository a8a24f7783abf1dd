/*
 * Offers a single import command as a tool with the id ToolImport; Realize has to follow AddTool
 * for the tool to appear.
 */
#include "grades/curricula/TPlanNauczPelnyTb.h"

#include "core/ProgramIcons.h"

namespace szk
{
TPlanNauczPelnyTb::TPlanNauczPelnyTb(wxWindow* parent, wxWindowID winid)
    : wxToolBar(parent, winid, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL)
{
    SetToolBitmapSize(wxSize(32, 32));
    const wxString text = _(L"Importuj z innego planu nauczania");
    AddTool(ToolImport, text, LoadProgramIcon("pics\\download.png"), text);
    Realize();
}
} // namespace szk
