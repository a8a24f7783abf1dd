/*
 * Checks how dates are turned into text and read back under the global SessionDateFormat, which a
 * test may overwrite because the fixture restores it afterwards. FormatDate and ParseSessionDate
 * follow the session format, while ParseDate and ParseDateTime take either field order. Most cases
 * use 5 November 2024, since swapping its day and month gives another real date, 11 May, and so
 * shows up in a comparison.
 */
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <gtest/gtest.h>

using namespace szk;

namespace
{
class DateFormatTest : public ::testing::Test
{
protected:
    void TearDown() override { SessionDateFormat = saved; }
    // Read while the fixture is built, before the test body runs, so it holds the value from
    // outside the test.
    wxString saved = SessionDateFormat;
};

wxDateTime DateFormatDay(int day, wxDateTime::Month month, int year)
{
    return wxDateTime(day, month, year);
}
} // namespace

TEST_F(DateFormatTest, FormatFollowsSessionFormat)
{
    SessionDateFormat = "dd-mm-yyyy";
    EXPECT_EQ("05-11-2024", FormatDate(DateFormatDay(5, wxDateTime::Nov, 2024)));
    SessionDateFormat = "yyyy-mm-dd";
    EXPECT_EQ("2024-11-05", FormatDate(DateFormatDay(5, wxDateTime::Nov, 2024)));
    // Without a session format the year comes first, and an invalid date gives empty text under
    // it.
    SessionDateFormat = "";
    EXPECT_EQ("2024-11-05", FormatDate(DateFormatDay(5, wxDateTime::Nov, 2024)));
    EXPECT_EQ("", FormatDate(wxDateTime()));
}

TEST_F(DateFormatTest, ParseDateReadsBothFormatsWhateverTheSessionFormat)
{
    for (const char* format : {"dd-mm-yyyy", "yyyy-mm-dd"})
    {
        SessionDateFormat = format;
        // Whatever follows the date is ignored, be it a time or plain words.
        for (const char* text : {"05-11-2024", "2024-11-05", "2024-11-05 12:30", "05-11-2024 anything"})
        {
            const wxDateTime date = ParseDate(text);
            ASSERT_TRUE(date.IsValid()) << text << " under " << format;
            EXPECT_TRUE(date.IsSameDate(DateFormatDay(5, wxDateTime::Nov, 2024))) << text;
        }
    }
}

TEST_F(DateFormatTest, ParseDateRefusesShortOrUnreadableTexts)
{
    // The last two have the right shape but name no real day, so looking at the digits alone is
    // not enough.
    for (const char* text : {"", "5", "05", "abc", "xx-yy-zzzz", "2024-02-30", "32-11-2024"})
        EXPECT_FALSE(ParseDate(text).IsValid()) << text;
}

TEST_F(DateFormatTest, ParseDateTimeReadsTheTime)
{
    const wxDateTime a = ParseDateTime("2024-11-05 12:30");
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(12, a.GetHour());
    EXPECT_EQ(30, a.GetMinute());
    const wxDateTime b = ParseDateTime("05-11-2024 08:15");
    ASSERT_TRUE(b.IsValid());
    EXPECT_TRUE(b.IsSameDate(DateFormatDay(5, wxDateTime::Nov, 2024)));
    EXPECT_EQ(8, b.GetHour());
    // A missing time is a failure, not midnight.
    EXPECT_FALSE(ParseDateTime("2024-11-05").IsValid());
}

TEST_F(DateFormatTest, ParseSessionDateUsesOnlyTheSessionFormat)
{
    const wxDateTime untouched = DateFormatDay(1, wxDateTime::Jan, 2000);
    wxDateTime date = untouched;
    SessionDateFormat = "yyyy-mm-dd";
    // A refused text must leave the target as it was, so a caller keeps its earlier date.
    EXPECT_FALSE(ParseSessionDate(date, "05-11-2024"));
    EXPECT_TRUE(date.IsSameDate(untouched));
    EXPECT_TRUE(ParseSessionDate(date, "2024-11-05"));
    EXPECT_TRUE(date.IsSameDate(DateFormatDay(5, wxDateTime::Nov, 2024)));

    SessionDateFormat = "dd-mm-yyyy";
    EXPECT_TRUE(ParseSessionDate(date, "06-11-2024"));
    EXPECT_TRUE(date.IsSameDate(DateFormatDay(6, wxDateTime::Nov, 2024)));
    EXPECT_FALSE(ParseSessionDate(date, "2024-11-07"));
    // The year not filled in completely.
    EXPECT_FALSE(ParseSessionDate(date, "07-11-20"));
    EXPECT_FALSE(ParseSessionDate(date, "07-11-"));
    EXPECT_FALSE(ParseSessionDate(date, ""));
    EXPECT_TRUE(date.IsSameDate(DateFormatDay(6, wxDateTime::Nov, 2024)));
}

TEST_F(DateFormatTest, SameDateTextIgnoresTheFormat)
{
    EXPECT_TRUE(IsSameDateText("05-11-2024", "2024-11-05"));
    EXPECT_TRUE(IsSameDateText("2024-11-05", "2024-11-05"));
    EXPECT_FALSE(IsSameDateText("04-11-2024", "2024-11-05"));
    EXPECT_FALSE(IsSameDateText("", "2024-11-05"));
    EXPECT_FALSE(IsSameDateText("not a date", "2024-11-05"));
}
