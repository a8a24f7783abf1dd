/*
 * Edits a payment schedule in memory and sends it to the engine as one transaction. The vector
 * rows is the working copy: loading, generating, recalculating, trimming and single-row edits
 * change it, and ShowRows then rebuilds the list control from it. A caller constructs the dialog,
 * sets the client or the bulk mode, loads either an account with the current period or an existing
 * state, and shows the dialog modally. OK runs from OnOk through Save to BuildSaveCommand, which
 * picks the form of the command from mode and stateId and appends the rows.
 */
#include "finance/schedules/TFTermNowy.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "finance/schedules/TFPozTerminarza.h"
#include <algorithm>
#include <memory>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Months between instalments, indexed by the selection of stepChoice, so the order must match the
// labels given to that control: position 1, the quarter, gives 3.
constexpr int kStepMonths[] = {1, 3, 6, 12};
constexpr int kPageBasic = 0;
constexpr int kPageMore = 1;
const wxString kNoLastDate = L"__________";

// The booking date the schedule is assigned on: the session's, read again
// when it holds no whole day; today without one.
wxString PresetBookingDate()
{
    wxDateTime day;
    if (!ParseSessionDate(day, BookingDate))
        LoadBookingDate();
    if (!ParseSessionDate(day, BookingDate))
        day = wxDateTime::Today();
    return FormatDate(day);
}
// Shown in the period label while no period code is known and the chosen kind needs one.
const wxString kNoPeriod = L"____________________________________________";
const wxColour kLaterRowColour(255, 228, 228);

