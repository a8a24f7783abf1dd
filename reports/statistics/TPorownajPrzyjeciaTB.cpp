/*
 * Builds a flat toolbar of three 32-pixel buttons whose command ids are the PorownajTool values;
 * it handles no event itself, so a click goes to whichever window binds those ids.
 */
#include "reports/statistics/TPorownajPrzyjeciaTB.h"

#include "core/ProgramIcons.h"

#include <wx/intl.h>

namespace szk
{
TPorownajPrzyjeciaTB::TPorownajPrzyjeciaTB(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
    AddTool(PorownajToolAdd, _("Dodaj"), LoadProgramIcon("pics\\add.png", 32), wxNullBitmap, wxITEM_NORMAL,
            _(L"Dodaj okres dla porównania"), wxEmptyString);
    AddTool(PorownajToolEdit, _("Edytuj"), LoadProgramIcon("pics\\edit1.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Edytuj okres dla porównania"), wxEmptyString);
    AddTool(PorownajToolDelete, _(L"Usuń"), LoadProgramIcon("pics\\delete.png", 32), wxNullBitmap,
            wxITEM_NORMAL, _(L"Usuń okres dla porównania"), wxEmptyString);
    // Lays out the tools added so far, so a new button belongs above this call.
    Realize();
}
} // namespace szk
