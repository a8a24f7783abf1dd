/*
 * Adds a code field to the selection panel and sends what is typed there to the base class's
 * LookUpCode. Setting codeField also switches on the base methods' handling of the field, which
 * they skip while it is null.
 */
#include "controls/IPanelWyboruKod.h"

#include "controls/IKodCtrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
IPanelWyboruKod::IPanelWyboruKod(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : IPanelWyboru(parent, id, pos, size, style)
{
    codeField = new IKodCtrl(this, wxID_ANY);
    codeField->SetCodeHandler([this](const wxString& code) { LookUpCode(code); });
    valueLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(captionButton, 0, wxLEFT | wxRIGHT, 5);
    row->Add(codeField, 0, wxLEFT | wxRIGHT, 5);
    row->Add(valueLabel, 0, wxALL, 5);
    sizer = row;
    SetSizerAndFit(row);
}

void IPanelWyboruKod::EnableChoice(bool enable)
{
    // The base call disables the button and blocks the chooser; the field has to follow
    // separately, since the base does not touch it.
    IPanelWyboru::EnableChoice(enable);
    codeField->Enable(enable);
}
} // namespace szk
