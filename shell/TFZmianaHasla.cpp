/*
 * Takes a new password typed twice and keeps it once it passes the checks. OnOk runs them in
 * order: equal entries, the password rules, then, if ForbidCurrentPassword was called, a
 * comparison made by the engine. The first failure leaves the dialog open with both entries as
 * typed. The accepted password stays in newPassword for the caller to read after wxID_OK.
 */
#include "shell/TFZmianaHasla.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/PasswordRules.h"
#include "core/TEngineQuery.h"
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
    auto* grid = new wxFlexGridSizer(2, 2, 10, 0);
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Wprowadź hasło")), 0, label, 5);
    passwordField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), wxTE_PASSWORD);
    grid->Add(passwordField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Powtórz hasło")), 0, label, 5);
    repeatField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), wxTE_PASSWORD);
    grid->Add(repeatField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    top->Add(grid, 0, wxTOP, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _(L"OK"));
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    ok->SetDefault();
    SetSizerAndFit(top);
    Centre(wxBOTH);
    // Handled here because the default handling of wxID_OK would close the dialog without
    // comparing the entries.
    Bind(wxEVT_BUTTON, &TFZmianaHasla::OnOk, this, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    SetEscapeId(wxID_CANCEL);
}

// Sets both the operator and the flag; SetOperator alone does not switch the comparison on.
void TFZmianaHasla::ForbidCurrentPassword(long id)
{
    operatorId = id;
    forbidCurrent = true;
}

// The engine compares digests, so the password is sent as its MD5 digest. A failed query counts as
// a refusal, since nothing then shows that the password is new.
bool TFZmianaHasla::IsNotCurrentPassword(const wxString& password)
{
    TEngineQuery query;
    if (!query.Execute(
            FormatCommand("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"%ld\" HASLO=\"%s\" TRYB=\"POROWNAJ\"/>",
                          operatorId, EngineMd5Digest(password))))
        return false;
    // Only an explicit "0" means different; a missing or other value is treated as the current
    // password.
    if (query.GetField("ZGODNE") != "0")
    {
        wxMessageBox(_(L"Podane hasło jest identyczne jak poprzednie. Wprowadź nowe hasło"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}

void TFZmianaHasla::OnOk(wxCommandEvent&)
{
    const wxString password = passwordField->GetValue();
    if (password != repeatField->GetValue())
    {
        wxMessageBox(_(L"Hasła niezgodne"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    if (!CheckPasswordRules(password))
        return;
    if (forbidCurrent && !IsNotCurrentPassword(password))
        return;
    // Stored after the last check, so a refused entry never replaces the value GetNewPassword
    // returns.
    newPassword = password;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
