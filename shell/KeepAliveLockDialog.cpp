#include "shell/KeepAliveLockDialog.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
int KeepAliveLockDialogAttemptLimit()
{
    const long limit = SystemOptions.GetFieldLongOrZero(wxT("BezpIloscBlednychLogowan"));
    return limit > 0 ? static_cast<int>(limit) : 3;
}

KeepAliveLockDialog::KeepAliveLockDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Blokada dostępu"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    reasonText = new wxStaticText(this, wxID_ANY, wxString());
    column->Add(reasonText, 0, wxALL | wxEXPAND, 10);
    column->Add(new wxStaticText(this, wxID_ANY, _(L"Hasło operatora:")), 0, wxLEFT | wxRIGHT, 10);
    passwordField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(240, -1),
                                   wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    column->Add(passwordField, 0, wxALL | wxEXPAND, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Koniec pracy programu")), 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 5);
    SetSizerAndFit(column);
    Centre();
    SetReason(1);

    Bind(wxEVT_BUTTON, &KeepAliveLockDialog::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &KeepAliveLockDialog::OnEndWork, this, wxID_CANCEL);
    passwordField->Bind(wxEVT_TEXT_ENTER, &KeepAliveLockDialog::OnOk, this);
    // The password is typed at once, whichever window had the focus before.
    Bind(wxEVT_INIT_DIALOG,
         [this](wxInitDialogEvent& event)
         {
             event.Skip();
             passwordField->SetFocus();
         });
    Bind(wxEVT_SHOW,
         [this](wxShowEvent& event)
         {
             event.Skip();
             if (event.IsShown())
                 CallAfter([this] { passwordField->SetFocus(); });
         });
    passwordField->SetFocus();
    SetEscapeId(wxID_NONE);
}

void KeepAliveLockDialog::SetReason(int value)
{
    reason = value;
    reasonText->SetLabel(reason == 2
                             ? _(L"Przekroczony dopuszczalny czas trwania sesji.\nPodaj hasło operatora.")
                             : _(L"Przekroczony dopuszczalny czas bezczynności.\nPodaj hasło operatora."));
    Fit();
}

bool KeepAliveLockDialog::TryPassword(const wxString& password)
{
    IdleCounter = 0;
    TEngineQuery check;
    const wxString command = FormatCommand(wxT("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"%ld\" HASLO=\"%s\"/>"),
                                           SessionOperator.id, EngineMd5Digest(password));
    if (check.Execute(command, false))
    {
        if (reason == 2 && loginTime)
            *loginTime = wxDateTime::Now();
        Finish(wxID_OK);
        return true;
    }
    ++failedAttempts;
    if (failedAttempts > KeepAliveLockDialogAttemptLimit())
    {
        wxMessageBox(_(L"Ilość prób podania hasła operatora przekrocza dopuszczalną ilość\nProgram zostanie "
                       "zamknięty"),
                     _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        Finish(wxID_CANCEL);
        return false;
    }
    wxMessageBox(_(L"Niepoprawne hasło"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
    passwordField->Clear();
    return false;
}

void KeepAliveLockDialog::OnOk(wxCommandEvent&)
{
    TryPassword(passwordField->GetValue());
}

void KeepAliveLockDialog::OnEndWork(wxCommandEvent&)
{
    Finish(wxID_CANCEL);
}

void KeepAliveLockDialog::Finish(int code)
{
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
} // namespace szk
