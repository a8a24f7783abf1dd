/*
 * Carries a pupil's arrears from earlier school years within one settlement account.
 * OpenPupilArrearsCarry has the account state chosen, turns away accounts without school years and
 * opens the dialog for the rest. Load must succeed before the dialog is shown, as it stores the
 * pupil and the account number that OnOk later puts into the command.
 */
#include "finance/accounting/TFPrzeniesZaleglosc.h"

#include "finance/accounting/ArrearsCarryCommand.h"
#include "finance/payments/DialogClose.h"
#include "finance/payments/PaymentAccounts.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// STAN_LISTA's list of one account's states with their figures.
constexpr int kStatesWithFigures = 2;
} // namespace SZK_LOCAL
} // namespace

TFPrzeniesZaleglosc::TFPrzeniesZaleglosc(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Replaces whatever title the caller passed.
    SetTitle(_(L"Przeniesienie zaległości z lat poprzednich"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* account = new wxBoxSizer(wxHORIZONTAL);
    account->Add(new wxStaticText(this, wxID_ANY, _("Konto rozliczeniowe:")), 0, wxALL, 5);
    // The placeholder gives the label a width when SetSizerAndFit measures the dialog; Load puts
    // the account's description in its place.
    accountLabel = new wxStaticText(this, wxID_ANY, "__________________________");
    wxFont bold(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    accountLabel->SetFont(bold);
    account->Add(accountLabel, 0, wxALL, 5);
    top->Add(account);
    states = new wxXmlListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    states->SetMinSize(wxSize(450, 250));
    top->Add(states, 1, wxALL | wxEXPAND, 5);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(new wxStaticText(this, wxID_ANY, _(L"Sposób przeniesienia zaległości")), 0,
                 wxALL | wxALIGN_CENTER_VERTICAL, 5);
    mode = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, ArrearsCarryModes());
    // 200 wide, or as wide as its longest choice.
    mode->SetMinSize(wxSize(std::max(200, mode->GetBestSize().x), -1));
    // With a mode preselected, OnOk does not start from wxNOT_FOUND, which is -1 and no valid
    // mode.
    mode->SetSelection(0);
    modeRow->Add(mode, 0, wxALL, 5);
    top->Add(modeRow);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
    // Only OK needs a handler, since wxDialog itself closes on the cancel button.
    Bind(wxEVT_BUTTON, &TFPrzeniesZaleglosc::OnOk, this, wxID_OK);
}

wxString TFPrzeniesZaleglosc::FormatCell(const wxString& column, const wxString& value)
{
    return FormatAccountStateCell(column, value);
}

bool TFPrzeniesZaleglosc::Load(long pupil, long holder, const wxString& number)
{
    // Kept for OnOk, which runs long after the arguments of Load are gone.
    pupilId = pupil;
    holderId = holder;
    accountNumber = number;
    if (!query.Execute(FormatCommand("<KONTO_DANE KONTO=\"%s\"/>", accountNumber)))
        return false;
    accountLabel->SetLabel(query.GetField("OPIS"));
    // The columns speak of OKRES_SZKOLNY while the command sorts by UWAGA; the alias ties the two
    // names together. Columns, widths and formatter are all set before the rows are loaded.
    states->SetColumnAliases("UWAGA:OKRES_SZKOLNY");
    states->SetColumns("OKRES_SZKOLNY,SALDO_MA,ZALEGLOSC,DATA_ZALEGL");
    states->SetColumnWidths("OKRES_SZKOLNY:150,DATA_ZALEGL:90");
    states->SetCellFormatter(&TFPrzeniesZaleglosc::FormatCell);
    const bool loaded = states->LoadWithKey(
        FormatCommand(
            "<STAN_LISTA TYP_LISTY=\"%d\" ID_RACHUNEK=\"%ld\" KONTO=\"%s\" KOLEJNOSC=\"UWAGA DESC\"/>",
            SZK_LOCAL::kStatesWithFigures, holderId, accountNumber),
        "ID_STAN");
    // The description is seldom as long as the placeholder, so the row is laid out again, even
    // when the list could not be loaded.
    Layout();
    return loaded;
}

void TFPrzeniesZaleglosc::OnOk(wxCommandEvent&)
{
    if (wxMessageBox(_(L"Czy przenieść zaległość w płatnościach?"), _("Pytanie"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    // The selection, 0 or 1, is sent as the mode. If the write fails, the dialog stays open and
    // the user can try again or cancel.
    if (query.ExecuteWrite(PupilArrearsCarryCommand(accountNumber, mode->GetSelection(), pupilId)))
        CloseWithCode(*this, wxID_OK);
}

void OpenPupilArrearsCarry(wxWindow* parent, long pupilId, long holderId)
{
    // A result of 0 means there is no state to work on, so the command ends quietly.
    const long state = SelectCurrentAccountState(parent, holderId);
    if (state == 0)
        return;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<STAN_DANE ID_STAN=\"%ld\"/>", state)))
        return;
    // UWAGA holds the school year of the state. An empty one marks an account settled
    // continuously, which has no earlier year to carry arrears from.
    if (query.GetField("UWAGA").empty())
    {
        wxMessageBox(_(L"Wybrane konto rozliczeniowe ma rozliczenie ciągłe"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return;
    }
    TFPrzeniesZaleglosc dialog(parent);
    // When a read fails the dialog is never shown.
    if (dialog.Load(pupilId, holderId, query.GetField("KONTO")))
        dialog.ShowModal();
}
} // namespace szk
