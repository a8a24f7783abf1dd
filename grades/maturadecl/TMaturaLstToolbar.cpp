/*
 * Builds the four-button toolbar for editing a subject list. It handles no clicks itself: each
 * tool only carries its id, and the event goes up to the parent window, which has to bind that id.
 */
#include "grades/maturadecl/TMaturaLstToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void AddPictureTool(wxToolBar* bar, int id, const wxString& label, const wxString& icon, const wxString& tip)
{
    bar->AddTool(id, label, LoadProgramIcon(icon, 32), wxNullBitmap, wxITEM_NORMAL, tip, wxEmptyString);
}
} // namespace SZK_LOCAL
} // namespace

TMaturaLstToolbar::TMaturaLstToolbar(wxWindow* parent, wxWindowID id)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL)
{
    // The size matches the 32-pixel icons loaded by AddPictureTool and is set before the tools are
    // added.
    SetToolBitmapSize(wxSize(32, 32));
    SZK_LOCAL::AddPictureTool(this, MaturaListToolAdd, _("Dodaj"), "pics\\add.png", _("Dodaj element"));
    SZK_LOCAL::AddPictureTool(this, MaturaListToolDelete, _(L"Usuń"), "pics\\delete.png", _(L"Usuń element"));
    AddSeparator();
    SZK_LOCAL::AddPictureTool(this, MaturaListToolUp, _(L"W górę"), "pics\\up.png",
                              _(L"Przesuń element w górę"));
    SZK_LOCAL::AddPictureTool(this, MaturaListToolDown, _(L"W dół"), "pics\\down.png",
                              _(L"Przesuń element w dół"));
    // Tools added to a wxToolBar need Realize afterwards to appear.
    Realize();
}
} // namespace szk
