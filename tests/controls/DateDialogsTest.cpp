/*
 * Drives the date dialogs without showing them: one date, the day closing, a range in two pickers
 * or two masked fields, and the choice between one date and a range. Each test builds a dialog on
 * a hidden-or-shown parent window, fills its fields directly, sends the button, calendar or radio
 * events by hand and then looks at the code the dialog ended with, where 0 means it is still open.
 * Message boxes come up inside the event being sent, so that call is wrapped in the expectation
 * that answers the box. The session format and the booking date are globals the dialogs depend on,
 * which the fixture sets before a test and puts back after it.
 */
#include "controls/SessionDatePicker.h"
#include "controls/TFData.h"
#include "controls/TFDataZamkniecia.h"
#include "controls/TFDaty.h"
#include "controls/TFDaty1.h"
#include "controls/TFDatyPicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DatabaseStartup.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Shared by the tests of the picker dialog and of the masked range dialog, which refuse a reversed
// range with the same words.
const wxString DateDialogsRangeMessage =
    L"Data końcowa musi być późniejsza lub taka sama jak data początkowa";

// Ends recorded instead of leaving a modal loop; protected parts opened up.
template <class Dialog> class Recording : public Dialog
{
public:
    explicit Recording(wxWindow* parent) : Dialog(parent, wxID_ANY) {}
    // The dialogs here are not run by ShowModal, so there is no modal loop to leave; keeping the
    // code lets the dialog live on and be used again in the same test.
    void EndModal(int code) override { ended = code; }
    // Zero stands for a dialog not ended, which works because wxID_OK and wxID_CANCEL are both
    // nonzero.
    int ended = 0;
};

// The code a dialog ended with, with or without a modal loop.
template <class Dialog> int EndedWith(const Recording<Dialog>& dialog)
{
    // A code passed to EndModal wins; otherwise the dialog's own return code is taken. A test that
    // reuses a dialog has to clear both.
    return dialog.ended != 0 ? dialog.ended : dialog.GetReturnCode();
}

class DataDialog : public Recording<TFData>
{
public:
    using Recording::Recording;
    using TFData::calendar;
    using TFData::calendarButton;
    using TFData::dateField;
    using TFData::label;
};

// The names are taken from TFData because this dialog inherits its field, label and calendar from
// there.
class ClosingDialog : public Recording<TFDataZamkniecia>
{
public:
    using Recording::Recording;
    using TFData::calendar;
    using TFData::dateField;
    using TFData::label;
};

class RangeDialog : public Recording<TFDaty>
{
public:
    using Recording::Recording;
    using TFDaty::endField;
    using TFDaty::startField;
};

// The tests index entries by role: 0 is the single date, 1 the start of the range and 2 its end.
class ChoiceDialog : public Recording<TFDaty1>
{
public:
    using Recording::Recording;
    using TFDaty1::datePanel;
    using TFDaty1::entries;
    using TFDaty1::mode;
    using TFDaty1::rangePanel;
};

class PickerDialog : public Recording<TFDatyPicker>
{
public:
    using Recording::Recording;
    using TFDatyPicker::endPicker;
    using TFDatyPicker::startPicker;
};