// Returns void so that an event handler can report a problem and leave in one statement, as in
// "return Error(...)".
void Error(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

// True for the Yes button alone; closing the box in some other way counts as a refusal.
bool Ask(wxWindow* parent, const wxString& text)
{
    return wxMessageBox(text, _(L"Pytanie"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
} // namespace SZK_LOCAL
} // namespace

TFTermNowy::TFTermNowy(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Dane terminarza"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // The controls must exist before the defaults are written into them. ApplyDefaults also
    // attaches the text handlers, which read several of these controls.
    BuildControls();
    ApplyDefaults();
}

void TFTermNowy::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* head = new wxFlexGridSizer(2, 5, 5);
    head->Add(new wxStaticText(this, wxID_ANY, _(L"Konto rozliczeniowe")), 0, wxALIGN_CENTER_VERTICAL);
    accountField = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    accountField->Disable();
    head->Add(accountField, 0, wxEXPAND);
    head->Add(new wxStaticText(this, wxID_ANY, _(L"Typ rozliczenia")), 0, wxALIGN_CENTER_VERTICAL);
    // The position in this list is cast to schedules::SettlementKind and back, so the labels must
    // stay in the order of that enumeration's values.
    const wxString kinds[] = {_(L"Roczne"), _(L"Ciągłe"), _(L"Semestralne")};
    kindChoice = new wxChoice(this, ID_KIND, wxDefaultPosition, wxSize(200, -1), 3, kinds);
    head->Add(kindChoice);
    head->Add(new wxStaticText(this, wxID_ANY, _(L"Okres szkolny")), 0, wxALIGN_CENTER_VERTICAL);
    // The dialog is fitted while the label holds this long placeholder, which reserves the room
    // for a real period text set later.
    periodLabel = new wxStaticText(this, wxID_ANY, SZK_LOCAL::kNoPeriod);
    wxFont bold = periodLabel->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    bold.SetPointSize(8);
    periodLabel->SetFont(bold);
    head->Add(periodLabel, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(head, 0, wxALL | wxEXPAND, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* operation = new wxFlexGridSizer(2, 5, 5);
    operation->Add(new wxStaticText(this, wxID_ANY, _(L"Data przypisania terminarza")), 0,
                   wxALIGN_CENTER_VERTICAL);
    // Preset with the booking date, but the user may change it; the text entered here becomes the
    // date of the operation in the saved command.
    assignDate = new wxMaskedTextCtrl(this, wxID_ANY, SessionDateFormat, SZK_LOCAL::PresetBookingDate());
    operation->Add(assignDate);
    operation->Add(new wxStaticText(this, wxID_ANY, _(L"Opis")), 0, wxALIGN_CENTER_VERTICAL);
    description =
        new wxTextCtrl(this, wxID_ANY, _(L"Założenie terminarza"), wxDefaultPosition, wxSize(300, -1));
    operation->Add(description, 0, wxEXPAND);
    top->Add(operation, 0, wxALL | wxEXPAND, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    pages = new wxNotebook(this, ID_PAGES);
    auto* basic = new wxPanel(pages);
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Kwota")), 0, wxALIGN_CENTER_VERTICAL);
    amountField = new wxMoneyCtrl(basic, ID_AMOUNT);
    grid->Add(amountField);
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Procent zmiany kwot")), 0, wxALIGN_CENTER_VERTICAL);
    percentField = new wxMoneyCtrl(basic, wxID_ANY);
    grid->Add(percentField);
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Data pierwszej operacji")), 0, wxALIGN_CENTER_VERTICAL);
    firstDate = new wxMaskedTextCtrl(basic, ID_FIRST_DATE, SessionDateFormat);
    grid->Add(firstDate);
    grid->AddSpacer(1);
    grid->Add(new wxButton(basic, ID_RECALCULATE, _(L"Przelicz kwoty")));
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Ilość powtórzeń")), 0, wxALIGN_CENTER_VERTICAL);
    countField = new wxMaskedTextCtrl(basic, ID_COUNT, "##");
    countField->SetNumberForm(true);
    grid->Add(countField);
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Okres powtórzeń")), 0, wxALIGN_CENTER_VERTICAL);
    // Keep these four labels in step with kStepMonths, which OnGenerate indexes by the position
    // chosen here.
    const wxString steps[] = {_(L"Miesiąc"), _(L"Kwartał"), _(L"Pół roku"), _(L"Rok")};
    stepChoice = new wxChoice(basic, wxID_ANY, wxDefaultPosition, wxSize(100, -1), 4, steps);
    stepChoice->SetSelection(0);
    grid->Add(stepChoice);
    grid->Add(new wxStaticText(basic, wxID_ANY, _(L"Data ostatniej operacji")), 0, wxALIGN_CENTER_VERTICAL);
    lastDateHint = new wxStaticText(basic, wxID_ANY, SZK_LOCAL::kNoLastDate);
    grid->Add(lastDateHint, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(1);
    overwrite = new wxCheckBox(basic, wxID_ANY, _(L"Nadpisywać istniejące"));
    // Overwriting has a meaning in bulk mode alone, so the box stays hidden until SetBulkMode
    // shows it.
    overwrite->Hide();
    grid->Add(overwrite);
    grid->AddSpacer(1);
    grid->Add(new wxButton(basic, ID_GENERATE, _(L"Generuj")));
    auto* basicSizer = new wxBoxSizer(wxVERTICAL);
    basicSizer->Add(grid, 0, wxALL, 5);
    basic->SetSizer(basicSizer);
    pages->AddPage(basic, _(L"Podstawowe"));

    auto* more = new wxPanel(pages);
    auto* moreSizer = new wxBoxSizer(wxHORIZONTAL);
    moreSizer->Add(new wxStaticText(more, wxID_ANY, _(L"Usuń zapisy terminarza późniejsze niż")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    trimDate = new wxMaskedTextCtrl(more, ID_TRIM_DATE, SessionDateFormat);
    moreSizer->Add(trimDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    moreSizer->Add(new wxButton(more, ID_TRIM, _(L"Usuń")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    more->SetSizer(moreSizer);
    pages->AddPage(more, _(L"Dodatkowe"));
    top->Add(pages, 1, wxALL | wxEXPAND, 5);

    list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(200, 200),
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list->SetMinSize(wxSize(200, 200));
    list->AppendColumn(_(L"L.p."), wxLIST_FORMAT_LEFT, 50);
    list->AppendColumn(_(L"Data"), wxLIST_FORMAT_LEFT, 100);
    list->AppendColumn(_(L"Kwota"), wxLIST_FORMAT_RIGHT, 100);
    top->Add(list, 1, wxALL | wxEXPAND, 5);

    auto* hintBox = new wxStaticBoxSizer(wxHORIZONTAL, this);
    // The text is a child of the static box itself, not of the dialog, as wxWidgets expects for
    // controls laid out inside a wxStaticBoxSizer.
    hintBox->Add(
        new wxStaticText(hintBox->GetStaticBox(), wxID_ANY, _(L"ENTER-edycja, INS-dodanie, DEL-usunięcie")),
        0, wxALL, 3);
    top->Add(hintBox, 0, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"OK")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &TFTermNowy::OnGenerate, this, ID_GENERATE);
    Bind(wxEVT_BUTTON, &TFTermNowy::OnRecalculate, this, ID_RECALCULATE);
    Bind(wxEVT_BUTTON, &TFTermNowy::OnTrim, this, ID_TRIM);
    // Handling wxID_OK here without skipping the event replaces the stock wxDialog behaviour, so
    // the dialog closes after a successful save and not on the mere press of the button.
    Bind(wxEVT_BUTTON, &TFTermNowy::OnOk, this, wxID_OK);
    Bind(wxEVT_CHOICE, &TFTermNowy::OnKindSelected, this, ID_KIND);
    // Bound after trimDate and list have been created, because the handler ends in MarkLaterRows,
    // which uses both. A page event raised while the notebook is being filled therefore cannot
    // reach null pointers.
    pages->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &TFTermNowy::OnPageChanged, this);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFTermNowy::OnActivated, this);
    list->Bind(wxEVT_LIST_KEY_DOWN, &TFTermNowy::OnListKey, this);
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &TFTermNowy::OnRightClick, this);
}

// Fills in the starting amount, first date and count, and then connects the text events. The order
// matters: the hint is computed once, explicitly, after the fields hold their values, and from
// then on it follows typing.
void TFTermNowy::ApplyDefaults()
{
    const wxString option = OperatorOptions.GetField("DomyslnaKwotaRaty");
    const auto optionAmount = schedules::ParseAmount(option);
    // Amounts are kept as whole hundredths, so 9000 means 90.00. This fallback serves an option
    // that is empty, "0" or not readable as an amount.
    const schedules::Grosze amount =
        (option.empty() || option == "0" || !optionAmount) ? schedules::Grosze(9000) : *optionAmount;
    amountField->ChangeValue(schedules::AmountForReader(amount));

    // The first instalment falls in the session's school year: after a change
    // to a year not begun yet, on its first day.
    wxDateTime first = schedules::FirstDayOfNextMonth(wxDateTime::Today());
    // A marker that names no period gives code 0, and the date computed from today then stands.
    // Otherwise the later of the two dates wins: with 1 June 2025 computed and a school year
    // starting in 2025, the first instalment moves to 1 September 2025.
    if (const long yearCode = schedules::PeriodCodeOfMarker(SchoolYear); yearCode != 0)
    {
        const wxDateTime yearStart(1, wxDateTime::Sep, static_cast<int>(SchoolPeriodYear(yearCode)));
        if (yearStart.IsLaterThan(first))
            first = yearStart;
    }
    firstDate->SetValue(FormatDate(first));
    // wxDateTime counts months from 0, hence the added 1: September is 8 in the enumeration and is
    // passed as 9.
    countField->SetValue(
        wxString::Format("%d", schedules::DefaultInstalmentCount(static_cast<int>(first.GetMonth()) + 1)));
    UpdateLastDateHint();

    firstDate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateLastDateHint(); });
    countField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateLastDateHint(); });
    trimDate->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { MarkLaterRows(); });
}

void TFTermNowy::SetClient(long id)
{
    clientId = id;
}

// Call this before the dialog is shown. The mode decides which command is built, and a group id of
// 0 makes Save take the branch without the busy window.
void TFTermNowy::SetBulkMode(int newMode, long group)
{
    mode = newMode;
    groupId = group;
    overwrite->Show(mode == kBulkMode);
    Layout();
}

// Takes the account by its id and keeps its number, which the save command uses in place of the
// id. A failed query leaves the fields as they were.
bool TFTermNowy::LoadAccount(long id)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<KONTO_DANE ID_KONTO=\"%ld\"/>", id)))
        return false;
    accountId = id;
    accountNumber = query.GetField("KONTO");
    accountField->ChangeValue(query.GetField("OPIS"));
    return true;
}

