/*
 * Pays cash out of a desk after showing how much is available. ShowModal runs Init first, so the
 * balance is read from the engine before the window appears, and a failed read ends as a cancel.
 * Init keeps the balance in availableGrosze, which OnOk compares with the typed amount: going over
 * it asks for confirmation but does not forbid the payout. The operator or desk id therefore has
 * to be set before ShowModal.
 */
#include "finance/payments/TFWyplata.h"

#include "finance/payments/DialogClose.h"

#include "controls/wxMoneyCtrl.h"
#include "core/CommandText.h"
#include "core/MoneyText.h"
#include "core/TextHelpers.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFWyplata::TFWyplata(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    auto add = [this, grid](const wxString& label, wxWindow* control)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL,
                  5);
        grid->Add(control, 0, wxALL, 5);
    };
    // The underscores give the label a width when SetSizerAndFit measures the form, before Init
    // puts the real figure in.
    available = new wxStaticText(this, wxID_ANY, "__________");
    add(_(L"Kwota dostępna"), available);
    amountField = new wxMoneyCtrl(this, 1);
    descriptionField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    descriptionField->SetMaxLength(100);
    beneficiaryField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    beneficiaryField->SetMaxLength(120);
    documentField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    auto* rest = new wxFlexGridSizer(2, 5, 5);
    auto addRest = [this, rest](const wxString& label, wxWindow* control)
    {
        rest->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL,
                  5);
        rest->Add(control, 0, wxALL, 5);
    };
    addRest(_(L"Kwota wypłaty"), amountField);
    addRest(_("Opis"), descriptionField);
    addRest(_("Dla"), beneficiaryField);
    addRest(_("Dokument"), documentField);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(rest, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    SetTitle(_(L"Wypłata"));
    Centre();
    Bind(wxEVT_BUTTON, &TFWyplata::OnOk, this, wxID_OK);
}

// Reads the balance by one of two routes. With an operator set it takes two commands: the
// operator's data give ID_RACHUNEK, then the balance is asked for that holder on account 100.
// Without an operator, one command asks by the desk's state id.
bool TFWyplata::Init()
{
    wxString command;
    if (operatorId != 0)
    {
        if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)))
            return false;
        const long holder = StrToLongOrZero(query.GetField("ID_RACHUNEK"));
        if (holder == 0)
        {
            // ShowModal has not opened the dialog yet at this point, so the message is attached to
            // the parent window.
            wxMessageBox(_(L"Brak operacji wpłat"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, GetParent());
            return false;
        }
        command = FormatCommand("<STAN_SALDA ID_RACHUNEK=\"%ld\" KONTO=\"100\" />", holder);
    }
    else
        command = FormatCommand("<STAN_SALDA ID_STAN=\"%ld\"/>", cashDeskId);
    descriptionField->SetValue(_(L"Wypłata"));
    // The query that held the operator's data is used again here; holder was copied out of it
    // beforehand, since GetField now answers for the new command.
    if (!query.Execute(command))
        return false;
    // The number is kept beside the label's text so that OnOk can compare amounts without reading
    // the display back.
    availableGrosze = GroszeOrZero(query.GetField("SALDO_WN"));
    available->SetLabel(GroszeForReader(availableGrosze));
    // The figure may differ in width from the placeholder, so the sizers have to place it again.
    Layout();
    return true;
}

// Callers need not run Init themselves. It is repeated at each showing, which reads a fresh
// balance and puts the default description back.
int TFWyplata::ShowModal()
{
    if (!Init())
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void TFWyplata::OnOk(wxCommandEvent&)
{
    Grosze amount = 0;
    if (!amountField->GetGrosze(amount) || amount <= 0)
    {
        wxMessageBox(_(L"Kwota wypłaty nie może być mniejsza lub równa zero"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // With 50000 grosze available, 50000 passes without a question and 50001 asks. The comparison
    // uses the balance read at opening, so it is a warning, not a limit.
    if (amount > availableGrosze && wxMessageBox(_(L"Wypłata wyższa niż kwota dostępna. Kontynuować?"),
                                                 _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const wxString desk = cashDeskId > 0 ? FormatCommand("<KASA ID_STAN=\"%ld\"/>", cashDeskId)
                                         : FormatCommand("<KASA_OPERATORA ID_OPERATOR=\"%ld\"/>", operatorId);
    const wxString command =
        FormatCommand("<TRANSAKCJA TYP=\"KASA_WYPLATA\">%s<WYPLATA KWOTA=\"%s\" OPIS=\"%s\" "
                      "BENEFICJENT=\"%s\" INFO1=\"%s\"/>"
                      "</TRANSAKCJA>",
                      XmlFragment{desk}, GroszeForCommand(amount), descriptionField->GetValue(),
                      beneficiaryField->GetValue(), documentField->GetValue());
    long id = 0;
    // The dialog closes only once the engine has returned an id; after a failure the entries stay
    // for another try.
    if (!query.SetId(command, id))
        return;
    operationId = id;
    CloseWithCode(*this, wxID_OK);
}
} // namespace szk
