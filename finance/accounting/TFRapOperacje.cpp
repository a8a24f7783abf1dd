/*
 * Collects the criteria for a statement of financial operations and leaves them for the caller to
 * read; it runs no statement itself. The caller fills the account list with LoadAccounts, may
 * reveal the kind of date with ShowDateKindChoice, shows the dialog and then uses the getters. The
 * range flag, switched by the two radio buttons, decides which pickers are enabled and which
 * checks OnOk makes. Dates are read straight from the pickers, while the account is stored only
 * when OnOk accepts the input.
 */
#include "finance/accounting/TFRapOperacje.h"

#include "finance/payments/DialogClose.h"

#include "controls/MyDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LocalConfig.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The chart's settlement accounts (KONTO.TYP) of every status.
constexpr int kSettlementAccounts = 1;
constexpr int kEveryStatus = 0;

void Refuse(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// An empty picker gives an empty string, so callers can tell a missing date from a chosen one
// without handling an invalid wxDateTime.
wxString PickerText(const MyDatePicker* picker)
{
    const wxDateTime value = picker->GetValue();
    return value.IsValid() ? FormatDate(value) : wxString();
}
} // namespace SZK_LOCAL
} // namespace

TFRapOperacje::TFRapOperacje(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zestawienie operacji finansowych"));
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* accountBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    accountBox->Add(new wxStaticText(accountBox->GetStaticBox(), wxID_ANY, _("Konto rozliczeniowe")), 0,
                    wxALL | wxALIGN_CENTER_VERTICAL, 5);
    accounts = new wxComboBox(accountBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxSize(200, -1), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    accounts->SetMinSize(wxSize(200, -1));
    accountBox->Add(accounts, 1, wxALL | wxEXPAND, 5);
    top->Add(accountBox, 0, wxALL | wxEXPAND, 5);

    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* box = dateBox->GetStaticBox();
    // wxDP_ALLOWNONE lets a picker hold no date, which is how a range with one open end is
    // entered; OnOk therefore has to test each date for validity.
    const long pickerStyle = wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY;
    // wxRB_GROUP starts a new radio group, and rangeButton, created later without the flag,
    // belongs to the same one.
    dateButton = new wxRadioButton(box, ID_DATE, _("Data"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    dateBox->Add(dateButton, 0, wxALL, 5);
    date = new MyDatePicker(box, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, pickerStyle);
    date->SetValue(wxDateTime::Today());
    dateBox->Add(date, 0, wxLEFT | wxBOTTOM, 50);
    rangeButton = new wxRadioButton(box, ID_RANGE, _("Zakres dat"));
    dateBox->Add(rangeButton, 0, wxALL, 5);
    // The two range pickers and their labels sit on a panel of their own so that one Enable call
    // switches them all.
    rangePanel = new wxPanel(box);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(rangePanel, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL);
    dateFrom = new MyDatePicker(rangePanel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                pickerStyle);
    grid->Add(dateFrom);
    grid->Add(new wxStaticText(rangePanel, wxID_ANY, _(L"Data końcowa"), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT),
              0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    dateTo = new MyDatePicker(rangePanel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                              pickerStyle);
    grid->Add(dateTo);
    rangePanel->SetSizer(grid);
    // Matches the initial range == false: the dialog opens in single-day mode.
    rangePanel->Enable(false);
    dateBox->Add(rangePanel, 0, wxLEFT | wxBOTTOM, 50);
    top->Add(dateBox, 0, wxALL | wxEXPAND, 5);

    // The order matters, because GetDateKind returns the position plus one: 1 for the entry date,
    // 2 for the operation date.
    const wxString kinds[] = {_("Data wpisu"), _("Data operacji")};
    dateKind = new wxRadioBox(this, wxID_ANY, _("Typ daty"), wxDefaultPosition, wxDefaultSize, 2, kinds, 1,
                              wxRA_SPECIFY_COLS);
    dateKind->SetSelection(0);
    // Hidden before SetSizerAndFit, so the window is first sized without this box;
    // ShowDateKindChoice makes room for it later.
    dateKind->Hide();
    top->Add(dateKind, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    SetSearchAccelerator(this);
    Bind(wxEVT_BUTTON, &TFRapOperacje::OnOk, this, wxID_OK);
    Bind(wxEVT_RADIOBUTTON, &TFRapOperacje::OnDateModeChanged, this, ID_DATE);
    Bind(wxEVT_RADIOBUTTON, &TFRapOperacje::OnDateModeChanged, this, ID_RANGE);
}

bool TFRapOperacje::LoadAccounts()
{
    if (!query.Execute(FormatCommand("<KONTO_LISTA TYP=\"%d\" STATUS=\"%d\"/>",
                                     SZK_LOCAL::kSettlementAccounts, SZK_LOCAL::kEveryStatus)))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    if (rows.GetRowCount() == 0)
    {
        SZK_LOCAL::Refuse(GetParent(), _("W planie kont brak zdefiniowanych kont rozliczeniowych"));
        return false;
    }
    accounts->Clear();
    accountNumbers.clear();
    // This entry has no counterpart in accountNumbers, so the list is one longer than the vector
    // and list position n belongs to accountNumbers[n - 1].
    accounts->Append(_("Wszystkie"));
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        accounts->Append(rows.GetField("OPIS"));
        accountNumbers.push_back(rows.GetField("KONTO"));
    }
    accounts->SetSelection(0);
    return true;
}

void TFRapOperacje::ShowDateKindChoice()
{
    // Mode 1 selects the entry date; every other value selects the operation date.
    dateKind->SetSelection(LocalSettings.statementsMode == 1 ? 0 : 1);
    dateKind->Show();
    // A hidden item takes no room in the sizer, so the window has to be fitted again once the box
    // is visible.
    GetSizer()->Fit(this);
    Layout();
}

// Gives the picker's date even in range mode, when the picker is merely disabled; the caller has
// to ask IsRange first to know whether this or the from/to pair applies.
wxString TFRapOperacje::GetDate() const
{
    return SZK_LOCAL::PickerText(date);
}

wxString TFRapOperacje::GetDateFrom() const
{
    return SZK_LOCAL::PickerText(dateFrom);
}

wxString TFRapOperacje::GetDateTo() const
{
    return SZK_LOCAL::PickerText(dateTo);
}

// Also works while the box is hidden: the constructor selected position 0, so a caller that never
// shows the choice gets 1.
long TFRapOperacje::GetDateKind() const
{
    return dateKind->GetSelection() + 1;
}

void TFRapOperacje::SetDate(const wxDateTime& value)
{
    date->SetValue(value);
}

void TFRapOperacje::SetDateFrom(const wxDateTime& value)
{
    dateFrom->SetValue(value);
}

void TFRapOperacje::SetDateTo(const wxDateTime& value)
{
    dateTo->SetValue(value);
}

void TFRapOperacje::OnDateModeChanged(wxCommandEvent& event)
{
    // Both radio buttons share this handler and the event's id tells them apart. The flag is set
    // first, and the buttons, the single picker and the range panel are then all derived from it,
    // so they cannot disagree.
    range = event.GetId() == ID_RANGE;
    rangeButton->SetValue(range);
    dateButton->SetValue(!range);
    date->Enable(!range);
    rangePanel->Enable(range);
}

void TFRapOperacje::OnOk(wxCommandEvent&)
{
    if (range)
    {
        const wxDateTime from = dateFrom->GetValue(), to = dateTo->GetValue();
        // The order is compared only when both ends are given. Equal dates pass, so a range may
        // cover a single day.
        if (from.IsValid() && to.IsValid() && from.IsLaterThan(to))
        {
            SZK_LOCAL::Refuse(this, _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
            return;
        }
        // One open end is accepted: a start date with no end date passes, as does the reverse, but
        // two empty pickers are refused.
        if (!from.IsValid() && !to.IsValid())
        {
            SZK_LOCAL::Refuse(this, _(L"Musi być podana przynajmniej jedna data: początkowa lub końcowa"));
            return;
        }
    }
    else if (!date->GetValue().IsValid())
    {
        SZK_LOCAL::Refuse(this, _(L"Należy podać datę operacji"));
        return;
    }
    const int chosen = accounts->GetSelection();
    // Position 2 yields accountNumbers[1], the second account. Position 0 ("Wszystkie") and no
    // selection (-1) both yield an empty string, which therefore means no restriction to one
    // account.
    account =
        chosen >= 1 && std::size_t(chosen) <= accountNumbers.size() ? accountNumbers[chosen - 1] : wxString();
    CloseWithCode(*this, wxID_OK);
}
} // namespace szk
