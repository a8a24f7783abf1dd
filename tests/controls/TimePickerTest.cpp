/*
 * Checks a masked time field, a date and time picker, and the picker's popup, which joins a
 * calendar with such a time field. OnPopup loads the picker's value into the popup, the test edits
 * the two parts, and OnOk writes the combined value back. An invalid date is an accepted value
 * along this path and shows as a message instead of a date. The tests call the popup's methods
 * directly, without opening it on screen.
 */
#include "controls/wxCustomDateTimePicker.h"
#include "controls/wxCustomDateTimePickerPopup.h"
#include "controls/wxTimePickerCtrl.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <wx/calctrl.h>

using namespace szk::test;

namespace
{
class TimePickerTest : public ::testing::Test
{
protected:
    // Builds the value GetTime should give: today's date with the given time. Starting from
    // midnight leaves the milliseconds at 0, which matters because equality compares them too.
    static wxDateTime TodayAt(int hour, int minute, int second)
    {
        wxDateTime at = wxDateTime::Today();
        at.SetHour(hour);
        at.SetMinute(minute);
        at.SetSecond(second);
        return at;
    }
    // Parent of the pickers, which are deleted with it; a new one is made for each test.
    ControlFrame window;
};

struct TimePickerTyped
{
    const char* typed;
    const char* shown; // after GetTime's validation
    int hour;          // -1: invalid
    // This and the second are not compared when hour is -1.
    int minute;
    int second;
};

// Digits are typed without colons, which the mask supplies. An hour of 24 or a second of 60 stays
// in the field as typed but reads as an invalid time.
const TimePickerTyped TimePickerTypedCases[] = {
    {"093000", "09:30:00", 9, 30, 0},
    // Positions fill from the left: hour 93.
    {"930", "93:0_:__", -1, 0, 0},
    // A minute of 5 and a blank reads 50; the absent seconds become 00.
    {"235", "23:50:00", 23, 50, 0},
    {"240000", "24:00:00", -1, 0, 0},
    {"125960", "12:59:60", -1, 0, 0},
    {"", "__:__:__", -1, 0, 0},
};
} // namespace

TEST_F(TimePickerTest, TypedTimesAreNormalisedAndRead)
{
    for (const auto& c : TimePickerTypedCases)
    {
        SCOPED_TRACE(c.typed);
        // A new picker for each row, so no digits or cursor position carry over.
        auto* picker = new szk::wxTimePickerCtrl(window.panel, wxID_ANY);
        EXPECT_EQ("hh:nn:ss", picker->GetMask());
        TypeText(picker, c.typed);
        // Must come before GetValue, since reading the time also completes the text: "235" becomes
        // 23:50:00 here.
        const wxDateTime time = picker->GetTime();
        EXPECT_EQ(c.shown, picker->GetValue());
        if (c.hour < 0)
            EXPECT_FALSE(time.IsValid());
        else
            EXPECT_EQ(TodayAt(c.hour, c.minute, c.second), time);
        picker->Destroy();
    }
}

TEST_F(TimePickerTest, SetTimeWritesTwoDigitsEach)
{
    auto* picker = new szk::wxTimePickerCtrl(window.panel, wxID_ANY);
    // Single digits show the zero padding, and a date in 2020 shows that the date part is dropped.
    picker->SetTime(wxDateTime(5, wxDateTime::Mar, 2020, 7, 4, 9));
    EXPECT_EQ("07:04:09", picker->GetValue());
    // Only the time is kept: the date is today's.
    EXPECT_EQ(TodayAt(7, 4, 9), picker->GetTime());
}

TEST_F(TimePickerTest, DateTimePickerShowsItsValue)
{
    wxDateTime now = wxDateTime::Now();
    now.SetMillisecond(0);
    auto* picker = new szk::wxCustomDateTimePicker(window.panel, wxID_ANY, now);
    EXPECT_EQ(now, picker->GetDateTime());
    EXPECT_EQ(now.Format(), picker->GetValue());
    // The client area is exactly as wide as the text with one space on either side.
    EXPECT_EQ(picker->GetTextExtent(" " + now.Format() + " ").GetWidth(), picker->GetClientSize().GetWidth());

    picker->SetDateTime(wxDateTime());
    EXPECT_FALSE(picker->GetDateTime().IsValid());
    EXPECT_EQ(_("Invalid date and/or time"), picker->GetValue());
}

