/*
 * Asks for the name and password of the first administrator when a new database is about to be
 * created. The caller describes the database with SetDatabase, may suggest a name, shows the
 * dialog modally and reads the entries after wxID_OK. OnOk lets the dialog close with that code
 * only when CheckEntries returns no reason against the entries.
 */
#include "shell/TFFirstAdmin.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFFirstAdmin::TFFirstAdmin(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Nowa baza danych"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    info = new wxStaticText(this, wxID_ANY, wxString());
    top->Add(info, 0, wxALL, 10);

    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Nazwa użytkownika")), 0, label, 5);
    userField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1));
    grid->Add(userField, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Hasło")), 0, label, 5);
    passwordField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PASSWORD);
    grid->Add(passwordField, 0, wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Powtórz hasło")), 0, label, 5);
    repeatField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), wxTE_PASSWORD);
    grid->Add(repeatField, 0, wxALIGN_CENTER_VERTICAL, 0);
    top->Add(grid, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _(L"OK"));
    buttons->Add(ok, 0, wxALL, 10);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    ok->SetDefault();
    // The sizer is not attached yet, so this call only sets the text; SetSizerAndFit then measures
    // the dialog with the label already filled.
    SetDatabase(wxString());
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFFirstAdmin::OnOk, this, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    SetEscapeId(wxID_CANCEL);
}

void TFFirstAdmin::SetDatabase(const wxString& description)
{
    info->SetLabel(wxString::Format(_(L"Baza danych \"%s\" nie istnieje i zostanie utworzona.\n"
                                      L"Podaj nazwę i hasło pierwszego administratora."),
                                    description));
    // A longer description widens the label, so the dialog is fitted again once it has its sizer.
    if (GetSizer())
        GetSizer()->Fit(this);
}

void TFFirstAdmin::SetUserName(const wxString& name)
{
    userField->SetValue(name);
}

wxString TFFirstAdmin::GetUserName() const
{
    // Outer blanks are dropped here as in CheckEntries, so a name that passed the check cannot
    // come back empty. The password is returned exactly as typed.
    return userField->GetValue().Strip(wxString::both);
}

wxString TFFirstAdmin::GetPassword() const
{
    return passwordField->GetValue();
}

wxString TFFirstAdmin::CheckEntries(const wxString& name, const wxString& password, const wxString& repeated)
{
    // The first failed check decides the message: a name of blanks only is reported before an
    // empty password, and that before a mismatch. Being static, the check needs no dialog.
    if (name.Strip(wxString::both).empty())
        return _(L"Podaj nazwę użytkownika");
    if (password.empty())
        return _(L"Podaj hasło");
    if (password != repeated)
        return _(L"Hasła nie są zgodne");
    return wxString();
}

void TFFirstAdmin::OnOk(wxCommandEvent&)
{
    const wxString reason =
        CheckEntries(userField->GetValue(), passwordField->GetValue(), repeatField->GetValue());
    if (!reason.empty())
    {
        wxMessageBox(reason, _(L"Błąd"), wxOK | wxICON_WARNING, this);
        // Returning without EndModal keeps the dialog open with its entries, ready to be
        // corrected.
        return;
    }
    EndModal(wxID_OK);
}
} // namespace szk
