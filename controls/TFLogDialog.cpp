/*
 * Shows one text read-only; the text control is the sole store, so GetText returns what SetText
 * put there.
 */
#include "controls/TFLogDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFLogDialog::TFLogDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Log")) : title, pos, size, style)
{
    // wxHSCROLL also turns off word wrap, so long lines keep their shape and columns stay aligned
    // in the fixed-pitch font.
    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    text->SetMinSize(wxSize(500, 300));
    text->SetFont(wxFontInfo(8).Family(wxFONTFAMILY_MODERN));
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(text, 1, wxEXPAND);
    // The wxID_CANCEL id lets wxDialog close on this button and on Escape without a handler here.
    grid->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    SetSizerAndFit(grid);
    Centre();
}

void TFLogDialog::SetText(const wxString& value)
{
    text->SetValue(value);
}

wxString TFLogDialog::GetText() const
{
    return text->GetValue();
}
} // namespace szk
