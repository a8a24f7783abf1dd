/*
 * Builds the drop-down panel of the date-time combo and carries its value in and out. OnPopup
 * loads the picker's value into the calendar and time entry, and GetPopupDateTime joins the two
 * back into one moment. That moment reaches the picker through OnOk, run by the button or by
 * Enter. The child controls exist only after Create, so the value methods test for them first.
 */
#include "controls/wxCustomDateTimePickerPopup.h"
#include "controls/wxCustomDateTimePicker.h"
#include "controls/wxTimePickerCtrl.h"
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace szk
{
bool wxCustomDateTimePickerPopup::Create(wxWindow* parent)
{
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxRAISED_BORDER | wxTAB_TRAVERSAL))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));

    calendar = new wxCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                  wxBORDER_NONE, "CalendarCtrl");
    timePicker = new wxTimePickerCtrl(this, wxID_ANY);
    auto* ok = new wxButton(this, wxID_OK, wxEmptyString);
    ok->Bind(wxEVT_BUTTON, &wxCustomDateTimePickerPopup::OnOk, this);
    // A popup window has no default button of its own: Enter presses OK.
    if (wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow))
        ok->SetDefault();
    else
        Bind(wxEVT_CHAR_HOOK, &wxCustomDateTimePickerPopup::OnCharHook, this);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(calendar, 1, wxEXPAND | wxALL, 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(timePicker, 3, wxEXPAND | wxALL, 2);
    row->Add(ok, 2, wxEXPAND | wxALL, 2);
    column->Add(row, 0, wxEXPAND);
    SetSizerAndFit(column);
    return true;
}

void wxCustomDateTimePickerPopup::OnPopup()
{
    // The combo is reached through the popup interface, and the cast gives null for a combo of
    // another class. Testing calendar covers timePicker too, since Create makes both together.
    auto* picker = dynamic_cast<wxCustomDateTimePicker*>(GetComboCtrl());
    if (!picker || !calendar)
        return;
    const wxDateTime value = picker->GetDateTime();
    // The calendar cannot show an invalid date; it keeps its own then.
    if (value.IsValid())
        calendar->SetDate(value);
    timePicker->SetTime(value);
}

wxDateTime wxCustomDateTimePickerPopup::GetPopupDateTime() const
{
    if (!calendar)
        return wxDateTime();
    const wxDateTime day = calendar->GetDate();
    const wxDateTime time = timePicker->GetTime();
    // One invalid half makes the whole result invalid, so no part of a date is passed on.
    if (!day.IsValid() || !time.IsValid())
        return wxDateTime();
    // The time entry's own date is ignored: 5 March in the calendar and 14:30:15 in the entry give
    // 5 March 14:30:15, with zero milliseconds.
    return wxDateTime(day.GetDay(), day.GetMonth(), day.GetYear(), time.GetHour(), time.GetMinute(),
                      time.GetSecond(), 0);
}

wxString wxCustomDateTimePickerPopup::GetStringValue() const
{
    return FormatPickerDateTime(GetPopupDateTime());
}

wxSize wxCustomDateTimePickerPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    // The size fitted to the sizer in Create stands, whatever the combo suggests.
    return GetSize();
}

void wxCustomDateTimePickerPopup::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_RETURN && event.GetKeyCode() != WXK_NUMPAD_ENTER)
    {
        // Without Skip the other keys would never reach the calendar or the time entry.
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    OnOk(click);
}

void wxCustomDateTimePickerPopup::OnOk(wxCommandEvent& event)
{
    if (auto* picker = dynamic_cast<wxCustomDateTimePicker*>(GetComboCtrl()))
        picker->SetDateTime(GetPopupDateTime());
    Dismiss();
}
} // namespace szk