// Sends the button's event straight to its handlers, so everything the click causes, message boxes
// included, is over when this returns. A missing button fails the test but returns only from this
// helper, and the calling test runs on.
void DateDialogsClick(wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(nullptr, button) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// A day picked in the calendar; a double click selects the day first, as
// the toolkit does.
void DateDialogsCalendar(wxCalendarCtrl* calendar, const wxDateTime& day, wxEventType type)
{
    // The control is moved as well as the event filled, so a handler finds the same day whichever
    // of the two it reads.
    calendar->SetDate(day);
    if (type == wxEVT_CALENDAR_DOUBLECLICKED)
    {
        wxCalendarEvent selected(calendar, day, wxEVT_CALENDAR_SEL_CHANGED);
        calendar->GetEventHandler()->ProcessEvent(selected);
    }
    wxCalendarEvent event(calendar, day, type);
    calendar->GetEventHandler()->ProcessEvent(event);
}

// Setting a radio box's selection from code sends no event, so the event a user's choice would
// cause is sent here; without it the dialog would not learn of the new mode.
void DateDialogsChooseMode(ChoiceDialog& dialog, int selection)
{
    dialog.mode->SetSelection(selection);
    wxCommandEvent event(wxEVT_RADIOBOX, TFDaty1::ID_MODE);
    event.SetInt(selection);
    event.SetEventObject(dialog.mode);
    dialog.mode->GetEventHandler()->ProcessEvent(event);
}

// Answers the day-closing dialog as if the operator picked the day.
class DateDialogsClosingAnswer : public wxExpectModalBase<TFDataZamkniecia, DateDialogsClosingAnswer>
{
public:
    DateDialogsClosingAnswer(int code, const wxDateTime& day) : code(code), day(day) {}

protected:
    // Called in place of showing the dialog, and its result becomes what ShowModal returns. The
    // day is set even when the code is wxID_CANCEL, so a caller that ignored the code would be
    // caught by getting a date back.
    int OnInvoked(TFDataZamkniecia* dialog) const override
    {
        dialog->SetDate(day);
        return code;
    }

private:
    int code;
    wxDateTime day;
};

// Gives the tests a known starting point, 5 November 2024 as the booking date in day-first format.
// The dialogs are local to the test bodies, so they are gone before the window that is their
// parent.
class DateDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionDateFormat = "dd-mm-yyyy";
        BookingDate = "05-11-2024";
    }
    void TearDown() override
    {
        SessionDateFormat = savedFormat;
        BookingDate = savedBooking;
        DayClosingDateHook().Set(savedHook);
    }
    // These three are initialised when the fixture is constructed, which is before SetUp runs, so
    // they hold the values from before the test's own.
    wxString savedFormat = SessionDateFormat;
    wxString savedBooking = BookingDate;
    DayClosingDateAsker::Function savedHook = DayClosingDateHook().Get();
    ControlFrame window;
};
} // namespace

// ---- one date ----

TEST_F(DateDialogsTest, OneDateDialogStartsOnTodayInTheSessionFormat)
{
    // The format is changed before each dialog is built, and the field's mask is expected to match
    // it.
    for (const char* format : {"dd-mm-yyyy", "yyyy-mm-dd"})
    {
        SessionDateFormat = format;
        DataDialog dialog(window.frame);
        EXPECT_EQ(L"Data operacji", dialog.GetTitle());
        EXPECT_EQ(L"Podaj datę" + wxString(' ', 33), dialog.label->GetLabel());
        EXPECT_EQ(format, dialog.dateField->GetMask());
        EXPECT_EQ(FormatDate(wxDateTime::Today()), dialog.GetDate());
        EXPECT_FALSE(dialog.calendar->IsShown());
        EXPECT_EQ("CalendarCtrl", dialog.calendar->GetName());

        dialog.SetDate(wxDateTime(5, wxDateTime::Nov, 2024));
        EXPECT_EQ(SessionDateFormat == "dd-mm-yyyy" ? "05-11-2024" : "2024-11-05", dialog.GetDate());
        // The calendar follows a date set from code even while it is folded away.
        EXPECT_TRUE(dialog.calendar->GetDate().IsSameDate(wxDateTime(5, wxDateTime::Nov, 2024)));
        // An emptied field reads as an empty text, without the mask's separators.
        dialog.dateField->SetValue("");
        EXPECT_EQ("", dialog.GetDate());
        dialog.SetToday();
        EXPECT_EQ(FormatDate(wxDateTime::Today()), dialog.GetDate());
    }
}

