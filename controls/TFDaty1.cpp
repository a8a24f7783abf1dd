/*
 * Lets the user give either one day or a range, chosen by a radio box, with three date entries
 * that work alike: entries[0] is the single date, entries[1] the start and entries[2] the end.
 * Each has a text field and a calendar folded out by its button; opening copies the field's date
 * into the calendar, and a selection there is written back. The mode decides which panel is
 * enabled and which entries OnOk checks. The getters read the fields whatever the mode, so a
 * caller needs GetRangeMode to know which apply.
 */
#include "controls/TFDaty1.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
// The three buttons share one handler, as do the three calendars; the event's id tells them apart.
wxBEGIN_EVENT_TABLE(TFDaty1, wxDialog)
    EVT_INIT_DIALOG(TFDaty1::OnInitDialog)
    EVT_RADIOBOX(TFDaty1::ID_MODE, TFDaty1::OnModeChanged)
    EVT_BUTTON(TFDaty1::ID_DATE_BUTTON, TFDaty1::OnCalendarButton)
    EVT_BUTTON(TFDaty1::ID_START_BUTTON, TFDaty1::OnCalendarButton)
    EVT_BUTTON(TFDaty1::ID_END_BUTTON, TFDaty1::OnCalendarButton)
    EVT_CALENDAR_SEL_CHANGED(TFDaty1::ID_DATE_CALENDAR, TFDaty1::OnCalendarChanged)
    EVT_CALENDAR_SEL_CHANGED(TFDaty1::ID_START_CALENDAR, TFDaty1::OnCalendarChanged)
    EVT_CALENDAR_SEL_CHANGED(TFDaty1::ID_END_CALENDAR, TFDaty1::OnCalendarChanged)
    EVT_CALENDAR(TFDaty1::ID_DATE_CALENDAR, TFDaty1::OnCalendarDoubleClick)
    EVT_CALENDAR(TFDaty1::ID_START_CALENDAR, TFDaty1::OnCalendarDoubleClick)
    EVT_CALENDAR(TFDaty1::ID_END_CALENDAR, TFDaty1::OnCalendarDoubleClick)
    EVT_BUTTON(wxID_OK, TFDaty1::OnOk)
wxEND_EVENT_TABLE()

