/*
 * Builds the toolbar for a group's grade lists, with large icons above their captions; the tools
 * carry the ids of the Tool enum, by which the receiver of their events tells them apart.
 */
#include "grades/gradelists/TOcenyListaTB.h"

#include "core/ProgramIcons.h"

namespace szk
{
TOcenyListaTB::TOcenyListaTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxToolBar(parent, id, pos, size, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(Preview, _(L"Przegląd"), LoadProgramIcon("pics\\viewmag.png"), _(L"Przegląd"));
    AddTool(Add, _("Dodaj"), LoadProgramIcon("pics\\add.png"), _(L"Dodaj listę"));
    AddTool(Edit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png"), _(L"Edytuj listę"));
    AddTool(Delete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png"), _(L"Usuń listę"));
    AddSeparator();
    AddTool(Print, _("Drukuj"), LoadProgramIcon("pics\\fileprint.png"), _(L"Drukuj świadectwa"));
    // wxToolBar needs this after the last tool is added.
    Realize();
}
} // namespace szk
