/*
 * Builds the tool row of the register-editing dialog. The bar only sends tool ids;
 * TFDziennik::OnTool turns them into actions, and the dialog may take the refresh tool away again
 * after construction.
 */
#include "grades/registers/TDziennikToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
// wxTB_FLAT is added first and wxTB_TEXT removed last, so whatever style the caller passes, the
// bar is flat and shows no labels.
TDziennikToolbar::TDziennikToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, (style | wxTB_FLAT) & ~wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(RegisterToolUp, _(L"Do góry"), LoadProgramIcon("pics\\up.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _(L"Przesuń osobę w górę"), wxEmptyString);
    AddTool(RegisterToolDown, _(L"W dół"), LoadProgramIcon("pics\\down.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _(L"Przesuń osobę w dół"), wxEmptyString);
    AddSeparator();
    AddTool(RegisterToolAdd, _(L"Dodaj skreśloną osobę"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Dodaj skreśloną osobę"), wxEmptyString);
    AddTool(RegisterToolStrikeOff, _(L"Usuń skreśloną osobę"), LoadProgramIcon("pics\\delete.png", 32),
            wxNullBitmap, wxITEM_NORMAL, _(L"Usuń skreśloną osobę"), wxEmptyString);
    AddSeparator();
    AddTool(RegisterToolRefresh, _(L"Odśwież listę"), LoadProgramIcon("pics\\reload.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Odśwież listę"), wxEmptyString);
    // Realize comes after the last AddTool, because wxWidgets lays out only the tools added before
    // it.
    Realize();
}
} // namespace szk