bool TFTermNowy::LoadCurrentPeriod()
{
    TEngineQuery query;
    if (!query.Execute(L"<OKRES TYP_AKCJI=\"Z_DATY\"/>"))
        return false;
    // The engine's answer for the current date is the fallback; its semester is still needed below
    // when the session's year carries none.
    periodCode = query.GetFieldLong("ID_OKRES");
    // The session's school year, as the year change left it; today gives
    // the semester when the year names none.
    const long yearCode = schedules::PeriodCodeOfMarker(SchoolYear);
    // A session year six characters long names its own semester, so both parts come from it.
    // Otherwise the year is taken from the session and the semester from the code just read.
    if (yearCode != 0)
        periodCode = MakeSchoolPeriod(SchoolPeriodYear(yearCode), SchoolYear.size() == 6
                                                                      ? SchoolPeriodSemester(yearCode)
                                                                      : SchoolPeriodSemester(periodCode));
    // Selected from code, which raises no choice event in wxWidgets, so RefreshPeriodText has to
    // be called by hand. It also needs a selection, since without one it returns before touching
    // the label.
    kindChoice->SetSelection(static_cast<int>(schedules::SettlementKind::Annual));
    RefreshPeriodText();
    return true;
}

// Opens an existing account state with its schedule for editing. Two queries are needed, and
// stateId is set after both succeed, because BuildSaveCommand reads a stateId of 0 as an account
// still to be created. After a false result the dialog may already show the account's text and
// kind, so it should not be used for saving.
bool TFTermNowy::LoadAccountState(long id)
{
    TEngineQuery state;
    if (!state.Execute(FormatCommand(L"<STAN_DANE ID_STAN=\"%ld\" TYP_KONTA=\"-1\"/>", id)))
        return false;
    wxString accountText = state.GetField("OPIS_KONTA");
    accountNumber = state.GetField("KONTO");
    // The state may come without a description of its account; it is then looked up by number. If
    // that lookup fails the field stays empty and loading goes on.
    if (accountText.empty() && !accountNumber.empty())
    {
        TEngineQuery account;
        if (account.Execute(FormatCommand(L"<KONTO_DANE KONTO=\"%s\"/>", accountNumber), false))
            accountText = account.GetField("OPIS");
    }
    accountField->ChangeValue(accountText);
    marker = state.GetField("UWAGA");
    // Sent back unchanged as ZMIANA_NR when the state is saved, so it must remain the value read
    // here.
    stateCounter = state.GetField("ZMIANA_NR");
    kindChoice->SetSelection(static_cast<int>(schedules::KindOfMarker(marker)));
    // Must follow the assignment of marker and the selection of the kind: the period code is
    // derived from the marker if it is still 0, and the label text depends on both.
    RefreshPeriodText();
    // The command for an existing state carries no period marker, so a change of kind made here
    // could not be saved.
    kindChoice->Disable();

    TEngineQuery schedule;
    if (!schedule.Execute(FormatCommand(L"<TERMINARZ_LISTA ID_STAN=\"%ld\"/>", id)))
        return false;
    description->ChangeValue(_(L"Edycja terminarza"));
    stateId = id;
    rows.clear();
    if (wxXmlNode* answer = schedule.GetAnswer())
    {
        // The table is read by position: the fourth cell is the date, the fifth the amount.
        for (wxXmlNode* table = answer->GetChildren(); table; table = table->GetNext())
        {
            if (table->GetName() != "TABLE")
                continue;
            for (wxXmlNode* tr = table->GetChildren(); tr; tr = tr->GetNext())
            {
                std::vector<wxString> cells;
                for (wxXmlNode* td = tr->GetChildren(); td; td = td->GetNext())
                    cells.push_back(td->GetNodeContent());
                // Five cells are the least that makes index 4 valid, so header lines and other
                // short rows are passed over. They do not use up a number either, as numbering
                // follows the size of rows.
                if (cells.size() < 5)
                    continue;
                Row row;
                row.number = wxString::Format("%zu", rows.size() + 1);
                row.date = cells[3];
                // An amount that cannot be read becomes 0 and the row is kept, so its date still
                // appears in the list.
                row.amount = schedules::ParseAmount(cells[4]).value_or(0);
                row.sortKey = SortKeyOf(ParseDate(row.date));
                rows.push_back(row);
            }
        }
    }
    ShowRows();
    // Remembers what was loaded, not what is listed now. If the user later empties the list, OnOk
    // uses this to ask about deleting a schedule and not about saving an account without one.
    hadSchedule = !rows.empty();
    return true;
}

