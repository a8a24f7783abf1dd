/*
 * Asks for one date through a text field and a calendar, where the field holds the answer and
 * GetDate reads nothing else. Opening the calendar copies the field's date into it and locks the
 * field; a selection in the calendar is then written back to the field. The title given to the
 * constructor gives way to a fixed one, and the OK and Cancel buttons are left to wxDialog's own
 * handling.
 */
#include "controls/TFData.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
// The handlers are not virtual: a derived dialog that wants another reaction must map the event in
// its own table, which is searched first.
wxBEGIN_EVENT_TABLE(TFData, wxDialog)
    EVT_BUTTON(TFData::ID_CALENDAR_BUTTON, TFData::OnCalendarButton)
    EVT_CALENDAR_SEL_CHANGED(TFData::ID_CALENDAR, TFData::OnCalendarChanged)
    EVT_CALENDAR(TFData::ID_CALENDAR, TFData::OnCalendarDoubleClick)
wxEND_EVENT_TABLE()

TFData::TFData(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // The blanks give the label its width.
    label = new wxStaticText(this, wxID_ANY, _(L"Podaj datę") + wxString(' ', 33));
    dateField = new wxMaskedTextCtrl(this, wxID_ANY, wxEmptyString, wxEmptyString);
    calendarButton =
        new wxButton(this, ID_CALENDAR_BUTTON, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    calendarButton->SetMinSize(wxSize(std::max(30, calendarButton->GetBestSize().GetWidth()), -1));
    calendar = new wxCalendarCtrl(this, ID_CALENDAR, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxCAL_SHOW_HOLIDAYS | wxCAL_SUNDAY_FIRST | wxWANTS_CHARS, "CalendarCtrl");
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_("Data operacji"));
    dateField->SetMask(SessionDateFormat);
    dateField->SetValue(FormatDate(wxDateTime::Today()));
    // Hidden before Fit, so the dialog starts without room for the calendar.
    calendar->Hide();

    auto* column = new wxFlexGridSizer(1, 20, 0);
    column->AddGrowableCol(0);
    // Row 2 is the calendar's: label 0, date row 1, calendar 2, buttons 3. A row added above it
    // changes this index.
    column->AddGrowableRow(2);
    column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(dateField, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    dateRow->Add(calendarButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    column->Add(dateRow, 0, wxEXPAND);
    column->Add(calendar, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

wxString TFData::GetDate() const
{
    return dateField->GetEnteredText();
}

void TFData::SetDate(const wxDateTime& date)
{
    dateField->SetValue(FormatDate(date));
    // The calendar is given valid dates only; otherwise it stays on its earlier day.
    if (date.IsValid())
        calendar->SetDate(date);
}

void TFData::SetToday()
{
    dateField->SetValue(FormatDate(wxDateTime::Today()));
}

void TFData::OnCalendarButton(wxCommandEvent& event)
{
    if (calendar->IsShown())
    {
        calendar->Hide();
        dateField->Enable();
        calendarButton->SetLabel(">>");
    }
    else
    {
        calendar->Show();
        wxDateTime date;
        // A text that does not parse leaves the calendar where it was.
        if (ParseSessionDate(date, dateField->GetEnteredText()))
            calendar->SetDate(date);
        dateField->Disable();
        calendarButton->SetLabel("<<");
    }
    // Layout places the controls for the new visibility, then Fit resizes the dialog around them.
    Layout();
    Fit();
}

void TFData::OnCalendarChanged(wxCalendarEvent& event)
{
    dateField->SetValue(FormatDate(calendar->GetDate()));
}

void TFData::OnCalendarDoubleClick(wxCalendarEvent& event)
{
    EndModal(wxID_OK);
}
} // namespace szk
