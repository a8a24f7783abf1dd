/*
 * Asks for the scope of a settlement report and, for the arrears report, runs it and shows the
 * result. The constructor builds the controls, LoadAccounts fills the account choice from the
 * engine and must succeed before the dialog is shown, and OnOk checks the input and stores the
 * account number. Year, scope and dates are read from the controls by the getters, so the dialog
 * object has to outlive ShowModal until they have been called.
 */
#include "finance/schedules/TFZakresRapZal.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include <memory>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kFirstReportYear = 2005;
// Values sent as ZAKRES, in the order of the radio buttons: the first gives 1, the second 0 and
// the third 100. Reordering the labels means reordering these as well.
constexpr int kScopes[] = {1, 0, 100};
} // namespace SZK_LOCAL
} // namespace

// Lists the current-year entry first and then the years downwards to 2005. A start year of 2007
// gives "Bieżący", "2007/2008", "2006/2007" and "2005/2006"; a start year below 2005 gives the
// first entry alone.
wxArrayString TFZakresRapZal::YearItems(long currentStartYear)
{
    wxArrayString items;
    items.Add(_(L"Bieżący"));
    for (long year = currentStartYear; year >= SZK_LOCAL::kFirstReportYear; --year)
        items.Add(wxString::Format("%ld/%ld", year, year + 1));
    return items;
}

TFZakresRapZal::TFZakresRapZal(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Zakres raportu"))
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Konto rozliczeniowe")), 0, wxALIGN_CENTER_VERTICAL);
    accountChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1));
    grid->Add(accountChoice);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Rok szkolny")), 0, wxALIGN_CENTER_VERTICAL);
    long startYear = 0;
    // The start year is the part before the underscore, or the whole text if there is none. An
    // empty session year leaves 0, and the choice then offers just the current-year entry.
    SchoolYear.BeforeFirst('_').ToLong(&startYear);
    yearChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(150, -1), YearItems(startYear));
    yearChoice->SetSelection(0);
    grid->Add(yearChoice);

    const wxString scopes[] = {_(L"Osoby uczące sie"), _(L"Wszyscy"), _(L"Osoby, które zakończyły naukę")};
    scopeBox = new wxRadioBox(this, wxID_ANY, _(L"Zakres raportu"), wxDefaultPosition, wxDefaultSize, 3,
                              scopes, 1, wxRA_SPECIFY_COLS);

    datePanel = new wxPanel(this);
    auto* dates = new wxStaticBoxSizer(wxVERTICAL, datePanel);
    auto* dateGrid = new wxFlexGridSizer(2, 5, 5);
    dateGrid->Add(new wxStaticText(dates->GetStaticBox(), wxID_ANY, _(L"Data początkowa")), 0,
                  wxALIGN_CENTER_VERTICAL);
    fromPicker = new SessionDatePicker(dates->GetStaticBox(), wxID_ANY, wxDateTime::Today(),
                                       wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN);
    dateGrid->Add(fromPicker);
    dateGrid->Add(new wxStaticText(dates->GetStaticBox(), wxID_ANY, _(L"Data końcowa")), 0,
                  wxALIGN_CENTER_VERTICAL);
    toPicker = new SessionDatePicker(dates->GetStaticBox(), wxID_ANY, wxDateTime::Today(), wxDefaultPosition,
                                     wxDefaultSize, wxDP_DROPDOWN);
    dateGrid->Add(toPicker);
    dates->Add(dateGrid, 0, wxALL, 5);
    datePanel->SetSizer(dates);
    // Hidden before the dialog is fitted, so the dates take no room unless ShowDateRange is
    // called.
    datePanel->Hide();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 5);
    top->Add(scopeBox, 0, wxALL | wxEXPAND, 5);
    top->Add(datePanel, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFZakresRapZal::OnOk, this, wxID_OK);
}

