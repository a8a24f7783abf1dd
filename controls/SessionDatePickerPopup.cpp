/*
 * Shows a calendar for the picker and hands the chosen day back to it. The picker keeps the date
 * and its range: creation copies the range, and each drop-down selects the picker's date, or today
 * when it has none. Mouse and Enter both end in Choose.
 */
#include "controls/SessionDatePickerPopup.h"
#include "controls/SessionDatePicker.h"
#include "core/DateFormat.h"
#include <algorithm>

namespace szk
{
bool SessionDatePickerPopup::Create(wxWindow* parent)
{
    if (!wxGenericCalendarCtrl::Create(parent, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS |
                                           wxCAL_SEQUENTIAL_MONTH_SELECTION | wxBORDER_SIMPLE))
        return false;
    // The picker's SetRange reaches only a calendar already created, so a range set earlier is
    // fetched here.
    wxDateTime low, high;
    owner->GetRange(&low, &high);
    SetDateRange(low, high);
    Bind(wxEVT_LEFT_DOWN, &SessionDatePickerPopup::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &SessionDatePickerPopup::OnKeyDown, this);
    return true;
}

void SessionDatePickerPopup::OnPopup()
{
    const wxDateTime value = owner->GetValue();
    SetDate(value.IsValid() ? value : wxDateTime::Today());
}

wxString SessionDatePickerPopup::GetStringValue() const
{
    return FormatDate(owner->GetValue());
}

wxSize SessionDatePickerPopup::GetAdjustedSize(int minWidth, int, int)
{
    const wxSize best = GetBestSize();
    return wxSize(std::max(minWidth, best.x), best.y);
}

void SessionDatePickerPopup::Choose(const wxDateTime& day)
{
    // The picker takes the day before the calendar closes, so that GetStringValue already gives
    // the new date.
    owner->ChangeDate(day, true);
    Dismiss();
}

void SessionDatePickerPopup::OnLeftDown(wxMouseEvent& event)
{
    wxDateTime day;
    if (HitTest(event.GetPosition(), &day) == wxCAL_HITTEST_DAY && day.IsValid())
    {
        // The calendar marks the day first; the choice follows.
        event.Skip();
        // The day is copied into the call, which runs after this handler has returned.
        CallAfter([this, day] { Choose(day); });
        return;
    }
    event.Skip();
}

void SessionDatePickerPopup::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Choose(GetDate());
        break;
    case WXK_ESCAPE:
        Dismiss();
        break;
    default:
        event.Skip();
    }
}
} // namespace szk
