/*
 * Takes other income into a cash desk: the constructor builds the form, Init checks the operator
 * and fills in the description, and OnOk turns the fields into one engine transaction. The desk
 * and operator ids have to be set before Init, since it and OnOk both choose their command by
 * them. An accepted booking leaves its id in operationId before the dialog closes, and
 * GetOperationId hands it on.
 */
#include "finance/payments/TFWplataFin.h"

#include "finance/payments/DialogClose.h"

#include "controls/wxMoneyCtrl.h"
#include "core/CommandText.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFWplataFin::TFWplataFin(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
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
    auto* account = new wxStaticText(this, wxID_ANY, _(L"Przychody różne"));
    account->SetForegroundColour(wxColour(204, 50, 50));
    add(_("Konto"), account);
    amountField = new wxMoneyCtrl(this, 1);
    add(_("Kwota"), amountField);
    descriptionField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    descriptionField->SetMaxLength(100);
    add(_("Opis"), descriptionField);
    payerField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    payerField->SetMaxLength(120);
    add(_("Od"), payerField);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    SetTitle(_(L"Wpłata do kasy"));
    Bind(wxEVT_BUTTON, &TFWplataFin::OnOk, this, wxID_OK);
}

// Sends the operator query only when no desk id is set and goes by its success alone; the answer
// is not examined. With cashDeskId 7 nothing is sent and the result is true.
bool TFWplataFin::Init()
{
    // An operator's own desk gets its account with its first operation in
    // the engine, so a missing one is no reason to refuse.
    if (cashDeskId == 0 && !query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", operatorId)))
        return false;
    descriptionField->SetValue(_(L"Wpłata inna"));
    return true;
}

void TFWplataFin::OnOk(wxCommandEvent&)
{
    Grosze amount = 0;
    if (!amountField->GetGrosze(amount) || amount <= 0)
    {
        wxMessageBox(_(L"Kwota wpłaty nie może być mniejsza lub równa zero"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // A desk id above zero wins over the operator: 7 gives KASA with ID_STAN 7, while 0 names the
    // operator and leaves finding the desk to the engine.
    const wxString desk = cashDeskId > 0 ? FormatCommand("<KASA ID_STAN=\"%ld\"/>", cashDeskId)
                                         : FormatCommand("<KASA_OPERATORA ID_OPERATOR=\"%ld\"/>", operatorId);
    // desk is finished markup already, so it goes in as an XmlFragment, unlike the typed texts,
    // which are passed as plain values.
    const wxString command = FormatCommand(
        "<TRANSAKCJA TYP=\"KASA_WPLATA\">%s<WPLATA KWOTA=\"%s\" OPIS=\"%s\" ZLECENIODAWCA=\"%s\"/>"
        "</TRANSAKCJA>",
        XmlFragment{desk}, GroszeForCommand(amount), descriptionField->GetValue(), payerField->GetValue());
    long id = 0;
    // The id lands in a local first, so a failed command leaves operationId untouched and the
    // dialog open with its entries.
    if (!query.SetId(command, id))
        return;
    operationId = id;
    CloseWithCode(*this, wxID_OK);
}
} // namespace szk
