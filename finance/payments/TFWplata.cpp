/*
 * Takes a pupil's payment into one of his current settlement accounts, in cash or by transfer.
 * RunPayment gives the dialog its client, holder and payment kind, LoadAccounts fills the account
 * choice, and LoadState shows the balance and proposes an amount for the selected account. OnOk
 * checks the entries, asks for confirmation and sends the transaction to the engine. The id of the
 * booked operation goes back to BookCashPayment, which prints a receipt unless an option forbids
 * it. The member query is shared by these steps, so a value needed later has to be copied before
 * the next command runs.
 */
#include "finance/payments/TFWplata.h"

#include "finance/payments/DialogClose.h"

#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/PrintoutViewerHook.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "finance/payments/PaymentAccounts.h"

#include <wx/button.h>
#include <wx/choice.h>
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
constexpr wxWindowID kAmountId = 1;
constexpr wxWindowID kAccountId = 2;
// Stands in a label for a figure that is not known or does not apply. LoadState puts it back
// before each read.
const wxString kUnknown = "__________";
// Page preset of the receipt: A5 portrait, one copy.
constexpr int kReceiptPreset = 2;

wxStaticText* Value(wxWindow* parent, const wxColour& colour = wxNullColour, bool bold = false)
{
    auto* text = new wxStaticText(parent, wxID_ANY, kUnknown);
    // The default wxNullColour is not a valid colour, so such a label keeps the colour of its
    // parent's theme.
    if (colour.IsOk())
        text->SetForegroundColour(colour);
    if (bold)
    {
        wxFont font = text->GetFont();
        font.SetPointSize(8);
        font.SetWeight(wxFONTWEIGHT_BOLD);
        text->SetFont(font);
    }
    return text;
}

