/*
 * Builds a dialog of three captioned boxes above a button row and leaves the deciding steps to the
 * derived class. The constructor makes the controls without data, so a derived class can fill
 * fixedLabel and kindList only once this constructor has run. A press of the first button goes
 * through OnChoose to ChoosePerson; OK goes through OnOk to Save, whose result decides whether the
 * dialog ends.
 */
#include "lists/PersonLinkDialog.h"

#include "controls/wxComboBoxId.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxSizer* Group(wxWindow* parent, const wxString& caption)
{
    return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, caption), wxHORIZONTAL);
}
} // namespace SZK_LOCAL
} // namespace

PersonLinkDialog::PersonLinkDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxString& fixedCaption, const wxString& chosenCaption,
                                   const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    Bind(wxEVT_BUTTON, &PersonLinkDialog::OnChoose, this, ChooseId);
    // Takes the place of wxDialog's own OK handling, which would close the dialog without asking
    // Save; Cancel keeps that standard handling.
    Bind(wxEVT_BUTTON, &PersonLinkDialog::OnOk, this, wxID_OK);
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    wxSizer* fixed = SZK_LOCAL::Group(this, fixedCaption);
    // The 44 underscores hold a width for the name, as the fit at the end measures this text.
    fixedLabel = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    fixed->Add(fixedLabel, 0, wxALL, 10);
    sizer->Add(fixed, 0, wxEXPAND | wxALL, 5);

    wxSizer* chosen = SZK_LOCAL::Group(this, chosenCaption);
    chosen->Add(new wxButton(this, ChooseId, _(L"Wybór")), 0, wxALIGN_CENTER_VERTICAL);
    chosenField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    chosenField->SetMinSize(wxSize(250, -1));
    chosen->Add(chosenField, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(chosen, 0, wxEXPAND | wxALL, 5);

    wxSizer* kind = SZK_LOCAL::Group(this, _(L"Rodzaj"));
    kindList = new wxComboBoxId(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    kindList->SetMinSize(wxSize(250, -1));
    kind->Add(kindList, 1);
    sizer->Add(kind, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    // Fits only after every box is in, as the size comes from their contents; centring follows
    // because it needs the final size.
    SetSizerAndFit(sizer);
    Centre();
}

void PersonLinkDialog::ShowError(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

void PersonLinkDialog::OnChoose(wxCommandEvent&)
{
    ChoosePerson();
}

void PersonLinkDialog::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