// Prepares a trim but removes nothing itself: the user still has to press the delete button and
// then OK. Load the state first, since LoadAccountState puts its own text in the description and
// would replace the reason.
int TFTermNowy::ShowForTrimming(const wxDateTime& date, const wxString& reason)
{
    trimDate->SetValue(FormatDate(date));
    description->ChangeValue(reason);
    pages->SetSelection(SZK_LOCAL::kPageMore);
    // Setting the date above fires the text handler before the second page is selected, when
    // marking is still off. This call marks the rows once both conditions hold.
    MarkLaterRows();
    return ShowModal();
}

// Turns a date into a whole day number, so that rows can be ordered by comparing integers; the
// fraction of a day is cut off by the cast. An invalid date gets 0 and sorts ahead of present-day
// dates.
long TFTermNowy::SortKeyOf(const wxDateTime& day)
{
    return day.IsValid() ? static_cast<long>(day.GetJDN()) : 0;
}

// Rebuilds the list from rows, so list index and vector index stay equal. EditRow and DeleteRow
// rely on that, and each change to rows should therefore end here. The rebuild drops the selection
// and the colours, which is why the marking is applied again.
void TFTermNowy::ShowRows()
{
    list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const long at = list->InsertItem(static_cast<long>(i), rows[i].number);
        list->SetItem(at, 1, rows[i].date);
        list->SetItem(at, 2, schedules::AmountForReader(rows[i].amount));
    }
    MarkLaterRows();
}

