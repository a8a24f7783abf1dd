/*
 * Books arrears on a pupil's settlement account or writes them off, and carries last year's
 * balance over. One dialog serves both arrears operations: mode picks the title, the question and
 * the transaction type, while the fields and their checks are shared. OpenArrears sets the mode,
 * SetPupil fills the account panel, and only if that succeeds is the dialog shown; OnOk then reads
 * the chosen account from the panel. CarryPupilBalance does without the dialog and uses an account
 * picker and a question.
 */
#include "finance/payments/TFZaleglosc.h"

#include "finance/payments/DialogClose.h"

#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include "finance/payments/PaymentAccounts.h"
#include "finance/payments/TPKlientBiezaceKonta.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kBook = 1;
// Only this value turns the dialog to a write-off; with other modes it books arrears.
constexpr int kWriteOff = 2;

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFZaleglosc::TFZaleglosc(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    accounts = new TPKlientBiezaceKonta(this);
    top->Add(accounts, 0, wxALL | wxEXPAND, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane zaległości"));
    // wx recommends the static box itself as the parent of the controls it surrounds.
    wxWindow* boxParent = box->GetStaticBox();
    auto* first = new wxBoxSizer(wxHORIZONTAL);
    first->Add(new wxStaticText(boxParent, wxID_ANY, _("Kwota")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    amountField = new wxMoneyCtrl(boxParent, 1, wxEmptyString, wxDefaultPosition, wxSize(150, 30));
    amountField->SetBackgroundColour(wxColour(207, 255, 226));
    wxFont big = amountField->GetFont();
    big.SetPointSize(12);
    big.SetWeight(wxFONTWEIGHT_BOLD);
    amountField->SetFont(big);
    first->Add(amountField, 0, wxALL, 5);
    first->Add(new wxStaticText(boxParent, wxID_ANY, _("Data")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateField = new wxMaskedTextCtrl(boxParent, wxID_ANY, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                     wxSize(150, 30));
    dateField->SetMask(SessionDateFormat);
    // The booking date is only a proposal; it can be overtyped, so OnOk checks the field again.
    dateField->SetValue(BookingDate);
    first->Add(dateField, 0, wxALL, 5);
    box->Add(first);
    auto* second = new wxBoxSizer(wxHORIZONTAL);
    second->Add(new wxStaticText(boxParent, wxID_ANY, _("Opis")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    descriptionField = new wxTextCtrl(boxParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    descriptionField->SetMaxLength(100);
    second->Add(descriptionField, 1, wxALL, 5);
    box->Add(second, 0, wxEXPAND);
    top->Add(box, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    SetTitle(_(L"Zaległość w płatnościach"));
    Centre();
    Bind(wxEVT_BUTTON, &TFZaleglosc::OnOk, this, wxID_OK);
}

// Stores the mode for OnOk. The title changes only for a write-off, as the constructor has already
// set the one for booking.
void TFZaleglosc::SetWriteOff(int m)
{
    mode = m;
    if (mode == SZK_LOCAL::kWriteOff)
        SetTitle(_(L"Umorzenie zaległości"));
}

// The holder decides which accounts are offered, while the client id is just kept for the
// transaction.
bool TFZaleglosc::SetPupil(long client, long holder)
{
    clientId = client;
    holderId = holder;
    return accounts->Load(holderId);
}

// Each failed check shows its own message and returns with the dialog open, so the question is
// asked only about entries that passed, and nothing is sent before a yes.
void TFZaleglosc::OnOk(wxCommandEvent&)
{
    Grosze amount = 0;
    if (!amountField->GetGrosze(amount))
    {
        SZK_LOCAL::Refuse(this, _(L"Niepoprawna kwota zaległości"));
        return;
    }
    if (amount <= 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Kwota zaległości nie może być mniejsza lub równa zero"));
        return;
    }
    const wxString day = dateField->GetEnteredText();
    // A blank date is caught ahead of the parse so that it gets a message of its own.
    if (day.empty())
    {
        SZK_LOCAL::Refuse(this, _("Brak daty operacji"));
        return;
    }
    // parsed serves the check only; the command carries the entered text in day.
    wxDateTime parsed;
    if (!ParseSessionDate(parsed, dateField->GetValue()))
    {
        SZK_LOCAL::Refuse(this, _("Niepoprawna data operacji"));
        return;
    }
    const bool writeOff = mode == SZK_LOCAL::kWriteOff;
    if (wxMessageBox(writeOff ? _(L"Czy umorzyć zaległość?") : _(L"Czy zaksięgować zaległość?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // Only the opening element differs between the modes. It is joined in front of the formatted
    // part, which closes the transaction for both.
    const wxString head = writeOff ? wxString("<TRANSAKCJA TYP=\"UMORZ_ZALEGLOSC\">")
                                   : wxString("<TRANSAKCJA TYP=\"WPISZ_ZALEGLOSC\">");
    const wxString command =
        head + FormatCommand("<KLIENT ID_KLIENT=\"%ld\"/><STAN ID_STAN=\"%ld\"/>"
                             "<ZALEGLOSC KWOTA=\"%s\" DATA=\"%s\" OPIS=\"%s\"/></TRANSAKCJA>",
                             clientId, accounts->GetSelectedStateId(), GroszeForCommand(amount), day,
                             descriptionField->GetValue());
    // A refused write leaves the dialog open, so the entries can be corrected and sent again.
    if (query.ExecuteWrite(command))
        CloseWithCode(*this, wxID_OK);
}

// The mode is set before the accounts load, and the dialog opens only if they did; where the pupil
// has no account, the panel has already said so.
void OpenArrears(wxWindow* parent, long clientId, long holderId, bool writeOff)
{
    TFZaleglosc dialog(parent);
    if (writeOff)
        dialog.SetWriteOff(SZK_LOCAL::kWriteOff);
    if (dialog.SetPupil(clientId, holderId))
        dialog.ShowModal();
}

// Carries last year's balance over for one pupil. The picked state id serves only to read the
// account's data; the transaction names the account by its KONTO and the pupil by clientId.
void CarryPupilBalance(wxWindow* parent, long clientId, long holderId)
{
    const long state = SelectCurrentAccountState(parent, holderId);
    if (state == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<STAN_DANE ID_STAN=\"%ld\"/>", state)))
        return;
    // An empty UWAGA is taken to mean a continuously settled account, for which the carry-over is
    // refused.
    if (query.GetField("UWAGA").empty())
    {
        SZK_LOCAL::Refuse(parent, _(L"Wybrane konto rozliczeniowe ma rozliczenie ciągłe"));
        return;
    }
    if (wxMessageBox(_(L"Czy przenieść saldo płatności z ubiegłego roku?"), _("Pytanie"),
                     wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return;
    // KONTO is read while the command text is being built, which finishes before ExecuteWrite
    // starts on the same query object.
    query.ExecuteWrite(
        FormatCommand("<TRANSAKCJA TYP=\"PRZEPISZ_SALDO\" KONTO=\"%s\"><KLIENT ID_KLIENT=\"%ld\"/>"
                      "</TRANSAKCJA>",
                      query.GetField("KONTO"), clientId));
}
} // namespace szk