TEST_F(DateDialogsTest, CalendarButtonFoldsTheCalendarOutAndBack)
{
    DataDialog dialog(window.frame);
    dialog.SetDate(wxDateTime(1, wxDateTime::Jan, 2020));
    // Only the field is changed now, so it differs from the calendar's January 2020. When the
    // calendar opens on 17 March 2023, that day can only have come from the field.
    dialog.dateField->SetValue("17-03-2023");
    const int closedHeight = dialog.GetSize().GetHeight();

    DateDialogsClick(&dialog, TFData::ID_CALENDAR_BUTTON);
    EXPECT_TRUE(dialog.calendar->IsShown());
    EXPECT_TRUE(dialog.calendar->GetDate().IsSameDate(wxDateTime(17, wxDateTime::Mar, 2023)));
    // While the calendar is out the field is locked, and the day is changed by picking alone.
    EXPECT_FALSE(dialog.dateField->IsEnabled());
    EXPECT_EQ("<<", dialog.calendarButton->GetLabel());
    EXPECT_GT(dialog.GetSize().GetHeight(), closedHeight);

    // A picked day goes into the field at once.
    DateDialogsCalendar(dialog.calendar, wxDateTime(20, wxDateTime::Mar, 2023), wxEVT_CALENDAR_SEL_CHANGED);
    EXPECT_EQ("20-03-2023", dialog.GetDate());

    DateDialogsClick(&dialog, TFData::ID_CALENDAR_BUTTON);
    EXPECT_FALSE(dialog.calendar->IsShown());
    EXPECT_TRUE(dialog.dateField->IsEnabled());
    EXPECT_EQ(">>", dialog.calendarButton->GetLabel());
    EXPECT_EQ(closedHeight, dialog.GetSize().GetHeight());
    // Neither picking a day with a single click nor folding the calendar ends the dialog.
    EXPECT_EQ(0, EndedWith(dialog));
}

TEST_F(DateDialogsTest, CalendarKeepsItsDateForAnIncompleteField)
{
    DataDialog dialog(window.frame);
    dialog.SetDate(wxDateTime(1, wxDateTime::Jan, 2020));
    // Four digits fill the day and the month and leave the year blank. That is no date, so opening
    // the calendar has nothing to move it to and it stays on 1 January 2020.
    dialog.dateField->SetValue("1703");
    EXPECT_EQ("17-03-", dialog.GetDate());
    DateDialogsClick(&dialog, TFData::ID_CALENDAR_BUTTON);
    EXPECT_TRUE(dialog.calendar->GetDate().IsSameDate(wxDateTime(1, wxDateTime::Jan, 2020)));
}

TEST_F(DateDialogsTest, DoubleClickInTheCalendarEndsWithOk)
{
    DataDialog dialog(window.frame);
    DateDialogsCalendar(dialog.calendar, wxDateTime(8, wxDateTime::Feb, 2024), wxEVT_CALENDAR_DOUBLECLICKED);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
}

// ---- day closing ----

TEST_F(DateDialogsTest, DayClosingInitialisesItsTexts)
{
    ClosingDialog dialog(window.frame);
    // An old date goes in first, so that finding today afterwards shows that InitDialog replaced
    // it.
    dialog.SetDate(wxDateTime(1, wxDateTime::Jan, 2020));
    dialog.InitDialog();
    EXPECT_EQ(L"Data zamknięcia", dialog.GetTitle());
    EXPECT_EQ(L"Podaj następną datę operacji", dialog.label->GetLabel());
    EXPECT_EQ(FormatDate(wxDateTime::Today()), dialog.GetDate());
}

// Runs the OK button over a table of formats, booking dates and typed texts. A text that is empty,
// incomplete or not after the booking date brings an error box and leaves the dialog open; a later
// day brings the question, and the dialog ends only once that is confirmed.
TEST_F(DateDialogsTest, DayClosingRefusesDatesNotAfterTheBookingDate)
{
    struct Case
    {
        const char* format;
        const char* booking;
        const char* typed;
        const char* message; // null: asks the question
    };
    // The cases keep pointers into buffers owned by these two strings, so the strings have to
    // outlive the table and stay unchanged.
    const wxString later = L"Data musi być późniejsza niż obecna data operacji";
    const wxString empty = L"Podaj następną datę operacji";
    const Case cases[] = {
        {"dd-mm-yyyy", "05-11-2024", "05-11-2024", later},
        {"dd-mm-yyyy", "05-11-2024", "04-11-2024", later},
        {"dd-mm-yyyy", "05-11-2024", "0611", later}, // year left blank
        {"dd-mm-yyyy", "05-11-2024", "", empty},
        {"dd-mm-yyyy", "05-11-2024", "06-11-2024", nullptr},
        {"yyyy-mm-dd", "2024-11-05", "2024-11-05", later},
        {"yyyy-mm-dd", "2024-11-05", "2024-11-06", nullptr},
        // The booking date kept in the other format reads the same.
        {"yyyy-mm-dd", "05-11-2024", "2024-11-05", later},
        {"dd-mm-yyyy", "2024-11-05", "01-01-2025", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.format) + " " + c.booking + " " + c.typed);
        SessionDateFormat = c.format;
        BookingDate = c.booking;
        ClosingDialog dialog(window.frame);
        dialog.dateField->SetValue(c.typed);
        if (c.message)
        {
            // The expectation fails the test if no box comes up, so a silent refusal would not
            // pass here.
            wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(c.message, L"Błąd"));
            EXPECT_EQ(0, EndedWith(dialog));
        }
        else
        {
            // The question repeats the day as it was typed, in the session's format, not in a
            // fixed one.
            const wxString question = wxString::Format(L"Czy zamknąć dzień na %s ?", c.typed);
            wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(question, "Pytanie", wxID_OK));
            EXPECT_EQ(wxID_OK, EndedWith(dialog));
            EXPECT_EQ(c.typed, dialog.GetDate());
        }
    }
}