// Previews what OnTrim would remove by colouring rows strictly later than the entered date. With a
// limit of 15 January, a row of the 15th stays white and one of the 16th is coloured. Rows whose
// date cannot be read are left white, just as OnTrim keeps them.
void TFTermNowy::MarkLaterRows()
{
    const wxString text = trimDate->GetEnteredText();
    // Fewer than ten characters means that the date is still being typed, so nothing is parsed or
    // marked yet. Away from the second page the limit stays invalid and the loop turns the rows
    // white again.
    const bool marking = pages->GetSelection() == SZK_LOCAL::kPageMore && text.length() > 9;
    const wxDateTime limit = marking ? ParseDate(text) : wxDateTime();
    // Bounded by both sizes, so neither the vector nor the control is indexed past its end if they
    // differ for a moment.
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(list->GetItemCount()); ++i)
    {
        const wxDateTime day = ParseDate(rows[i].date);
        const bool later = limit.IsValid() && day.IsValid() && day.IsLaterThan(limit);
        list->SetItemBackgroundColour(static_cast<long>(i), later ? SZK_LOCAL::kLaterRowColour : *wxWHITE);
    }
}

void TFTermNowy::UpdateLastDateHint()
{
    long count = 0;
    const wxString countText = countField->GetEnteredText();
    // This runs on each change of the text, so an empty or unfinished count is ordinary input and
    // brings back the placeholder without a message.
    if (countText.empty() || !countText.ToLong(&count) || count < 0)
    {
        lastDateHint->SetLabel(SZK_LOCAL::kNoLastDate);
        return;
    }
    wxDateTime first;
    if (!ParseSessionDate(first, firstDate->GetEnteredText()))
        return;
    lastDateHint->SetLabel(FormatDate(schedules::AddMonthsClamped(first, static_cast<int>(count) - 1)));
}

// Leaves kind untouched when nothing is selected. A caller must either test the result or set a
// default beforehand, as BuildSaveCommand does with Annual.
bool TFTermNowy::SelectedKind(schedules::SettlementKind& kind) const
{
    const int at = kindChoice->GetSelection();
    if (at == wxNOT_FOUND)
        return false;
    kind = static_cast<schedules::SettlementKind>(at);
    return true;
}

