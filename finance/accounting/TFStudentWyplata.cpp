/*
 * Books a payout of a pupil's overpayment and then prints its voucher. PayOutOverpayment drives
 * it: it sets the kind, loads the pupil through SetPupil, shows the dialog and, after OK, fetches
 * the voucher by the id of the booked operation. LoadBalance fills stateId, overpaid and the
 * loaded flag for the selected account, and choosing another account runs it again. CheckInput
 * relies on those three being from the same load, and BuildPayoutCommand relies on CheckInput
 * having passed.
 */
#include "finance/accounting/TFStudentWyplata.h"

#include "finance/accounting/AccountingRules.h"
#include "finance/payments/DialogClose.h"
#include "finance/payments/TPKlientBiezaceKonta.h"

#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/AccountState.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/PrintoutViewerHook.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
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
// WYPLATA RODZAJ of an overpayment paid back.
constexpr int kOverpaymentPayout = 3;
// The KW: page preset 2, one copy.
constexpr int kVoucherPreset = 2;
constexpr int kVoucherCopies = 1;
// TYP of the STAN_TERMINARZ request that LoadBalance sends.
constexpr int kScheduleItems = 1;
// The account whose state is used when the accounts panel has none selected.
const wxString kPupilAccount = "200";
// Stands in for a figure that has not been read, so an unknown amount is never shown as zero.
const wxString kUnknown = "__________";

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// A value label on its own small grey panel.
wxStaticText* ValuePanel(wxWindow* parent, wxSizer* sizer)
{
    // The label is what gets returned, since callers later change only its text and colours; the
    // panel is there for the background and a steady minimum width.
    auto* panel = new wxPanel(parent);
    panel->SetMinSize(wxSize(100, -1));
    panel->SetBackgroundColour(wxColour(249, 249, 249));
    auto* label = new wxStaticText(panel, wxID_ANY, kUnknown);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
    panel->SetSizer(inner);
    sizer->Add(panel, 0, wxALL, 5);
    return label;
}
} // namespace SZK_LOCAL
} // namespace

