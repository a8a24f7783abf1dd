/*
 * Asks for the operator's password again and closes with wxID_OK when the engine accepts it, or
 * with wxID_CANCEL, which KeepAlive::Lock takes as the order to end the program. The button and
 * the Enter key both lead through OnOk to TryPassword, which restarts the idle count and, for a
 * session-length lock, the session's clock. A wrong password leaves the window open until the
 * engine answers that the tries are used up.
 */
#include "shell/KeepAliveLockDialog.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
KeepAliveLockDialog::KeepAliveLockDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Blokada dostępu"));
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* reasonRow = new wxBoxSizer(wxHORIZONTAL);
    auto* picture = new wxStaticBitmap(this, wxID_ANY, LoadProgramIcon(wxT("pics\\ktimer.png"), 64));
    picture->SetMinSize(wxSize(64, 64));
    reasonRow->Add(picture, 0, 0, 0);
    reasonText = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL);
    reasonText->SetMinSize(wxSize(-1, 80));
    reasonRow->Add(reasonText, 1, wxALL, 10);
    column->Add(reasonRow, 0, wxEXPAND, 0);
    auto* passwordRow = new wxBoxSizer(wxHORIZONTAL);
    passwordRow->Add(new wxStaticText(this, wxID_ANY, _(L"Hasło")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    passwordField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1),
                                   wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    passwordRow->Add(passwordField, 0, wxALIGN_CENTER_VERTICAL, 0);
    column->Add(passwordRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 40);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* confirm = new wxButton(this, wxID_OK, _(L"Zatwierdź"));
    // At least 130 pixels wide, and wider when a translated label needs it.
    confirm->SetMinSize(wxSize(std::max(130, confirm->GetBestSize().x), -1));
    buttons->Add(confirm, 0, wxALL, 5);
    auto* end = new wxButton(this, wxID_CANCEL, _(L"Koniec pracy programu"));
    end->SetMinSize(wxSize(std::max(130, end->GetBestSize().x), -1));
    buttons->Add(end, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER | wxBOTTOM, 5);
    SetSizerAndFit(column);
    Centre();
    // Gives the text a default reason; Lock sets the real one before the window is shown.
    SetReason(1);

    // OnOk does not skip the event, so the toolkit's own OK handling does not close the window on
    // a wrong password.
    Bind(wxEVT_BUTTON, &KeepAliveLockDialog::OnOk, this, wxID_OK);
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
             // Put off with CallAfter, so that the focus is set after the pending show handling
             // and not overridden by it.
             if (event.IsShown())
                 CallAfter([this] { passwordField->SetFocus(); });
         });
    passwordField->SetFocus();
    // Escape and the window's close button count as the end-of-work button, not as a way back to
    // the program.
    SetEscapeId(wxID_CANCEL);
}

// Values other than 1 and 2 leave the earlier text in place. The window is refitted since the
// texts differ in length.
void KeepAliveLockDialog::SetReason(int value)
{
    reason = value;
    if (reason == 1)
        reasonText->SetLabel(
            _(L"Działanie programu zostało zablokowane ze względu\nna zbyt długi czas, w którym nie "
              L"były wykonywane operacje\n\nWprowadź ponownie swoje hasło"));
    else if (reason == 2)
        reasonText->SetLabel(_(L"Działanie programu zostało zablokowane ze względu\nna przekroczenie czasu "
                               L"maksymalnej długości \nsesji operatora.\n\nWprowadź ponownie swoje hasło"));
    Fit();
}

bool KeepAliveLockDialog::TryPassword(const wxString& password)
{
    // Every try restarts the idle count, a wrong one too. Left at or above the limit, it would
    // make the next KeepAlive::Tick lock again straight after the unlock.
    IdleCounter = 0;
    ++attempts;
    // The engine compares the password and counts the wrong ones; a failed
    // command is neither a right nor a wrong password.
    TEngineQuery check;
    // The engine gets the digest of what was typed, not the text itself.
    const wxString command =
        FormatCommand(wxT("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"%ld\" HASLO=\"%s\" TRYB=\"BLOKADA\"/>"),
                      SessionOperator.id, EngineMd5Digest(password));
    // The typed text stays in the field here, so the same password can be confirmed again; only a
    // refused one is cleared.
    if (!check.Execute(command))
        return false;
    if (check.GetField("ZGODNE") == "1")
    {
        // Without the new start time the next tick would still find the limit exceeded: with a
        // limit of 480 minutes and 481 elapsed, it would lock again. An idle unlock leaves the
        // session's clock running.
        if (reason == 2 && loginTime)
            *loginTime = wxDateTime::Now();
        Finish(wxID_OK);
        return true;
    }
    passwordField->Clear();
    if (check.GetField("KONIEC") == "1")
    {
        wxMessageBox(_(L"Ilość prób podania hasła operatora przekrocza dopuszczalną ilość\nProgram zostanie "
                       L"zamknięty"),
                     _(L"Ostrzeżenie"), wxOK | wxICON_WARNING, this);
        Finish(wxID_CANCEL);
    }
    return false;
}

void KeepAliveLockDialog::OnOk(wxCommandEvent&)
{
    TryPassword(passwordField->GetValue());
}

// EndModal is valid only while the dialog runs modally; otherwise just the return code is stored
// and the window stays as it is.
void KeepAliveLockDialog::Finish(int code)
{
    if (IsModal())
        EndModal(code);
    else
        SetReturnCode(code);
}
} // namespace szk