TEST_F(DateDialogsTest, DayClosingQuestionCancelledKeepsTheDialog)
{
    ClosingDialog dialog(window.frame);
    dialog.dateField->SetValue("06-11-2024");
    // Cancelling the question takes back only the OK: the dialog stays open with its date, ready
    // to be corrected.
    wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK),
                  ExpectBox(L"Czy zamknąć dzień na 06-11-2024 ?", "Pytanie", wxID_CANCEL));
    EXPECT_EQ(0, EndedWith(dialog));
    EXPECT_EQ("06-11-2024", dialog.GetDate());
}

TEST_F(DateDialogsTest, DayClosingDoubleClickGoesThroughTheChecks)
{
    ClosingDialog dialog(window.frame);
    // A double click is checked like the OK button here. The 4th is before the booking date of the
    // 5th and is refused, but the selection event came first, so the field already shows it.
    wxTEST_DIALOG(DateDialogsCalendar(dialog.calendar, wxDateTime(4, wxDateTime::Nov, 2024),
                                      wxEVT_CALENDAR_DOUBLECLICKED),
                  ExpectBox(L"Data musi być późniejsza niż obecna data operacji", L"Błąd"));
    EXPECT_EQ(0, EndedWith(dialog));
    EXPECT_EQ("04-11-2024", dialog.GetDate());

    // The same dialog is still usable after the refusal, and a day after the booking date gets as
    // far as the question.
    wxTEST_DIALOG(DateDialogsCalendar(dialog.calendar, wxDateTime(7, wxDateTime::Nov, 2024),
                                      wxEVT_CALENDAR_DOUBLECLICKED),
                  ExpectBox(L"Czy zamknąć dzień na 07-11-2024 ?", "Pytanie", wxID_OK));
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
}

TEST_F(DateDialogsTest, DayClosingDialogFillsTheStartUpHook)
{
    // Emptied first, so that a function already in the hook cannot make the test pass without the
    // registration.
    DayClosingDateHook().Set(nullptr);
    RegisterDayClosingDateDialog();
    // The target is found only if the hook holds exactly a plain function pointer of this
    // signature; for anything else the result is null, hence the check before it is dereferenced.
    const auto* bound = DayClosingDateHook().Get().target<wxString (*)(wxWindow*)>();
    ASSERT_NE(nullptr, bound);
    ASSERT_EQ(&AskDayClosingDate, *bound);
    const wxDateTime day(6, wxDateTime::Nov, 2024);
    wxString date;
    // Goes through the hook to the real dialog: OK gives the chosen day as text in the session
    // format, and cancelling gives an empty text though the same day was set.
    wxTEST_DIALOG(date = DayClosingDateHook()(window.frame), DateDialogsClosingAnswer(wxID_OK, day));
    EXPECT_EQ("06-11-2024", date);
    wxTEST_DIALOG(date = DayClosingDateHook()(window.frame), DateDialogsClosingAnswer(wxID_CANCEL, day));
    EXPECT_EQ("", date);
}

// ---- range with two pickers ----