TEST_F(TimePickerTest, PopupOkTakesTheChosenDayAtTheShownTime)
{
    // Hour, minute and second all differ, so a mix-up between them would show.
    const wxDateTime held(5, wxDateTime::Nov, 2024, 14, 25, 36);
    auto* picker = new szk::wxCustomDateTimePicker(window.panel, wxID_ANY, held);
    // The picker hands out its popup under a general type; the cast gives access to the calendar,
    // the time field and OnOk.
    auto* popup = dynamic_cast<szk::wxCustomDateTimePickerPopup*>(picker->GetPopupControl());
    ASSERT_NE(nullptr, popup);
    ASSERT_NE(nullptr, popup->GetCalendar());
    EXPECT_EQ("CalendarCtrl", popup->GetCalendar()->GetName());
    // The width and heights offered are ignored: the popup keeps its own size.
    EXPECT_EQ(popup->GetSize(), popup->GetAdjustedSize(10, 10, 1000));

    popup->OnPopup();
    EXPECT_TRUE(popup->GetCalendar()->GetDate().IsSameDate(held));
    EXPECT_EQ("14:25:36", popup->GetTimePicker()->GetValue());

    // Closed without OK: the value stays, the text would show the popup's.
    popup->GetCalendar()->SetDate(wxDateTime(9, wxDateTime::Dec, 2024));
    // The day comes from the calendar and the time from the time field, still 14:25:36 as loaded
    // by OnPopup.
    const wxDateTime chosen(9, wxDateTime::Dec, 2024, 14, 25, 36);
    EXPECT_EQ(szk::FormatPickerDateTime(chosen), popup->GetStringValue());
    EXPECT_EQ(held, picker->GetDateTime());

    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    popup->OnOk(click);
    EXPECT_EQ(chosen, picker->GetDateTime());
    EXPECT_EQ(chosen.Format(), picker->GetValue());
}

TEST_F(TimePickerTest, PopupOkWithoutATimeStoresAnInvalidValue)
{
    auto* picker = new szk::wxCustomDateTimePicker(window.panel, wxID_ANY,
                                                   wxDateTime(5, wxDateTime::Nov, 2024, 8, 0, 0));
    auto* popup = dynamic_cast<szk::wxCustomDateTimePickerPopup*>(picker->GetPopupControl());
    ASSERT_NE(nullptr, popup);
    popup->OnPopup();
    // With the time field empty there is no valid time, which makes the combined value invalid
    // even though the calendar still holds a day.
    popup->GetTimePicker()->SetValue("");
    EXPECT_FALSE(popup->GetPopupDateTime().IsValid());
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    // OnOk does not fall back to the held 5 November 08:00; it stores the invalid value.
    popup->OnOk(click);
    EXPECT_FALSE(picker->GetDateTime().IsValid());
    EXPECT_EQ(_("Invalid date and/or time"), picker->GetValue());
}

TEST_F(TimePickerTest, EnterInThePopupPressesOk)
{
    auto* picker = new szk::wxCustomDateTimePicker(window.panel, wxID_ANY,
                                                   wxDateTime(5, wxDateTime::Nov, 2024, 8, 0, 0));
    auto* popup = dynamic_cast<szk::wxCustomDateTimePickerPopup*>(picker->GetPopupControl());
    ASSERT_NE(nullptr, popup);
    popup->OnPopup();
    popup->GetTimePicker()->SetValue("101500");
    // The letter is not taken and the picker keeps 08:00, although the popup already shows 10:15.
    // Enter in the same field is taken and stores the new time.
    EXPECT_FALSE(SendKeyEvent(popup->GetTimePicker(), wxEVT_CHAR_HOOK, 'A', 'A'));
    EXPECT_EQ(wxDateTime(5, wxDateTime::Nov, 2024, 8, 0, 0), picker->GetDateTime());
    EXPECT_TRUE(SendKeyEvent(popup->GetTimePicker(), wxEVT_CHAR_HOOK, WXK_RETURN, WXK_RETURN));
    EXPECT_EQ(wxDateTime(5, wxDateTime::Nov, 2024, 10, 15, 0), picker->GetDateTime());
}
