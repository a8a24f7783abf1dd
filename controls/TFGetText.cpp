/*
 * Asks for a line of text in a modal dialog made for a single question. AskForText creates the
 * dialog, replaces the label, title and default where given, runs it, copies the field out on OK
 * and then destroys it.
 */
#include "controls/TFGetText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFGetText::TFGetText(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_(L"Wprowadź dane")) : title, pos, size, style)
{
    label = new wxStaticText(this, wxID_ANY, _("Opis"));
    textField = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    textField->SetMinSize(wxSize(300, -1));
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    // Without this handler wxDialog would run its own OK handling, with validation and data
    // transfer; here OK just ends the modal loop.
    ok->Bind(wxEVT_BUTTON, &TFGetText::OnOk, this);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(label, 0, wxALL, 10);
    column->Add(textField, 0, wxALL, 5);
    column->Add(line, 0, wxALL | wxEXPAND, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre();
}

void TFGetText::OnOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

bool AskForText(wxString& result, const wxString& label, const wxString& title, const wxString& defaultText,
                wxWindow* parent)
{
    result.clear();
    auto* dialog = new TFGetText(parent, wxID_ANY, wxEmptyString);
    dialog->GetLabelCtrl()->SetLabel(label);
    if (!title.empty())
        dialog->SetTitle(title);
    if (!defaultText.empty())
        dialog->GetTextField()->SetValue(defaultText);
    // The constructor fitted the window to the short label "Opis"; the label set above may be
    // longer, so the size is worked out again.
    dialog->Fit();
    const bool ok = dialog->ShowModal() == wxID_OK;
    if (ok)
        result = dialog->GetTextField()->GetValue();
    // The field belongs to the dialog, so its text is copied into result before this call.
    dialog->Destroy();
    return ok;
}
} // namespace szk
