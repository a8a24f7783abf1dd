/*
 * Lets an operator pick a colleague, type a short text and hand both to the engine as one IM
 * command. Pressing Ok runs OnSend, which validates the input, builds the text in the inherited
 * command member and then executes it. The dialog closes only after that write succeeds, so a
 * refused or failed message stays on screen and can be corrected or sent again.
 */
#include "messaging/TFSzybkaWiadomosc.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "lists/TPWyborOperatora.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFSzybkaWiadomosc::TFSzybkaWiadomosc(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                     const wxSize& size, long style)
    : IDialog(parent, id, wxString::FromUTF8("Szybka wiadomość"), pos, size, style)
{
    operatorPanel = new TPWyborOperatora(this);
    operatorPanel->SetMinSize(wxSize(500, -1));
    message =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 100), wxTE_MULTILINE);
    message->SetMinSize(wxSize(300, 100));
    // GTK's multi-line text has no length limit of its own.
    message->Bind(wxEVT_TEXT,
                  [this](wxCommandEvent&)
                  {
                      const wxString text = message->GetValue();
                      if (text.length() > static_cast<size_t>(kMaxChars))
                      {
                          // ChangeValue raises no text event, so this handler does not trigger
                          // itself. A paste of 150 characters is cut to its first 140, and the
                          // cursor is then put back at the end for further typing.
                          message->ChangeValue(text.Left(kMaxChars));
                          message->SetInsertionPointEnd();
                      }
                  });

    auto* grid = new wxFlexGridSizer(1);
    grid->AddGrowableCol(0);
    grid->Add(operatorPanel, 0, wxEXPAND);
    grid->Add(message, 0, wxALIGN_CENTER | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(grid);
    Centre();
    // The event is not skipped, so wxDialog's own OK handling does not run and cannot close the
    // window before the write has succeeded.
    Bind(wxEVT_BUTTON, &TFSzybkaWiadomosc::OnSend, this, wxID_OK);
}

void TFSzybkaWiadomosc::OnSend(wxCommandEvent&)
{
    if (!Validate())
        return;
    BuildInsertCommand();
    if (EngineExecuteWrite(command, true, false))
        EndDialogWith(*this, wxID_OK);
}

bool TFSzybkaWiadomosc::Validate()
{
    if (operatorPanel->GetOperatorId() == 0)
    {
        wxMessageBox(wxString::FromUTF8("Operator nie został wybrany"), wxString::FromUTF8("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // Only a completely empty text is refused; one made of spaces passes.
    if (message->GetValue().empty())
    {
        wxMessageBox(wxString::FromUTF8("Podaj treść wiadomości"), wxString::FromUTF8("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

void TFSzybkaWiadomosc::BuildInsertCommand()
{
    command = FormatCommand(wxT("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"%ld\" KOMUNIKAT=\"%s\"/>"),
                            operatorPanel->GetOperatorId(), message->GetValue());
}
} // namespace szk
