#include "controls/MyDatePicker.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>

using namespace szk;
using namespace szk::test;

namespace
{
class DatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override { SessionDateFormat = "dd-mm-yyyy"; }
    void TearDown() override { SessionDateFormat = savedFormat; }
    wxString savedFormat = SessionDateFormat;
    ControlFrame window;
};
} // namespace

TEST_F(DatePickerTest, StartsWithoutADate)
{
    auto* picker =
        new MyDatePicker(window.panel, wxID_ANY, wxDateTime(1, wxDateTime::Jan, 2020), wxDefaultPosition,
                         wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE, wxDefaultValidator, "DATA");
    EXPECT_EQ("", picker->GetValueText());
    EXPECT_FALSE(picker->GetDateTime().IsValid());
    EXPECT_EQ("datectrl", picker->GetName());
}

TEST_F(DatePickerTest, TextInTheSessionFormat)
{
    auto* picker = new MyDatePicker(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE);
    picker->SetValueText("05-11-2024");
    EXPECT_EQ(wxDateTime(5, wxDateTime::Nov, 2024), picker->GetDateTime());
    EXPECT_EQ("05-11-2024", picker->GetValueText());
    // Only the session format is read: a picker that allows no date is cleared.
    picker->SetValueText("2024-11-05");
    EXPECT_EQ("", picker->GetValueText());

    SessionDateFormat = "yyyy-mm-dd";
    picker->SetValueText("2024-11-05");
    EXPECT_EQ("2024-11-05", picker->GetValueText());
}

TEST_F(DatePickerTest, PickerThatNeedsADateKeepsIt)
{
    auto* picker = new MyDatePicker(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN);
    picker->SetValueText("05-11-2024");
    picker->SetValueText("");
    EXPECT_EQ("05-11-2024", picker->GetValueText());
}

TEST_F(DatePickerTest, BoundPickerEmptiedByAnEmptyText)
{
    // Even created without "no date" allowed, an empty field must not leave
    // the previous record's date in place.
    auto* picker = new wxXmlDatePickerCtrl(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                           wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "DATA_UR");
    picker->SetValueText("05-11-2024");
    EXPECT_EQ("05-11-2024", picker->GetXmlValue());
    picker->SetValueText("");
    EXPECT_EQ("", picker->GetXmlValue());
    EXPECT_FALSE(picker->GetValue().IsValid());
    EXPECT_EQ("DATA_UR=\"\"", picker->XmlFieldToXml(false));
}
