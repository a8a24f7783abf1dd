/*
 * Fills a toolbar with 32 by 32 picture tools whose ids come from SubjectListTool. The constructor
 * puts up the full set; an opener can then swap it for the single preview tool or take off the
 * tools that act on the whole list. Each of these steps ends with Realize, which wxToolBar needs
 * before changed tools are laid out.
 */
#include "grades/subjectlists/TPrzedmLstToolbar.h"

#include "core/ProgramIcons.h"
#include "core/SubjectListKinds.h"
#include "core/TRights.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The null bitmap leaves the greyed picture to wxWidgets, and the tip serves as short help only,
// with no status bar text.
void AddPictureTool(wxToolBar* bar, int id, const wxString& label, const wxString& icon, const wxString& tip)
{
    bar->AddTool(id, label, LoadProgramIcon(icon, 32), wxNullBitmap, wxITEM_NORMAL, tip, wxEmptyString);
}
} // namespace SZK_LOCAL
} // namespace

TPrzedmLstToolbar::TPrzedmLstToolbar(wxWindow* parent, wxWindowID id)
    : TMeasuredToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_HORIZONTAL)
{
    // Set before the tools are added and realized, and equal to the size at which AddPictureTool
    // loads its icons.
    SetToolBitmapSize(wxSize(32, 32));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolSettings, _("Ustawienia"), "pics\\ustawienia_listy.png",
                              _(L"Ustawienia całej listy przedmiotów"));
    AddSeparator();
    // Without the right no tool with this id exists at all, so HasTool(SubjectListToolAdd) is
    // false, as opposed to a tool that is merely disabled.
    if (OperatorMayUse(RightSubjectOutsideCurriculum))
        SZK_LOCAL::AddPictureTool(this, SubjectListToolAdd, _("Dodaj"), "pics\\add.png", _("Dodaj element"));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolEdit, _("Edytuj"), "pics\\edit1.png", _("Edytuj element"));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolDelete, _(L"Usuń"), "pics\\delete.png",
                              _(L"Usuń element"));
    AddSeparator();
    SZK_LOCAL::AddPictureTool(this, SubjectListToolUp, _(L"W górę"), "pics\\up.png",
                              _(L"Przesuń element w górę"));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolDown, _(L"W dół"), "pics\\down.png",
                              _(L"Przesuń element w dół"));
    AddSeparator();
    SZK_LOCAL::AddPictureTool(this, SubjectListToolCopy, _("Skopiuj"), "pics\\kopiuj.png",
                              _("Skopiuj do innej grupy"));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolImport, _("Importuj z planu nauczania"),
                              "pics\\download.png", _("Importuj z planu nauczania"));
    SZK_LOCAL::AddPictureTool(this, SubjectListToolErase, _("Skasuj"), "pics\\kosz.png",
                              _(L"Skasuj całą listę"));
    Realize();
}

void TPrzedmLstToolbar::ShowPreviewOnly()
{
    // Clears the separators too. The preview tool is not part of the constructor's set, so
    // afterwards it is the one id HasTool finds.
    ClearTools();
    SZK_LOCAL::AddPictureTool(this, SubjectListToolPreview, _(L"Podgląd danych"), "pics\\viewmag.png",
                              _(L"Podgląd danych"));
    Realize();
}

void TPrzedmLstToolbar::RemoveListTools()
{
    // Deleting by id works wherever the tools stand, so the optional add tool, which shifts
    // positions, does not matter here.
    DeleteTool(SubjectListToolCopy);
    DeleteTool(SubjectListToolImport);
    DeleteTool(SubjectListToolErase);
    Realize();
}
} // namespace szk