// Adds exactly two cells, a label and its value, so the grid must have two columns for the rows to
// line up.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxWindow* value)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL,
              5);
    grid->Add(value, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

bool Ask(wxWindow* parent, const wxString& question)
{
    return wxMessageBox(question, _("Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// Opens the dialog for the pupil; the booked operation's id, 0 when nothing was booked.
long RunPayment(wxWindow* parent, long holderId, long clientId, int kind)
{
    // The accounts are listed by holder, so without one there is nothing to pay into, and the
    // message tells the operator where to create the account.
    if (holderId == 0)
    {
        Refuse(parent, _(L"Uczeń nie ma jeszcze konta rozliczeniowego: załóż je w drzewie ucznia, "
                         L"Płatności, Konta rozliczeniowe, Nowe."));
        return 0;
    }
    // The setters must come before LoadAccounts, which lists by the holder and goes on to
    // LoadState, where the payment kind decides the title, the labels and the date field.
    TFWplata dialog(parent);
    dialog.SetClientId(clientId);
    dialog.SetHolderId(holderId);
    dialog.SetPaymentKind(kind);
    if (!dialog.LoadAccounts())
        return 0;
    // The id is read while the dialog still exists. Any other way of closing gives 0, which the
    // caller takes as nothing booked.
    return dialog.ShowModal() == wxID_OK ? dialog.GetOperationId() : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFWplata::TFWplata(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    const wxColour red(204, 50, 50), green(23, 149, 2);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* accountBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Konto"));
    accountBox->Add(new wxStaticText(accountBox->GetStaticBox(), wxID_ANY, _(L"Wybór konta dla wpłaty")), 0,
                    wxALL | wxALIGN_CENTER_VERTICAL, 5);
    accountChoice =
        new wxChoice(accountBox->GetStaticBox(), SZK_LOCAL::kAccountId, wxDefaultPosition, wxSize(300, -1));
    accountBox->Add(accountChoice, 1, wxALL, 5);
    top->Add(accountBox, 0, wxALL | wxEXPAND, 5);

    auto* arrearsBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zaległość"));
    auto* arrearsGrid = new wxFlexGridSizer(2, 5, 5);
    wxWindow* arrearsParent = arrearsBox->GetStaticBox();
    arrearsDay = SZK_LOCAL::Value(arrearsParent, red);
    arrearsAmount = SZK_LOCAL::Value(arrearsParent, red);
    SZK_LOCAL::AddRow(arrearsGrid, arrearsParent, _(L"Data powstania zaległości"), arrearsDay);
    SZK_LOCAL::AddRow(arrearsGrid, arrearsParent, _("Kwota"), arrearsAmount);
    arrearsBox->Add(arrearsGrid);
    top->Add(arrearsBox, 0, wxALL | wxEXPAND, 5);

    auto* overpaidBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Nadpłata"));
    auto* overpaidGrid = new wxFlexGridSizer(2, 5, 5);
    overpaidAmount = SZK_LOCAL::Value(overpaidBox->GetStaticBox(), green);
    SZK_LOCAL::AddRow(overpaidGrid, overpaidBox->GetStaticBox(), _("                                 Kwota"),
                      overpaidAmount);
    overpaidBox->Add(overpaidGrid);
    top->Add(overpaidBox, 0, wxALL | wxEXPAND, 5);

    auto* nextBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Następna płatność"));
    auto* nextGrid = new wxFlexGridSizer(2, 5, 5);
    nextDay = SZK_LOCAL::Value(nextBox->GetStaticBox(), wxNullColour, true);
    nextAmount = SZK_LOCAL::Value(nextBox->GetStaticBox(), wxNullColour, true);
    SZK_LOCAL::AddRow(nextGrid, nextBox->GetStaticBox(), _(L"      Data następnej wpłaty"), nextDay);
    SZK_LOCAL::AddRow(nextGrid, nextBox->GetStaticBox(), _("Kwota"), nextAmount);
    nextBox->Add(nextGrid);
    top->Add(nextBox, 0, wxALL | wxEXPAND, 5);

    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane wpłaty"));
    wxWindow* dataParent = dataBox->GetStaticBox();
    auto* dataGrid = new wxFlexGridSizer(2, 5, 5);
    remaining = SZK_LOCAL::Value(dataParent, wxNullColour, true);
    SZK_LOCAL::AddRow(dataGrid, dataParent, _(L"     Pozostało do zapłaty"), remaining);
    amountField =
        new wxMoneyCtrl(dataParent, SZK_LOCAL::kAmountId, wxEmptyString, wxDefaultPosition, wxSize(150, 30));
    amountField->SetBackgroundColour(wxColour(207, 255, 226));
    wxFont big = amountField->GetFont();
    big.SetPointSize(12);
    big.SetWeight(wxFONTWEIGHT_BOLD);
    amountField->SetFont(big);
    SZK_LOCAL::AddRow(dataGrid, dataParent, _("Kwota"), amountField);
    dateLabel = new wxStaticText(dataParent, wxID_ANY, _("Data"));
    dateField = new wxMaskedTextCtrl(dataParent, wxID_ANY, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                     wxSize(150, 30));
    dateField->SetMask(SessionDateFormat);
    // The date is filled in even though the field starts hidden, because OnOk checks and sends it
    // whether it is visible or not.
    dateField->SetValue(BookingDate);
    dataGrid->Add(dateLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    dataGrid->Add(dateField, 0, wxALL, 5);
    // Hidden before the sizer is fitted, so the row takes no space until LoadState shows it for a
    // cash or transfer payment.
    dateLabel->Hide();
    dateField->Hide();
    numberLabel = new wxStaticText(dataParent, wxID_ANY, _("Nr dok. KP"));
    numberField = new wxTextCtrl(dataParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    numberField->SetMaxLength(20);
    dataGrid->Add(numberLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    dataGrid->Add(numberField, 0, wxALL, 5);
    descriptionField =
        new wxTextCtrl(dataParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    descriptionField->SetMaxLength(100);
    SZK_LOCAL::AddRow(dataGrid, dataParent, _("Opis"), descriptionField);
    dataBox->Add(dataGrid);
    top->Add(dataBox, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    // Replaces the title passed to the constructor. LoadState changes it again for a transfer.
    SetTitle(_(L"Wpłata"));
    Centre();
    SetSearchAccelerator(this);

    accountChoice->Bind(wxEVT_CHOICE, &TFWplata::OnAccountSelected, this);
    // OnOk does not skip the event, so the default closing of wxDialog does not run, and a refused
    // entry leaves the window open for correction.
    Bind(wxEVT_BUTTON, &TFWplata::OnOk, this, wxID_OK);
}

// Returns false when the list cannot be read or is empty, and the caller then does not show the
// dialog. On success the first account is selected and its state is already loaded.
bool TFWplata::LoadAccounts()
{
    if (!accountsQuery.Execute(CurrentAccountsCommand(holderId)))
        return false;
    accountRows.AttachQuery(accountsQuery);
    if (accountRows.GetRowCount() == 0)
    {
        // The dialog is not shown yet, so the message belongs to the parent window.
        SZK_LOCAL::Refuse(GetParent(),
                          _(L"Uczeń nie posiada przypisanego żadnego bieżącego konta rozliczeniowego"));
        return false;
    }
    accountRows.First();
    // SetSelection below sends no choice event, so the state of the first account has to be loaded
    // explicitly.
    SetStateId(StrToLongOrZero(accountRows.GetField("ID_STAN")));
    accountChoice->Clear();
    // Entries are added in row order, without sorting. OnAccountSelected relies on this to find
    // the row from the position in the choice.
    for (accountRows.First(); !accountRows.Eof(); accountRows.Next())
        accountChoice->Append(CurrentAccountText(accountRows));
    accountChoice->SetSelection(0);
    amountField->SetFocus();
    return true;
}

void TFWplata::SetStateId(long id)
{
    stateId = id;
    LoadState();
}

wxString TFWplata::GetRemainingText() const
{
    return remaining->GetLabel();
}

wxString TFWplata::GetArrearsText() const
{
    return arrearsAmount->GetLabel();
}

wxString TFWplata::GetOverpaidText() const
{
    return overpaidAmount->GetLabel();
}

void TFWplata::LoadState()
{
    // Without a chosen state the holder's state for the current school year is looked up. If that
    // gives 0 as well, the payment has no target and the load stops with a message.
    if (stateId == 0)
        stateId = GetAccountStateId(holderId, "200", SchoolYear);
    if (stateId == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Nie określony stan dla wpłaty"));
        return;
    }
    // Clears the figures of the previous account first, so that none of them remain on screen if
    // one of the reads below fails.
    for (wxStaticText* value : {arrearsDay, arrearsAmount, overpaidAmount, nextDay, nextAmount, remaining})
        value->SetLabel(SZK_LOCAL::kUnknown);
    if (!query.Execute(FormatCommand("<STAN_SALDA ID_STAN=\"%ld\"/>", stateId)))
        return;
    // Copied because the next Execute on the same query replaces this answer. The text goes into
    // the second command as the engine gave it, and only the label gets the reader's format.
    const wxString balance = query.GetField("SALDO_WN");
    remaining->SetLabel(GroszeForReader(GroszeOrZero(balance)));
    if (!query.Execute(
            FormatCommand("<STAN_TERMINARZ ID_STAN=\"%ld\" TYP=\"%d\" KWOTA=\"%s\"/>", stateId, 1, balance)))
        return;
    const Grosze arrears = GroszeOrZero(query.GetField("ZALEGLOSC"));
    const Grosze next = GroszeOrZero(query.GetField("KWOTA_NAST"));
    const Grosze overpaid = GroszeOrZero(query.GetField("NADPLATA"));
    if (!query.GetField("DATA_ZALEGL").empty())
        arrearsDay->SetLabel(query.GetField("DATA_ZALEGL"));
    // A zero amount keeps the placeholder, so the operator sees at a glance which of arrears,
    // overpayment and next instalment apply.
    if (arrears != 0)
        arrearsAmount->SetLabel(GroszeForReader(arrears));
    if (overpaid != 0)
        overpaidAmount->SetLabel(GroszeForReader(overpaid));
    if (!query.GetField("DATA_NAST").empty())
        nextDay->SetLabel(query.GetField("DATA_NAST"));
    if (next != 0)
        nextAmount->SetLabel(GroszeForReader(next));

    // With the option set only the next instalment is proposed. Otherwise arrears are added and an
    // overpayment is taken off: 30000 next, 5000 arrears and 2000 overpaid give 33000 grosze, that
    // is 330.00. If 40000 were overpaid the sum would be -5000, and the field gets 0.
    Grosze proposed = ReadBoolField(SystemOptions, "Wplata1Rata") ? next : next + arrears - overpaid;
    amountField->SetGrosze(proposed > 0 ? proposed : 0);
    // Runs at each load of a state, so switching the account puts the default description and the
    // proposed amount back in place of typed ones.
    descriptionField->SetValue(_(L"Wpłata"));
    if (paymentKind == kPaymentKindTransfer)
    {
        SetTitle(_("Przelew"));
        descriptionField->SetValue(_(L"Wpłata przelewem"));
        numberLabel->SetLabel(_(L"Nr wyciągu"));
    }
    // Other payment kinds keep the date hidden and are booked with the date set in the
    // constructor.
    if (paymentKind == kPaymentKindTransfer || paymentKind == kPaymentKindCash)
    {
        dateLabel->Show();
        dateField->Show();
    }
    Layout();
    // Showing the date row changes the space needed, so the sizer is laid out again and the window
    // is resized to it.
    Fit();
}

void TFWplata::OnAccountSelected(wxCommandEvent&)
{
    const int selected = accountChoice->GetSelection();
    if (selected < 0)
        return;
    // Walks the rows from the start, as the position in the choice equals the row's number.
    // Selection 2 means First and two steps of Next, which is the third row.
    accountRows.First();
    for (int i = 0; i < selected && !accountRows.Eof(); ++i)
        accountRows.Next();
    if (accountRows.Eof())
        return;
    const long chosen = StrToLongOrZero(accountRows.GetField("ID_STAN"));
    // Choosing the same account again does not reload it, so the amount and description already
    // typed are kept.
    if (chosen != stateId)
        SetStateId(chosen);
}

// Checks go from the amount to the date, and the first refusal ends the attempt with nothing sent.
// The engine is called only after the last question is answered with yes.
void TFWplata::OnOk(wxCommandEvent&)
{
    Grosze amount = 0;
    if (!amountField->GetGrosze(amount))
    {
        SZK_LOCAL::Refuse(this, _(L"Niepoprawna kwota wpłaty"));
        return;
    }
    if (amount <= 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Kwota wpłaty nie może być mniejsza lub równa zero"));
        return;
    }
    // Paying more than is owed is allowed, but only after the operator confirms it.
    if (amount > GroszeOrZero(remaining->GetLabel()) &&
        !SZK_LOCAL::Ask(this, _(L"Wpłata wyższa niż kwota pozostała do zapłaty. Kontynuować?")))
        return;
    // An untouched mask is told apart from a wrong date: the entered text is tested for emptiness,
    // and the full value is parsed afterwards.
    const wxString day = dateField->GetEnteredText();
    if (day.empty())
    {
        SZK_LOCAL::Refuse(this, _("Brak daty operacji"));
        return;
    }
    wxDateTime parsed;
    // The parsed date serves only as a check. The command gets the text held in day.
    if (!ParseSessionDate(parsed, dateField->GetValue()))
    {
        SZK_LOCAL::Refuse(this, _("Niepoprawna data operacji"));
        return;
    }
    if (!SZK_LOCAL::Ask(this, _(L"Czy zaksięgować wpłatę?")))
        return;
    wxString info;
    // A transfer gets its prefix even when the statement number is empty. For other kinds an empty
    // number leaves INFO1 empty, and a number such as 15 becomes "KP: 15".
    if (paymentKind == kPaymentKindTransfer)
        info = wxString::FromUTF8("WYCIĄG: ") + numberField->GetValue();
    else if (!numberField->GetValue().empty())
        info = "KP: " + numberField->GetValue();
    const wxString command = FormatCommand(
        "<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"%ld\"/><STAN ID_STAN=\"%ld\"/>"
        "<WPLATA RODZAJ=\"%d\" KWOTA=\"%s\" DATA=\"%s\" OPIS=\"%s\" INFO1=\"%s\" /></TRANSAKCJA>",
        clientId, stateId, paymentKind, GroszeForCommand(amount), day, descriptionField->GetValue(), info);
    long id = 0;
    // When the booking fails the dialog stays open with the entries in place, and operationId is
    // not set.
    if (!query.SetId(command, id))
        return;
    // Set before closing, since RunPayment reads it as soon as ShowModal returns OK.
    operationId = id;
    CloseWithCode(*this, wxID_OK);
}

void BookCashPayment(wxWindow* parent, long holderId, long clientId)
{
    const long operation = SZK_LOCAL::RunPayment(parent, holderId, clientId, kPaymentKindCash);
    // 0 means that nothing was booked, so there is no receipt to ask for.
    if (operation == 0 || ReadBoolField(SystemOptions, "NieDrukujKP"))
        return;
    TEngineQuery receipt;
    if (receipt.Execute(FormatCommand("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"%ld\"/>", operation)))
        ShowPrintout(parent, receipt.GetText(), SZK_LOCAL::kReceiptPreset, 1);
}

void BookTransferPayment(wxWindow* parent, long holderId, long clientId)
{
    // The operation id is not used, because a transfer gets no printed receipt.
    SZK_LOCAL::RunPayment(parent, holderId, clientId, kPaymentKindTransfer);
}
} // namespace szk