TEST_F(DateDialogsTest, PickerDialogChecksTheRange)
{
    PickerDialog dialog(window.frame);
    EXPECT_EQ("Zakres dat", dialog.GetTitle());
    EXPECT_EQ("datectrl", dialog.startPicker->GetName());

    dialog.SetStartDateText("05-11-2024");
    dialog.SetEndDateText("2024-11-05"); // either format is read
    // Both texts mean 5 November 2024, and a range of a single day is accepted without a message.
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));

    // The dialog is used again, so both places EndedWith looks at are cleared; otherwise the OK of
    // the first click would be taken for the result of the next.
    dialog.ended = 0;
    dialog.SetReturnCode(0);
    dialog.SetEndDate(wxDateTime(4, wxDateTime::Nov, 2024));
    wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(DateDialogsRangeMessage, L"Błąd"));
    EXPECT_EQ(0, EndedWith(dialog));
    EXPECT_EQ("05-11-2024", dialog.GetStartDate());
    EXPECT_EQ("04-11-2024", dialog.GetEndDate());

    dialog.SetEndDate(wxDateTime(6, wxDateTime::Nov, 2024, 0, 0, 0));
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
}

// The pickers hold dates, and the text is made only when asked for. The same 3 February reads
// 03-02-2025 and, once the session format changes under the open dialog, 2025-02-03.
TEST_F(DateDialogsTest, PickerDialogTextsFollowTheSessionFormat)
{
    PickerDialog dialog(window.frame);
    dialog.SetStartDate(wxDateTime(3, wxDateTime::Feb, 2025));
    dialog.SetEndDateText("28-02-2025");
    EXPECT_EQ("03-02-2025", dialog.GetStartDate());
    SessionDateFormat = "yyyy-mm-dd";
    EXPECT_EQ("2025-02-03", dialog.GetStartDate());
    EXPECT_EQ("2025-02-28", dialog.GetEndDate());

    // What is no date leaves the picker as it was.
    dialog.SetStartDateText("abc");
    dialog.SetStartDateText("");
    dialog.SetEndDate(wxDateTime());
    EXPECT_EQ("2025-02-03", dialog.GetStartDate());
    EXPECT_EQ("2025-02-28", dialog.GetEndDate());
}

// ---- range with masked fields ----

TEST_F(DateDialogsTest, RangeDialogAcceptsEmptyEndsAndOrderedDates)
{
    // One range typed into the two fields, and whether the OK button is to refuse it. An empty end
    // leaves the range open on that side.
    struct Case
    {
        const char* format;
        const char* start;
        const char* end;
        bool refused;
    };
    // The pair 31-12-2023 and 01-01-2024 shows that dates are compared and not texts: day-first,
    // the start sorts after the end as text, yet it is the earlier day and is accepted.
    const Case cases[] = {
        {"dd-mm-yyyy", "", "", false},
        {"dd-mm-yyyy", "", "05-11-2024", false},
        {"dd-mm-yyyy", "05-11-2024", "", false},
        {"dd-mm-yyyy", "05-11-2024", "05-11-2024", false},
        {"dd-mm-yyyy", "06-11-2024", "05-11-2024", true},
        {"dd-mm-yyyy", "31-12-2023", "01-01-2024", false},
        {"yyyy-mm-dd", "2024-11-06", "2024-11-05", true},
        {"yyyy-mm-dd", "2023-12-31", "2024-01-01", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.format) + " " + c.start + " " + c.end);
        SessionDateFormat = c.format;
        RangeDialog dialog(window.frame);
        EXPECT_EQ("Zakres dat", dialog.GetTitle());
        EXPECT_EQ(c.format, dialog.startField->GetMask());
        dialog.startField->SetValue(c.start);
        dialog.endField->SetValue(c.end);
        if (c.refused)
        {
            wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(DateDialogsRangeMessage, L"Błąd"));
            EXPECT_EQ(0, EndedWith(dialog));
        }
        else
        {
            DateDialogsClick(&dialog, wxID_OK);
            EXPECT_EQ(wxID_OK, EndedWith(dialog));
        }
        // The texts stay as typed whether the range was accepted or refused.
        EXPECT_EQ(c.start, dialog.GetStartDate());
        EXPECT_EQ(c.end, dialog.GetEndDate());
    }
}