void TFTermNowy::RefreshPeriodText()
{
    // The marker is consulted while no code is known, so a code set by LoadCurrentPeriod takes
    // precedence and is not overwritten on later calls.
    if (periodCode == 0)
        periodCode = schedules::PeriodCodeOfMarker(marker);
    schedules::SettlementKind kind;
    if (!SelectedKind(kind))
        return;
    // A continuous settlement is not tied to a period, so it gets its text even with code 0; the
    // other kinds show the placeholder.
    if (periodCode == 0 && kind != schedules::SettlementKind::Continuous)
        periodLabel->SetLabel(SZK_LOCAL::kNoPeriod);
    else
        periodLabel->SetLabel(schedules::PeriodText(kind, periodCode));
    Layout();
}

void TFTermNowy::OnKindSelected(wxCommandEvent&)
{
    RefreshPeriodText();
}

// Replaces the whole list without asking, including rows edited by hand. A count that is empty,
// unreadable or not positive simply leaves the list empty.
void TFTermNowy::OnGenerate(wxCommandEvent&)
{
    long count = 0;
    const wxString countText = countField->GetEnteredText();
    if (!countText.empty() && !countText.ToLong(&count))
        count = 0;
    rows.clear();
    if (count > 0)
    {
        wxDateTime first;
        if (!ParseSessionDate(first, firstDate->GetEnteredText()))
        {
            // The rows have already been cleared, so the control is refreshed before the message;
            // otherwise it would go on showing rows that no longer exist.
            ShowRows();
            firstDate->SetFocus();
            return SZK_LOCAL::Error(this, _(L"Niepoprawna data pierwszej operacji"));
        }
        const auto amount = schedules::ParseAmount(amountField->GetValue());
        if (!amount || *amount < 0)
        {
            ShowRows();
            amountField->SetFocus();
            return SZK_LOCAL::Error(this, _(L"Niepoprawna kwota"));
        }
        // The selection is -1 when nothing is chosen, and the maximum with 0 turns that into the
        // monthly step, keeping the index in range.
        const int step = SZK_LOCAL::kStepMonths[std::max(0, stepChoice->GetSelection())];
        for (const schedules::Instalment& i :
             schedules::GenerateInstalments(first, static_cast<int>(count), step, *amount))
            rows.push_back(
                {wxString::Format("%zu", rows.size() + 1), FormatDate(i.day), i.amount, SortKeyOf(i.day)});
    }
    ShowRows();
}

// Works on the current amounts, not on the ones first generated, so pressing the button twice
// applies the percentage twice.
void TFTermNowy::OnRecalculate(wxCommandEvent&)
{
    const auto percent = schedules::ParseAmount(percentField->GetValue());
    if (!percent || *percent == 0)
        return SZK_LOCAL::Error(this, _(L"Procent zmiany kwoty jest równy zero"));
    // The percentage is parsed like an amount, in hundredths: 12.50 percent is 1250, and 10000 is
    // exactly 100 percent, which is already refused.
    if (*percent >= 10000)
        return SZK_LOCAL::Error(this, _(L"Procent zmiany kwoty musi być mniejszy od 100 procent"));
    for (Row& row : rows)
        row.amount = schedules::RecalculateAmount(row.amount, *percent);
    ShowRows();
}

// Removes rows from the working copy alone; the engine learns of it when OK sends the remaining
// list. The limit date itself is kept, by the same strict comparison that MarkLaterRows uses for
// colouring.
void TFTermNowy::OnTrim(wxCommandEvent&)
{
    const wxString text = trimDate->GetEnteredText();
    if (text.empty())
    {
        trimDate->SetFocus();
        return SZK_LOCAL::Error(this,
                                _(L"Data po której mają być usuwane pozycje terminarza nie jest określona"));
    }
    const wxDateTime limit = ParseDate(text);
    if (!limit.IsValid())
    {
        trimDate->SetFocus();
        return SZK_LOCAL::Error(this, _(L"Niepoprawna data"));
    }
    std::erase_if(rows,
                  [&](const Row& row)
                  {
                      const wxDateTime day = ParseDate(row.date);
                      return day.IsValid() && day.IsLaterThan(limit);
                  });
    ShowRows();
}

void TFTermNowy::OnPageChanged(wxBookCtrlEvent& event)
{
    // Skipping lets the notebook's own processing of the page change continue.
    event.Skip();
    MarkLaterRows();
}

