/*
 * Sets two dates on the range panel and checks how it compares them, refuses them and turns them
 * into text. The comparison is made on request by ValidateDateRange, and the text follows a global
 * format that the fixture saves and puts back, so one test's format does not leak into the next.
 */
#include "core/TSessionOperator.h"
#include "lists/TPWyborDat.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
struct DateRangeChooserTest : ::testing::Test
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    wxString savedFormat = SessionDateFormat;
    ~DateRangeChooserTest() override
    {
        SessionDateFormat = savedFormat;
        frame->Destroy();
    }
};
} // namespace

TEST_F(DateRangeChooserTest, FreshAndEqualDatesAreValid)
{
    auto* panel = new TPWyborDat(frame);
    EXPECT_TRUE(panel->ValidateDateRange());
    EXPECT_EQ(panel->GetDateFrom(), panel->GetDateTo());
    // 18:00 is later than 9:00, yet the range is valid: the hour does not count, just the day.
    panel->SetDateFrom(wxDateTime(5, wxDateTime::Mar, 2024, 18, 0));
    panel->SetDateTo(wxDateTime(5, wxDateTime::Mar, 2024, 9, 0));
    EXPECT_TRUE(panel->ValidateDateRange());
}

TEST_F(DateRangeChooserTest, EndBeforeStartIsRefusedWithOneMessage)
{
    auto* panel = new TPWyborDat(frame);
    panel->SetDateFrom(wxDateTime(5, wxDateTime::Mar, 2024));
    panel->SetDateTo(wxDateTime(4, wxDateTime::Mar, 2024));
    bool valid = true;
    wxTEST_DIALOG(valid = panel->ValidateDateRange(),
                  ExpectBox(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa", L"Błąd"));
    EXPECT_FALSE(valid);
}

TEST_F(DateRangeChooserTest, TextsFollowTheOperatorsFormat)
{
    auto* panel = new TPWyborDat(frame);
    panel->SetDateFrom(wxDateTime(1, wxDateTime::Feb, 2024));
    panel->SetDateTo(wxDateTime(29, wxDateTime::Feb, 2024));
    // The format is changed after the dates are set, so the text must be made at each call, not
    // stored.
    SessionDateFormat = "dd-mm-yyyy";
    EXPECT_EQ(panel->GetDateFrom(), "01-02-2024");
    EXPECT_EQ(panel->GetDateTo(), "29-02-2024");
    SessionDateFormat = "yyyy-mm-dd";
    EXPECT_EQ(panel->GetDateFrom(), "2024-02-01");
}