TEST_F(DateDialogsTest, RangeDialogCompletesAShortYearBeforeComparing)
{
    const wxString year = wxString::Format("%d", wxDateTime::Today().GetYear());
    RangeDialog dialog(window.frame);
    // The start's year typed as two digits: read as it stands it would be an
    // early year and pass.
    dialog.startField->SetValue("0611" + year.Right(2));
    // In 2024, for example, the start 06-11-24 becomes 06-11-2024, one day after the end
    // 05-11-2024, and the range is refused.
    dialog.endField->SetValue("0511" + year);
    wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(DateDialogsRangeMessage, L"Błąd"));
    EXPECT_EQ(0, EndedWith(dialog));
    // The completed year is also written back, so a caller reads four digits.
    EXPECT_EQ("06-11-" + year, dialog.GetStartDate());
}

// A day without a month cannot be completed, unlike a short year. The refusal shows as a red field
// and not as a message, so no box is expected around the click. With a whole date typed the same
// dialog ends with OK, the end still being empty.
TEST_F(DateDialogsTest, RangeDialogRefusesAFieldThatHoldsNoWholeDate)
{
    RangeDialog dialog(window.frame);
    dialog.startField->SetValue("05");
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(0, EndedWith(dialog));
    EXPECT_EQ(*wxRED, dialog.startField->GetBackgroundColour());

    dialog.startField->SetValue("05-11-2024");
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
}

// ---- one date or a range ----

TEST_F(DateDialogsTest, ChoiceDialogStartsOnOneDateOfToday)
{
    ChoiceDialog dialog(window.frame);
    dialog.InitDialog();
    EXPECT_EQ(L"Wybór dat", dialog.GetTitle());
    // Mode 0 is one date and mode 1 a range; only the panel of the current mode is enabled.
    EXPECT_EQ(0, dialog.GetRangeMode());
    EXPECT_EQ(FormatDate(wxDateTime::Today()), dialog.GetDate());
    EXPECT_EQ("", dialog.GetStartDate());
    EXPECT_EQ("", dialog.GetEndDate());
    EXPECT_TRUE(dialog.datePanel->IsEnabled());
    EXPECT_FALSE(dialog.rangePanel->IsEnabled());
    // This covers all three entries, also the two in the disabled panel.
    for (const auto& entry : dialog.entries)
    {
        EXPECT_FALSE(entry.calendar->IsShown());
        EXPECT_EQ("dd-mm-yyyy", entry.field->GetMask());
    }

    dialog.entries[0].field->SetValue("");
    // An empty field and a partly filled one are refused in different ways: the empty one with
    // this message, the partial one by its colour alone.
    wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(L"Należy podać datę operacji", L"Błąd"));
    EXPECT_EQ(0, EndedWith(dialog));
    // Part of a date: refused without a message, the field turns red.
    dialog.entries[0].field->SetValue("05");
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(0, EndedWith(dialog));
    EXPECT_EQ(*wxRED, dialog.entries[0].field->GetBackgroundColour());
    // A blank year is completed as on leaving the field.
    dialog.entries[0].field->SetValue("0109");
    DateDialogsClick(&dialog, wxID_OK);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
    // The day and month typed as 0109 get the current year, so in 2024 the result would be
    // 01-09-2024.
    EXPECT_EQ(wxString::Format("01-09-%d", wxDateTime::Today().GetYear()), dialog.GetDate());
}

// In range mode one end may be empty but not both, and equal days are in order. Each case gets a
// new dialog, so no text or result carries over from the case before.
TEST_F(DateDialogsTest, ChoiceDialogRangeChecks)
{
    struct Case
    {
        const char* start;
        const char* end;
        const wchar_t* message; // null: ends with OK
    };
    const Case cases[] = {
        {"05-11-2024", "", nullptr},
        {"", "05-11-2024", nullptr},
        {"", "", L"Musi być podana przynajmniej jedna data: początkowa lub końcowa"},
        {"05-11-2024", "05-11-2024", nullptr},
        {"06-11-2024", "05-11-2024", L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.start) + " " + c.end);
        ChoiceDialog dialog(window.frame);
        // The mode comes first because it decides what OK checks: in mode 1 entries 1 and 2 count,
        // while in mode 0 it is the single date.
        DateDialogsChooseMode(dialog, 1);
        ASSERT_EQ(1, dialog.GetRangeMode());
        dialog.entries[1].field->SetValue(c.start);
        dialog.entries[2].field->SetValue(c.end);
        if (c.message)
        {
            wxTEST_DIALOG(DateDialogsClick(&dialog, wxID_OK), ExpectBox(c.message, L"Błąd"));
            EXPECT_EQ(0, EndedWith(dialog));
        }
        else
        {
            DateDialogsClick(&dialog, wxID_OK);
            EXPECT_EQ(wxID_OK, EndedWith(dialog));
        }
    }
}