// Returns false both when the query fails and when there are no accounts to choose from, so after
// true the choice has at least one entry and the first is selected.
bool TFZakresRapZal::LoadAccounts()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<KONTO_LISTA TYP=\"%d\" STATUS=\"%d\"/>", 1, 1)))
        return false;
    TEngineRecordset accounts;
    accounts.AttachQuery(query);
    if (accounts.GetRowCount() == 0)
    {
        // The message is attached to the parent window because this dialog has not been shown at
        // this point.
        wxMessageBox(_(L"W planie kont brak zdefiniowanych kont rozliczeniowych"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, GetParent());
        return false;
    }
    accountChoice->Clear();
    // The numbers are kept in a list parallel to the choice: entry i of one belongs to entry i of
    // the other. Both are cleared and filled together, and OnOk relies on the match.
    accountNumbers.Clear();
    for (accounts.First(); !accounts.Eof(); accounts.Next())
    {
        accountChoice->Append(accounts.GetField("OPIS"));
        accountNumbers.Add(accounts.GetField("KONTO"));
    }
    accountChoice->SetSelection(0);
    return true;
}

// Turns on the date panel and, through dateRange, the order check in OnOk. The dialog was sized
// without the panel, so it is fitted and centred again.
void TFZakresRapZal::ShowDateRange()
{
    datePanel->Show();
    dateRange = true;
    Fit();
    CentreOnParent();
}

// Gives an empty text for the current-year entry or no selection. Otherwise it returns the
// starting year alone, as "2007/2008" is cut at the slash to "2007".
wxString TFZakresRapZal::GetSchoolYear() const
{
    const int at = yearChoice->GetSelection();
    return at <= 0 ? wxString() : yearChoice->GetString(at).BeforeLast('/');
}

int TFZakresRapZal::GetScope() const
{
    // A missing selection is -1 and is raised to 0, which keeps the index in range and falls back
    // to the first scope.
    return SZK_LOCAL::kScopes[std::max(0, scopeBox->GetSelection())];
}

wxString TFZakresRapZal::GetDateFrom() const
{
    return FormatDate(fromPicker->GetValue());
}

wxString TFZakresRapZal::GetDateTo() const
{
    return FormatDate(toPicker->GetValue());
}

void TFZakresRapZal::OnOk(wxCommandEvent&)
{
    // Times of day are dropped before comparing, so the same day in both fields passes. The check
    // is skipped when the date panel was not requested.
    if (dateRange && fromPicker->GetValue().GetDateOnly().IsLaterThan(toPicker->GetValue().GetDateOnly()))
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The number is fixed before the dialog ends, since the caller asks for it afterwards. The
    // bounds test turns a missing selection into an empty number.
    const int at = accountChoice->GetSelection();
    accountNumber =
        at >= 0 && static_cast<size_t>(at) < accountNumbers.size() ? accountNumbers[at] : wxString();
    EndDialogWith(*this, wxID_OK);
}

// Runs the arrears report for a group from choice to display. It ends quietly if the accounts
// cannot be loaded or the user cancels, and a failed report query shows no page. The date panel is
// not requested here, so the command carries the account, year, scope and group but no dates.
void ShowArrearsReport(MainWindowHost& host, long groupId)
{
    // Held by a smart pointer, so the dialog is destroyed on each way out and still exists while
    // the getters below read its controls.
    std::unique_ptr<TFZakresRapZal> range(new TFZakresRapZal(host.GetHostWindow()));
    if (!range->LoadAccounts() || range->ShowModal() != wxID_OK)
        return;
    TEngineQuery report;
    if (report.Execute(FormatCommand(
            L"<RAPORT TYP=\"ZALEGLOSCI\" KONTO=\"%s\" ROK_SZKOLNY=\"%s\" ZAKRES=\"%d\" ID_GRUPA=\"%ld\"/>",
            range->GetAccountNumber(), range->GetSchoolYear(), range->GetScope(), groupId)))
        host.ShowHtml(report.GetText());
}
} // namespace szk
