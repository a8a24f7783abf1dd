/*
 * Asks for a document's number and booking day and passes them to a confirmation dialog, which
 * does the actual cancelling. OnOk first runs CheckInput, then has TFStornoPotwierdz load the
 * document, and shows it only if that succeeds. This window closes with OK only when the
 * confirmation did; in the other cases it stays open with the typed values.
 */
#include "finance/accounting/TFStorno.h"

#include "finance/accounting/TFStornoPotwierdz.h"
#include "finance/payments/DialogClose.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The focus moves after the modal message is dismissed, which leaves the cursor in the field that
// needs correcting.
void Refuse(wxWindow* parent, wxWindow* field, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
    field->SetFocus();
}
} // namespace SZK_LOCAL
} // namespace

TFStorno::TFStorno(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Stornowanie dokumentów"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(
                 this, wxID_ANY,
                 _(L"Podaj numer dokumentu i datę ksiegowania,\ndla której został wykonany dokument")),
             0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Numer")), 0, wxALIGN_CENTER_VERTICAL);
    numberField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    numberField->SetMaxLength(60);
    numberField->SetHint("KP 1/2026");
    grid->Add(numberField);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Data")), 0, wxALIGN_CENTER_VERTICAL);
    dateField = new wxMaskedTextCtrl(this, wxID_ANY);
    // The mask comes from the same session date setting that the typed day is expected to follow,
    // so a different setting changes the layout of the field too.
    dateField->SetMask(SessionDateFormat);
    grid->Add(dateField);
    top->Add(grid, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(wxEVT_BUTTON, &TFStorno::OnOk, this, wxID_OK);
}

bool TFStorno::CheckInput()
{
    // Trim alters the string it is called on, so it works on a copy and the field keeps what was
    // typed. A number made only of spaces counts as empty.
    if (wxString(numberField->GetValue()).Trim(true).Trim(false).empty())
    {
        SZK_LOCAL::Refuse(this, numberField, _("Podaj numer dokumentu"));
        return false;
    }
    if (dateField->GetEnteredText().empty())
    {
        SZK_LOCAL::Refuse(this, dateField, _(L"Podaj datę dokumentu"));
        return false;
    }
    // A partly typed day names no booking day.
    wxDateTime day;
    // The parsed day serves only as a test and is then dropped; OnOk sends the entered text on.
    if (!ParseSessionDate(day, dateField->GetValue()))
    {
        SZK_LOCAL::Refuse(this, dateField, _(L"Podaj pełną datę dokumentu"));
        return false;
    }
    return true;
}

void TFStorno::OnOk(wxCommandEvent&)
{
    if (!CheckInput())
        return;
    TFStornoPotwierdz confirmation(this);
    // Starts as cancelled, so a document that cannot be loaded has the same effect as a declined
    // confirmation: the user can correct the number or the date and try again.
    int result = wxID_CANCEL;
    if (confirmation.LoadDocument(dateField->GetEnteredText(),
                                  wxString(numberField->GetValue()).Trim(true).Trim(false)))
        result = confirmation.ShowModal();
    if (result == wxID_OK)
        CloseWithCode(*this, wxID_OK);
}

void OpenDocumentReversal(wxWindow* parent)
{
    TFStorno dialog(parent);
    dialog.ShowModal();
}
} // namespace szk
