/*
 * Puts a TPListaKont panel above one wxID_OK button and passes on the panel's choice; the panel is
 * a child window, so read the result before the dialog is destroyed.
 */
#include "finance/desks/TFKontoWybor.h"

#include "finance/desks/TPListaKont.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
TFKontoWybor::TFKontoWybor(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Wybór konta"))
{
    panel = new TPListaKont(this, 1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
    sizer->Add(new wxButton(this, wxID_OK, _(L"Wybór")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}

long TFKontoWybor::GetSelectedAccount() const
{
    return panel->GetChosenAccount();
}
} // namespace szk
