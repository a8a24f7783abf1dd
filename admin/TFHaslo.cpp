/*
 * Asks for an operator's password again and lets the engine judge it. Confirm builds the dialog,
 * gives it the operator's id and turns the modal result into true or false. OnOk sends the digest
 * of the typed text and reads two answer fields: one for a match, one for the end of the permitted
 * attempts. The id has to be set before the dialog is shown, because the query is built from it.
 */
#include "admin/TFHaslo.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFHaslo::TFHaslo(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Replaces whatever title the caller passed.
    SetTitle(_(L"Sprawdzenie hasła"));
    auto* grid = new wxFlexGridSizer(3, 1, 10, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Wprowadź własne hasło")), 0,
              wxLEFT | wxTOP | wxALIGN_CENTER_VERTICAL, 10);
    passwordField =
        new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    // The width is fixed at 300 as a minimum, while -1 leaves the height to the control.
    passwordField->SetMinSize(wxSize(300, -1));
    grid->Add(passwordField, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, _(L"Ok"));
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    ok->SetDefault();
    SetSizerAndFit(grid);
    Centre(wxBOTH);
    passwordField->SetFocus();
    // The handler does not skip the event, so wxDialog's own closing on wxID_OK does not run and a
    // wrong password can keep the dialog open.
    Bind(wxEVT_BUTTON, &TFHaslo::OnOk, this, wxID_OK);
    SetEscapeId(wxID_CANCEL);
}

bool TFHaslo::Confirm(long operatorId)
{
    TFHaslo dialog(nullptr, wxID_ANY);
    dialog.SetOperatorId(operatorId);
    return dialog.ShowModal() == wxID_OK;
}

void TFHaslo::OnOk(wxCommandEvent&)
{
    // A wrong password is refused and the dialog stays; past the limit of
    // wrong passwords the engine has ended the session and the program ends.
    TEngineQuery query;
    // A failed query is neither a match nor a wrong password: the dialog stays open and the
    // operator can press Ok again.
    if (!query.Execute(
            FormatCommand("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"%ld\" HASLO=\"%s\" TRYB=\"POROWNAJ\"/>",
                          operatorId, EngineMd5Digest(passwordField->GetValue()))))
        return;
    if (query.GetField("ZGODNE") == "1")
    {
        EndDialogWith(*this, wxID_OK);
        return;
    }
    if (query.GetField("KONIEC") != "1")
    {
        wxMessageBox(_(L"Niepoprawne hasło"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return;
    }
    wxMessageBox(
        _(L"Ilość prób podania hasła operatora przekrocza dopuszczalną ilość\nProgram zostanie zamknięty"),
        _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, this);
    // Ending with wxID_CANCEL makes Confirm return false, so the caller's operation does not go
    // ahead while the program closes.
    EndDialogWith(*this, wxID_CANCEL);
    // The forced close does not let the main window veto it.
    if (wxWindow* main = wxTheApp->GetTopWindow())
        main->Close(true);
}
} // namespace szk
