#include "shell/TFZmianaHasla.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFZmianaHasla::TFZmianaHasla(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana hasła"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 5, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Wprowadź haslo")), 0, label, 5);
    passwordField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PASSWORD);
    grid->Add(passwordField, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Powtórz haslo")), 0, label, 5);
    repeatField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PASSWORD);
    grid->Add(repeatField, 0, wxALIGN_CENTER_VERTICAL, 0);
    top->Add(grid, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _(L"OK"));
    buttons->Add(ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    ok->SetDefault();
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFZmianaHasla::OnOk, this, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    SetEscapeId(wxID_CANCEL);
}

wxString TFZmianaHasla::GetNewPassword() const
{
    return passwordField->GetValue();
}

void TFZmianaHasla::OnOk(wxCommandEvent&)
{
    if (passwordField->GetValue().empty())
    {
        wxMessageBox(_(L"Hasło nie może być puste"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (passwordField->GetValue() != repeatField->GetValue())
    {
        wxMessageBox(_(L"Wprowadzone hasła nie są zgodne"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    EndModal(wxID_OK);
}
} // namespace szk
