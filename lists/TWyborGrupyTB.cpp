/*
 * Builds a two-button toolbar whose texts can be replaced later. The constructor sets default
 * texts through the same method that owners call to change them.
 */
#include "lists/TWyborGrupyTB.h"

#include "core/ProgramIcons.h"

namespace szk
{
TWyborGrupyTB::TWyborGrupyTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(22, 22));
    SetTools(_(L"Odśwież drzewo kierunków i grup"), _(L"Ukryj grupy bez uczniów"));
}

void TWyborGrupyTB::SetTools(const wxString& reloadText, const wxString& countsText)
{
    // Without this a second call would append another pair of buttons.
    ClearTools();
    AddTool(WyborGrupyToolReload, reloadText, LoadProgramIcon("pics\\reload22.png", 22), wxNullBitmap,
            wxITEM_NORMAL, reloadText, wxEmptyString);
    // The check tool is made anew and starts unchecked, so a caller changing the texts loses its
    // earlier state.
    AddTool(WyborGrupyToolCounts, countsText, LoadProgramIcon("pics\\size22\\Funnel.png", 22), wxNullBitmap,
            wxITEM_CHECK, countsText, wxEmptyString);
    Realize();
}
} // namespace szk