namespace
{
namespace SZK_LOCAL
{
void ShowMessage(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

} // namespace SZK_LOCAL
} // namespace

TFDaty1::TFDaty1(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    const wxString modes[] = {_("Data"), _("Zakres dat")};
    mode = new wxRadioBox(this, ID_MODE, _(L"Rodzaj wyboru"), wxDefaultPosition, wxDefaultSize, 2, modes, 2,
                          wxRA_SPECIFY_COLS);

    // Builds the controls of one entry. The windows belong to their parent, so copying the
    // returned entry into entries copies no control.
    auto makeEntry = [](wxWindow* parent, int buttonId, int calendarId)
    {
        DateEntry entry;
        entry.field = new wxMaskedTextCtrl(parent, wxID_ANY);
        entry.button = new wxButton(parent, buttonId, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        entry.button->SetMinSize(wxSize(std::max(30, entry.button->GetBestSize().GetWidth()), -1));
        entry.calendar = new wxCalendarCtrl(parent, calendarId);
        entry.calendar->SetMinSize(wxSize(std::max(200, entry.calendar->GetBestSize().GetWidth()), -1));
        return entry;
    };

    datePanel = new wxPanel(this);
    auto* dateBox = new wxStaticBoxSizer(wxHORIZONTAL, datePanel, _("Data"));
    // The controls are children of the static box rather than of the panel, as wxStaticBoxSizer
    // expects of its contents.
    entries[0] = makeEntry(dateBox->GetStaticBox(), ID_DATE_BUTTON, ID_DATE_CALENDAR);
    dateBox->Add(entries[0].field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    dateBox->Add(entries[0].button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    dateBox->Add(entries[0].calendar, 0, wxALL, 5);
    datePanel->SetSizer(dateBox);

    rangePanel = new wxPanel(this);
    auto* rangeBox = new wxStaticBoxSizer(wxVERTICAL, rangePanel, _("Zakres dat"));
    wxStaticBox* rangeParent = rangeBox->GetStaticBox();
    auto* startLabel = new wxStaticText(rangeParent, wxID_ANY, _(L"Data początkowa"));
    entries[1] = makeEntry(rangeParent, ID_START_BUTTON, ID_START_CALENDAR);
    auto* endLabel = new wxStaticText(rangeParent, wxID_ANY, _(L"Data końcowa"));
    entries[2] = makeEntry(rangeParent, ID_END_BUTTON, ID_END_CALENDAR);
    auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
    const std::pair<wxStaticText*, DateEntry*> rows[] = {{startLabel, &entries[1]}, {endLabel, &entries[2]}};
    for (const auto& [rowLabel, entry] : rows)
    {
        grid->Add(rowLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(entry->field, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(entry->button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
        grid->Add(entry->calendar, 0, wxALL, 5);
    }
    // Clear of the box's frame at the right and at the bottom.
    rangeBox->Add(grid, 0, wxRIGHT | wxBOTTOM, 5);
    rangePanel->SetSizer(rangeBox);

    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_(L"Wybór dat"));
    // Setting the selection from code sends no event, so OnModeChanged does not run and rangePanel
    // is disabled separately below to match.
    mode->SetSelection(0);
    // The calendars are hidden before FitPanels measures, so the dialog opens at its folded size.
    for (DateEntry& entry : entries)
    {
        entry.calendar->Hide();
        entry.field->SetMask(SessionDateFormat);
    }
    rangePanel->Disable();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(mode, 0, wxEXPAND | wxALL, 5);
    column->Add(datePanel, 0, wxALL, 5);
    column->Add(rangePanel, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    FitPanels();
    Centre(wxBOTH);
}

// 0 is the single date and 1 the range, in the order of modes in the constructor.
int TFDaty1::GetRangeMode() const
{
    return mode->GetSelection();
}

wxString TFDaty1::GetDate() const
{
    return entries[0].field->GetEnteredText();
}

// Gives whatever the field holds even in single-date mode; switching the mode clears no field.
wxString TFDaty1::GetStartDate() const
{
    return entries[1].field->GetEnteredText();
}

wxString TFDaty1::GetEndDate() const
{
    return entries[2].field->GetEnteredText();
}

// Works from the inside out: the dialog's sizer takes its size from the panels, so theirs must be
// renewed first. Needed after each folding, as SetSizeHints also sets the minimum size, which
// would otherwise stay at the old one.
void TFDaty1::FitPanels()
{
    datePanel->GetSizer()->SetSizeHints(datePanel);
    rangePanel->GetSizer()->SetSizeHints(rangePanel);
    GetSizer()->SetSizeHints(this);
    Layout();
}

// Only the single date starts with today; the range fields get no value here. Skip lets wxDialog
// go on with its own initialisation.
void TFDaty1::OnInitDialog(wxInitDialogEvent& event)
{
    entries[0].field->SetValue(FormatDate(wxDateTime::Today()));
    event.Skip();
}

// Disabling a panel disables the controls in it, so only the chosen mode's entries react.
void TFDaty1::OnModeChanged(wxCommandEvent& event)
{
    const bool range = mode->GetSelection() == 1;
    datePanel->Enable(!range);
    rangePanel->Enable(range);
}

void TFDaty1::OnCalendarButton(wxCommandEvent& event)
{
    // The index is the distance from the first button's id, so the three ids must run without gaps
    // in the order of entries: ID_DATE_BUTTON + 2 gives entries[2], the end.
    DateEntry& entry = entries[event.GetId() - ID_DATE_BUTTON];
    if (entry.calendar->IsShown())
    {
        entry.calendar->Hide();
        entry.field->Enable();
        entry.button->SetLabel(">>");
    }
    else
    {
        entry.calendar->Show();
        wxDateTime date;
        // A text that does not parse leaves the calendar on the day it had.
        if (ParseSessionDate(date, entry.field->GetEnteredText()))
            entry.calendar->SetDate(date);
        entry.field->Disable();
        entry.button->SetLabel("<<");
    }
    FitPanels();
}

void TFDaty1::OnCalendarChanged(wxCalendarEvent& event)
{
    // The calendar ids need the same unbroken order as the button ids.
    const DateEntry& entry = entries[event.GetId() - ID_DATE_CALENDAR];
    entry.field->SetValue(FormatDate(entry.calendar->GetDate()));
}

void TFDaty1::OnCalendarDoubleClick(wxCalendarEvent& event)
{
    EndModal(wxID_OK);
}

void TFDaty1::OnOk(wxCommandEvent& event)
{
    if (GetRangeMode() == 1)
    {
        const wxString start = GetStartDate();
        const wxString end = GetEndDate();
        // One empty end means a range open on that side; with both empty there is no range at all.
        if (start.empty() && end.empty())
        {
            SZK_LOCAL::ShowMessage(this,
                                   _(L"Musi być podana przynajmniej jedna data: początkowa lub końcowa"));
            return;
        }
        // The end is not checked when the start fails. The comparison below relies on this step,
        // since wxDateTime's operators need valid dates.
        if (!entries[1].field->CheckDateOrEmpty() || !entries[2].field->CheckDateOrEmpty())
            return;
        // Equal days pass: the 10th to the 10th is a range of one day, while the 10th to the 9th
        // is refused.
        if (!start.empty() && !end.empty() && ParseDate(GetStartDate()) > ParseDate(GetEndDate()))
        {
            SZK_LOCAL::ShowMessage(this,
                                   _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"));
            return;
        }
    }
    else
    {
        // The single date is compulsory, unlike one end of a range. The range fields are not
        // looked at in this mode.
        if (GetDate().empty())
        {
            SZK_LOCAL::ShowMessage(this, _(L"Należy podać datę operacji"));
            return;
        }
        if (!entries[0].field->CheckDateOrEmpty())
            return;
    }
    EndModal(wxID_OK);
}
} // namespace szk
