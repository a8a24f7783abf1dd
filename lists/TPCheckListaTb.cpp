/*
 * Builds a two-button toolbar whose clicks travel up to the parent panel, where TPCheckLista's
 * event table handles them.
 */
#include "lists/TPCheckListaTb.h"

#include "core/ProgramIcons.h"

namespace szk
{
TPCheckListaTb::TPCheckListaTb(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxToolBar(parent, id, pos, size, style)
{
    // Set before the tools are added, and equal to the size the icons are loaded in.
    SetToolBitmapSize(wxSize(22, 22));
    const wxString check = _("Zaznacz wszystkie pozycje");
    const wxString uncheck = _("Odznacz wszystkie pozycje");
    AddTool(CheckListaToolCheckAll, check, LoadProgramIcon("pics\\size22\\select_all.png", 22), wxNullBitmap,
            wxITEM_NORMAL, check, wxEmptyString);
    AddTool(CheckListaToolUncheckAll, uncheck, LoadProgramIcon("pics\\size22\\edit_cancel.png", 22),
            wxNullBitmap, wxITEM_NORMAL, uncheck, wxEmptyString);
    // Added tools need this call to be laid out.
    Realize();
}
} // namespace szk