// Compares dates as text, so it depends on the rows and the entry dialog writing a date in the
// same format. The row at index except is ignored, which lets an edited row keep its own date; -1
// matches no row and checks the whole list.
bool TFTermNowy::DateAlreadyListed(const wxString& date, long except) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<long>(i) != except && rows[i].date == date)
            return true;
    return false;
}

void TFTermNowy::Renumber()
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].number = wxString::Format("%zu", i + 1);
}

// An index outside rows is ignored, which covers the -1 that stands for no row. Cancelling the
// entry dialog or choosing a date held by another row leaves the row unchanged.
void TFTermNowy::EditRow(long index)
{
    if (index < 0 || index >= static_cast<long>(rows.size()))
        return;
    auto item = std::make_unique<TFPozTerminarza>(this);
    item->SetDate(rows[index].date);
    item->SetGrosze(rows[index].amount);
    if (item->ShowModal() != wxID_OK)
        return;
    const wxString date = item->GetDate();
    if (DateAlreadyListed(date, index))
        return SZK_LOCAL::Error(this, _(L"Istnieje już pozycja terminarza dla daty: ") + date);
    rows[index].date = date;
    rows[index].amount = schedules::ParseAmount(item->GetAmount()).value_or(0);
    ShowRows();
}

void TFTermNowy::AddRow()
{
    auto item = std::make_unique<TFPozTerminarza>(this);
    if (item->ShowModal() != wxID_OK)
        return;
    const wxString date = item->GetDate();
    if (DateAlreadyListed(date, -1))
        return SZK_LOCAL::Error(this, _(L"Istnieje już pozycja terminarza dla daty: ") + date);
    wxDateTime day;
    ParseSessionDate(day, date);
    // The number is left blank because the new row's place is unknown until after the sort;
    // Renumber then fills it in. Adding a date between rows 1 and 2 makes the new row 2 and the
    // old one 3.
    rows.push_back({wxString(), date, schedules::ParseAmount(item->GetAmount()).value_or(0), SortKeyOf(day)});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.sortKey < b.sortKey; });
    Renumber();
    ShowRows();
}

// The keyboard path passes ask as true and the popup menu passes false. Renumbering closes the
// gap: after row 2 of 3 is removed, the former row 3 shows 2.
void TFTermNowy::DeleteRow(long index, bool ask)
{
    if (index < 0 || index >= static_cast<long>(rows.size()))
        return;
    if (ask && !SZK_LOCAL::Ask(this, _(L"Usunąć pozycję terminarza?")))
        return;
    rows.erase(rows.begin() + index);
    Renumber();
    ShowRows();
}

void TFTermNowy::OnActivated(wxListEvent& event)
{
    currentRow = event.GetIndex();
    EditRow(currentRow);
}

void TFTermNowy::OnListKey(wxListEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_INSERT || key == WXK_NUMPAD_INSERT)
        AddRow();
    else if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
    {
        // Key events are answered from the actual selection and not from the last clicked row.
        // With nothing selected this gives -1, which DeleteRow ignores.
        currentRow = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        DeleteRow(currentRow, true);
    }
    else
        event.Skip();
}

void TFTermNowy::OnRightClick(wxListEvent& event)
{
    currentRow = event.GetIndex();
    wxMenu menu(_(L"Menu dla pozycji terminarza"));
    menu.Append(ID_EDIT, _(L"&Edytuj"));
    menu.Append(ID_ADD, _(L"&Dodaj nową"));
    menu.Append(ID_DELETE, _(L"&Usuń"));
    // The handlers capture a copy of the row index, so they act on the row that was clicked
    // whatever happens to currentRow meanwhile.
    const long row = currentRow;
    menu.Bind(
        wxEVT_MENU, [this, row](wxCommandEvent&) { EditRow(row); }, ID_EDIT);
    menu.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AddRow(); }, ID_ADD);
    menu.Bind(
        wxEVT_MENU, [this, row](wxCommandEvent&) { DeleteRow(row, false); }, ID_DELETE);
    // PopupMenu returns after the menu has been dismissed and its command handled, so a menu
    // living on the stack is sufficient.
    PopupMenu(&menu);
}