TFStudentWyplata::TFStudentWyplata(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Wypłata"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    accounts = new TPKlientBiezaceKonta(this);
    top->Add(accounts, 0, wxALL | wxEXPAND, 5);

    auto* overBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _(L"Nadpłata"));
    overBox->AddStretchSpacer();
    overBox->Add(new wxStaticText(overBox->GetStaticBox(), wxID_ANY, _("Kwota")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 5);
    overpayment = SZK_LOCAL::ValuePanel(overBox->GetStaticBox(), overBox);
    overpayment->SetForegroundColour(wxColour(23, 149, 2));
    top->Add(overBox, 0, wxALL | wxEXPAND, 5);

    auto* dataBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Dane wypłaty"));
    wxWindow* box = dataBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    grid->Add(new wxStaticText(box, wxID_ANY, _("Saldo")), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    auto* balanceRow = new wxBoxSizer(wxHORIZONTAL);
    balanceLabel = SZK_LOCAL::ValuePanel(box, balanceRow);
    balanceLabel->SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    grid->Add(balanceRow);
    // The grid has four columns and this row uses two, so two empty cells are needed to start the
    // next label in the first column.
    grid->AddSpacer(0);
    grid->AddSpacer(0);

    grid->Add(new wxStaticText(box, wxID_ANY, _("Kwota")), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    amountField = new wxMoneyCtrl(box, 1, wxEmptyString, wxDefaultPosition, wxSize(100, 30));
    amountField->SetBackgroundColour(wxColour(207, 255, 226));
    wxFont big = amountField->GetFont();
    big.SetPointSize(12);
    big.SetWeight(wxFONTWEIGHT_BOLD);
    amountField->SetFont(big);
    grid->Add(amountField);
    dateLabel = new wxStaticText(box, wxID_ANY, _("Data"));
    grid->Add(dateLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    dateField =
        new wxMaskedTextCtrl(box, wxID_ANY, wxEmptyString, wxEmptyString, wxDefaultPosition, wxSize(120, 30));
    dateField->SetMask(SessionDateFormat);
    dateField->SetValue(BookingDate);
    grid->Add(dateField);
    // The date stays hidden until LoadBalance succeeds; hiding it before SetSizerAndFit keeps it
    // out of the first layout.
    dateLabel->Hide();
    dateField->Hide();

    grid->Add(new wxStaticText(box, wxID_ANY, _("Nr dok. KW")), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    voucherField = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
    voucherField->SetMaxLength(20);
    grid->Add(voucherField);
    grid->AddSpacer(0);
    grid->AddSpacer(0);

    grid->Add(new wxStaticText(box, wxID_ANY, _("Opis")), 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    descriptionField = new wxTextCtrl(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    descriptionField->SetMaxLength(100);
    grid->Add(descriptionField);
    dataBox->Add(grid, 0, wxALL, 5);
    top->Add(dataBox, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(wxEVT_BUTTON, &TFStudentWyplata::OnOk, this, wxID_OK);
    // The choice belongs to the accounts panel, so the handler is bound on that control directly.
    accounts->GetChoice()->Bind(wxEVT_CHOICE, &TFStudentWyplata::OnAccountChanged, this);
}

bool TFStudentWyplata::SetPupil(long client, long holder)
{
    clientId = client;
    holderId = holder;
    // The order matters: LoadBalance asks the panel for its selected state, so the accounts must
    // be loaded first, and && skips the balance when that fails. The ids are stored beforehand
    // because LoadBalance reads holderId.
    return accounts->Load(holderId) && LoadBalance();
}

void TFStudentWyplata::ClearFigures()
{
    // While this is false CheckInput refuses to go on, so nothing can be booked against cleared
    // figures.
    loaded = false;
    overpaid = 0;
    balanceLabel->SetLabel(SZK_LOCAL::kUnknown);
    overpayment->SetLabel(SZK_LOCAL::kUnknown);
    // ChangeValue, unlike SetValue, sends no text event.
    amountField->ChangeValue(wxEmptyString);
}

bool TFStudentWyplata::LoadBalance()
{
    // Clearing comes first so that a failure at a later step leaves blanks, not the previous
    // account's figures beside the new account.
    ClearFigures();
    stateId = accounts->GetSelectedStateId();
    // Zero means that no state is selected; the state of the pupil account for the current school
    // year is then looked up, and only if that is zero too does the load fail.
    if (stateId == 0)
        stateId = GetAccountStateId(holderId, SZK_LOCAL::kPupilAccount, SchoolYear);
    if (stateId == 0)
    {
        SZK_LOCAL::Refuse(this, _(L"Nie określony stan dla wypłaty"));
        return false;
    }
    if (!query.Execute(FormatCommand("<STAN_SALDA ID_STAN=\"%ld\"/>", stateId)))
        return false;
    Grosze credit = 0;
    if (!ParseGrosze(query.GetField("SALDO_MA"), credit))
        return false;
    // Both balances are taken out before the next Execute, because the same query then holds the
    // reply to the schedule request, from which NADPLATA is read. This one is passed on as the
    // text received, without parsing.
    const wxString owed = query.GetField("SALDO_WN");
    if (!query.Execute(FormatCommand("<STAN_TERMINARZ ID_STAN=\"%ld\" TYP=\"%d\" KWOTA=\"%s\"/>", stateId,
                                     SZK_LOCAL::kScheduleItems, owed)))
        return false;
    // The figures are written only now, after both requests have succeeded, so the window never
    // shows a balance without its overpayment.
    balanceLabel->SetLabel(GroszeForReader(credit));
    overpaid = GroszeOrZero(query.GetField("NADPLATA"));
    overpayment->SetLabel(GroszeForReader(overpaid));
    // Only a suggestion derived from the overpayment; the user may change it, and CheckInput tests
    // the final value.
    amountField->SetGrosze(PayoutPreset(overpaid));
    descriptionField->SetValue(_(L"Wypłata"));
    dateLabel->Show();
    dateField->Show();
    // Set last, once stateId and overpaid belong together.
    loaded = true;
    Layout();
    return true;
}

void TFStudentWyplata::OnAccountChanged(wxCommandEvent&)
{
    // Picking the same account again keeps the amount and description already typed. If the last
    // load failed, the same choice reads the figures anew, which gives a way to retry.
    if (accounts->GetSelectedStateId() == stateId && loaded)
        return;
    LoadBalance();
}

bool TFStudentWyplata::CheckInput()
{
    if (!loaded)
    {
        SZK_LOCAL::Refuse(this, _(L"Nie określony stan dla wypłaty"));
        return false;
    }
    // The amount is handled in grosze, so 150,00 zł is 15000 and the comparison with overpaid
    // needs no rounding.
    Grosze amount = 0;
    if (!amountField->GetGrosze(amount))
    {
        SZK_LOCAL::Refuse(this, _(L"Niepoprawna kwota wypłaty"));
        return false;
    }
    // Only a payout within the overpayment leaves the switch and goes on to the date checks; the
    // other two results end with their own message. The limit is the overpayment from the last
    // load.
    switch (CheckPayoutAmount(amount, overpaid))
    {
    case PayoutAmountCheck::NotAboveZero:
        SZK_LOCAL::Refuse(this, _(L"Kwota wypłaty nie może być mniejsza lub równa zero"));
        return false;
    case PayoutAmountCheck::AboveOverpayment:
        SZK_LOCAL::Refuse(this, wxString::Format(_(L"Wypłata nie może być wyższa niż nadpłata (%s zł)"),
                                                 GroszeForReader(overpaid)));
        return false;
    case PayoutAmountCheck::WithinOverpayment:
        break;
    }
    if (dateField->GetEnteredText().empty())
    {
        SZK_LOCAL::Refuse(this, _("Brak daty operacji"));
        return false;
    }
    wxDateTime day;
    // Catches a date that was begun but not finished, which the check for an empty field lets
    // through. The parsed day is not kept; the command carries the entered text.
    if (!ParseSessionDate(day, dateField->GetValue()))
    {
        SZK_LOCAL::Refuse(this, _("Niepoprawna data operacji"));
        return false;
    }
    return true;
}

// Call only after CheckInput has returned true: the result of GetGrosze is not examined again
// here.
wxString TFStudentWyplata::BuildPayoutCommand() const
{
    Grosze amount = 0;
    amountField->GetGrosze(amount);
    const wxString voucher = voucherField->GetValue();
    // Voucher number 12 becomes "KW: 12", while an empty field leaves INFO1 empty instead of a
    // bare prefix.
    const wxString info = voucher.empty() ? wxString() : "KW: " + voucher;
    return FormatCommand(
        "<TRANSAKCJA TYP=\"STUDENT_WYPLATA\"><KLIENT ID_KLIENT=\"%ld\"/><STAN ID_STAN=\"%ld\"/>"
        "<WYPLATA RODZAJ=\"%d\" KWOTA=\"%s\" DATA=\"%s\" OPIS=\"%s\" INFO1=\"%s\" /></TRANSAKCJA>",
        clientId, stateId, kind, GroszeForCommand(amount), dateField->GetEnteredText(),
        descriptionField->GetValue(), info);
}

void TFStudentWyplata::OnOk(wxCommandEvent&)
{
    if (!CheckInput())
        return;
    if (wxMessageBox(_(L"Czy zaksięgować wypłatę?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    long id = 0;
    // If the command fails, the dialog stays open with its input and operationId is left alone;
    // the id is stored only for a payout that was booked.
    if (!query.SetId(BuildPayoutCommand(), id))
        return;
    operationId = id;
    CloseWithCode(*this, wxID_OK);
}

void PayOutOverpayment(wxWindow* parent, long clientId, long holderId)
{
    TFStudentWyplata dialog(parent);
    // The kind goes into RODZAJ of the payout command, so it has to be set before the user can
    // press OK.
    dialog.SetKind(SZK_LOCAL::kOverpaymentPayout);
    if (!dialog.SetPupil(clientId, holderId))
        return;
    // The tests run left to right, so the print option is read only after a booked payout; when it
    // is on, just the voucher is skipped.
    if (dialog.ShowModal() != wxID_OK || ReadBoolField(SystemOptions, "NieDrukujKW"))
        return;
    TEngineQuery voucher;
    // The payout is already booked at this point, so a failed read costs only the printout.
    // GetOperationId is meaningful here because ShowModal returned OK.
    if (voucher.Execute(
            FormatCommand("<ZASWIADCZENIE TYP=\"FINANSOWE\" ID_OPERACJA=\"%ld\"/>", dialog.GetOperationId())))
        ShowPrintout(parent, voucher.GetText(), SZK_LOCAL::kVoucherPreset, SZK_LOCAL::kVoucherCopies);
}
} // namespace szk