TEST_F(DateDialogsTest, ChoiceDialogModeSwitchKeepsTheTexts)
{
    ChoiceDialog dialog(window.frame);
    dialog.InitDialog();
    const wxString today = dialog.GetDate();
    DateDialogsChooseMode(dialog, 1);
    EXPECT_FALSE(dialog.datePanel->IsEnabled());
    EXPECT_TRUE(dialog.rangePanel->IsEnabled());
    dialog.entries[1].field->SetValue("01-02-2024");
    DateDialogsChooseMode(dialog, 0);
    EXPECT_EQ(0, dialog.GetRangeMode());
    EXPECT_TRUE(dialog.datePanel->IsEnabled());
    EXPECT_FALSE(dialog.rangePanel->IsEnabled());
    EXPECT_EQ(today, dialog.GetDate());
    // The start is still returned after the switch back to one date. A caller therefore has to ask
    // GetRangeMode which of the dates apply, and cannot tell it from a text being present.
    EXPECT_EQ("01-02-2024", dialog.GetStartDate());
}

TEST_F(DateDialogsTest, ChoiceDialogCalendarsFollowTheirFields)
{
    ChoiceDialog dialog(window.frame);
    DateDialogsChooseMode(dialog, 1);
    auto& end = dialog.entries[2];
    end.field->SetValue("15-08-2024");
    // Taken with the calendars folded, to check that the dialog grows when one opens and returns
    // to exactly this size.
    const wxSize closed = dialog.GetSize();

    DateDialogsClick(&dialog, TFDaty1::ID_END_BUTTON);
    EXPECT_TRUE(end.calendar->IsShown());
    // Each button opens the calendar of its own entry; the start's stays folded.
    EXPECT_FALSE(dialog.entries[1].calendar->IsShown());
    EXPECT_TRUE(end.calendar->GetDate().IsSameDate(wxDateTime(15, wxDateTime::Aug, 2024)));
    EXPECT_FALSE(end.field->IsEnabled());
    EXPECT_EQ("<<", end.button->GetLabel());
    // This dialog makes room for a calendar sideways, where the one-date dialog grows in height.
    EXPECT_GT(dialog.GetSize().GetWidth(), closed.GetWidth());

    // A picked day is written also into the disabled field.
    DateDialogsCalendar(end.calendar, wxDateTime(20, wxDateTime::Aug, 2024), wxEVT_CALENDAR_SEL_CHANGED);
    EXPECT_EQ("20-08-2024", dialog.GetEndDate());
    // The picked day goes to the end alone and does not spill into the start.
    EXPECT_EQ("", dialog.GetStartDate());

    DateDialogsClick(&dialog, TFDaty1::ID_END_BUTTON);
    EXPECT_FALSE(end.calendar->IsShown());
    EXPECT_TRUE(end.field->IsEnabled());
    EXPECT_EQ(">>", end.button->GetLabel());
    EXPECT_EQ(closed, dialog.GetSize());
}

// The start picked is 5 March and the end is 1 January, a range the OK button would refuse with a
// message. The double click skips that check and ends the dialog with wxID_OK, so after it a
// caller cannot count on the two dates being in order.
TEST_F(DateDialogsTest, ChoiceDialogDoubleClickEndsWithoutChecks)
{
    ChoiceDialog dialog(window.frame);
    DateDialogsChooseMode(dialog, 1);
    dialog.entries[2].field->SetValue("01-01-2024");
    DateDialogsClick(&dialog, TFDaty1::ID_START_BUTTON);
    DateDialogsCalendar(dialog.entries[1].calendar, wxDateTime(5, wxDateTime::Mar, 2024),
                        wxEVT_CALENDAR_DOUBLECLICKED);
    EXPECT_EQ(wxID_OK, EndedWith(dialog));
}