// Builds one transaction of three possible forms: bulk for a school or group, a new account for
// the client, or an existing state. The opening part differs, while the operation and the rows
// that follow are common. The whole schedule is sent and not just the changes, so an empty list
// yields a command with no TERMINARZ_NOWY elements.
wxString TFTermNowy::BuildSaveCommand() const
{
    schedules::SettlementKind kind = schedules::SettlementKind::Annual;
    SelectedKind(kind);
    wxString text;
    if (mode == kBulkMode)
    {
        const wxString newMarker = schedules::PeriodMarker(kind, periodCode);
        text =
            overwrite->GetValue()
                ? FormatCommand(L"<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\" NADPISYWAC=\"1\" "
                                L"KONTO=\"%s\" UWAGA=\"%s\">",
                                accountNumber, newMarker)
                : FormatCommand(L"<TRANSAKCJA TYP=\"TERMINARZ_WPLAT_WSZYSTKICH\" KONTO=\"%s\" UWAGA=\"%s\">",
                                accountNumber, newMarker);
        text += FormatCommand(L"<GRUPA ID_GRUPA=\"%ld\"/>", groupId);
    }
    else if (stateId == 0)
    {
        text = L"<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\">";
        text += FormatCommand(L"<KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/>", clientId);
        text += FormatCommand(L"<STAN_NOWY KONTO=\"%s\" UWAGA=\"%s\"/>", accountNumber,
                              schedules::PeriodMarker(kind, periodCode));
    }
    else
    {
        text = L"<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\">";
        text += FormatCommand(L"<KLIENT ID_KLIENT=\"%ld\"/>", clientId);
        // Names the existing state together with the counter read at loading. No marker is sent
        // here, unlike in the two other forms.
        text += FormatCommand(L"<STAN ID_STAN=\"%ld\" ZMIANA_NR=\"%s\"/>", stateId, stateCounter);
    }
    text += FormatCommand(L"<OPERACJA DATA=\"%s\" OPIS=\"%s\"/>", assignDate->GetEnteredText(),
                          description->GetValue());
    for (const Row& row : rows)
        text += FormatCommand(L"<TERMINARZ_NOWY TYP=\"%d\" DATA=\"%s\" KWOTA=\"%s\"/>", 1, row.date,
                              schedules::AmountForCommand(row.amount));
    return text + L"</TRANSAKCJA>";
}

// Returns whether the engine accepted the command. Outside bulk mode it also takes over the ids
// from the answer, so that GetStateId and GetHolderId are valid for the caller after the dialog
// closes; bulk saving leaves them as they were.
bool TFTermNowy::Save()
{
    TEngineQuery query;
    const wxString command = BuildSaveCommand();
    if (mode != kBulkMode)
    {
        if (!query.ExecuteWrite(command))
            return false;
        stateId = query.GetFieldLong("ID_STAN");
        holderId = query.GetFieldLong("ID_RACHUNEK");
        return true;
    }
    if (groupId != 0)
    {
        // The busy window lives as long as this block, so it stays up during the write and
        // disappears on return.
        wxBusyInfo busy(_(L"Zakładanie terminarzy, proszę czekać..."), this);
        return query.ExecuteWrite(command);
    }
    return query.ExecuteWrite(command, true, true);
}

// An empty list needs the user's consent, and the date and description are then not checked. A
// list with rows must have both, because they describe the saved operation.
void TFTermNowy::OnOk(wxCommandEvent&)
{
    if (rows.empty())
    {
        const wxString question =
            hadSchedule
                ? _(L"Lista pozycji terminarza jest pusta. Czy usunąć terminarz?")
                : _(L"Lista pozycji terminarza jest pusta\nCzy zapisać konto rozliczeniowe bez terminarza?");
        if (!SZK_LOCAL::Ask(this, question))
            return;
    }
    else
    {
        if (assignDate->GetEnteredText().empty())
            return SZK_LOCAL::Error(this, _(L"Brak daty operacji"));
        if (description->GetValue().empty())
            return SZK_LOCAL::Error(this, _(L"Brak opisu"));
    }
    // A failed save leaves the dialog open with its rows intact, so the user can correct something
    // or try again.
    if (Save())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
