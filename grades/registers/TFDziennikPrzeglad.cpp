/*
 * Shows one class register in the same panel the editing dialog uses, switched to read-only once
 * at construction. LoadList fills it afterwards.
 */
#include "grades/registers/TFDziennikPrzeglad.h"

#include "grades/registers/TPDziennik.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
// The title, size and style arguments are unnamed and ignored; the window is 550 x 570.
TFDziennikPrzeglad::TFDziennikPrzeglad(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                       const wxSize&, long)
    : wxDialog(parent, id, _("Lista dziennikowa"), pos, wxSize(550, 570), wxDEFAULT_DIALOG_STYLE)
{
    panel = new TPDziennik(this);
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    auto* sizer = new wxFlexGridSizer(2, 1, 0, 0);
    sizer->AddGrowableRow(0);
    sizer->AddGrowableCol(0);
    sizer->Add(panel, 1, wxEXPAND);
    sizer->Add(close, 0, wxALL | wxALIGN_CENTER, 5);
    SetSizer(sizer);
    Layout();
    CentreOnScreen(wxBOTH);
    panel->SetReadOnly();
}

bool TFDziennikPrzeglad::LoadList(long listId)
{
    return panel->LoadList(listId);
}
} // namespace szk
