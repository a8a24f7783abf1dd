/*
 * Lays out a flat toolbar with an add and a delete tool; it binds no handler, so a click travels
 * on to the windows above it.
 */
#include "reports/statistics/TIlosciWgNaborowTB.h"

#include "core/ProgramIcons.h"

#include <wx/intl.h>

namespace szk
{
TIlosciWgNaborowTB::TIlosciWgNaborowTB(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(IlosciWgNaborowToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Dodaj nabór dla porównania"), wxEmptyString);
    AddTool(IlosciWgNaborowToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń nabór dla porównania"), wxEmptyString);
    // Tools added with AddTool do not appear until Realize, so it comes last.
    Realize();
}
} // namespace szk
