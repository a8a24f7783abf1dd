/*
 * Drives a wxMoneyCtrl through its text, through synthetic key and focus events and, last, through
 * simulated keystrokes, and checks the text, amount, colour and focus that result. Validation is
 * the hinge: it turns a typed point into a comma and settles the amount, so amounts are read after
 * Validate() or after the field has lost the focus. While keys are typed the rule is another one:
 * a digit is refused once two decimals stand, unless it replaces a selection. An entry found
 * invalid on leaving turns the field red and brings the focus back.
 */
#include "controls/WindowHelpers.h"
#include "controls/wxMoneyCtrl.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
class MoneyCtrlTest : public ::testing::Test
{
protected:
    wxMoneyCtrl* Make(const wxString& value = wxString())
    {
        return new wxMoneyCtrl(window.panel, wxID_ANY, value);
    }
    ControlFrame window;
};
} // namespace

TEST_F(MoneyCtrlTest, AmountsCheckedAgainstTheRange)
{
    // Typed with a point or a comma, shown with the comma whatever the
    // locale (the tests run in the C locale).
    struct Case
    {
        const char* typed;
        bool valid;
        // Text after Validate(): the point becomes a comma even in a refused entry, as "12.345"
        // gives "12,345".
        const char* shown;
        // Compared for valid rows only; the 0 in the others is a filler.
        double amount;
    };
    // Ten nines pass with either sign and one more fails. "nan", "inf" and "1e5" are refused
    // although C number parsing takes them.
    const Case cases[] = {
        {"", true, "", 0},
        {"12.5", true, "12,5", 12.5},
        {"12,5", true, "12,5", 12.5},
        {"-7.25", true, "-7,25", -7.25},
        {"9999999999", true, "9999999999", 9999999999.0},
        {"-9999999999", true, "-9999999999", -9999999999.0},
        {"10000000000", false, "10000000000", 0},
        {"-10000000000", false, "-10000000000", 0},
        {"abc", false, "abc", 0},
        {"1 000", false, "1 000", 0},
        {"12,5zł", false, "12,5zł", 0},
        {"nan", false, "nan", 0},
        {"inf", false, "inf", 0},
        {"1e5", false, "1e5", 0},
        {"12.345", false, "12,345", 0},
    };
    for (const auto& c : cases)
    {
        auto* money = Make();
        money->ChangeValue(wxString::FromUTF8(c.typed));
        EXPECT_EQ(c.valid, money->Validate()) << c.typed;
        EXPECT_EQ(wxString::FromUTF8(c.shown), money->GetValue()) << c.typed;
        if (c.valid)
        {
            EXPECT_DOUBLE_EQ(c.amount, money->GetAmount()) << c.typed;
        }
        money->Destroy();
    }
}

TEST_F(MoneyCtrlTest, GivesAndTakesGrosze)
{
    auto* money = Make();
    // Starts at -1 so that the 0 below proves an empty field writes its result.
    Grosze grosze = -1;
    EXPECT_TRUE(money->GetGrosze(grosze));
    EXPECT_EQ(0, grosze);
    money->SetGrosze(3333);
    EXPECT_EQ("33,33", money->GetValue());
    money->ChangeValue("99,99");
    EXPECT_TRUE(money->GetGrosze(grosze));
    EXPECT_EQ(9999, grosze);
    money->ChangeValue("1e5");
    EXPECT_FALSE(money->GetGrosze(grosze));
    // A failed read leaves the caller's variable alone: still 9999 from "99,99".
    EXPECT_EQ(9999, grosze);
}

TEST_F(MoneyCtrlTest, EmptyKeepsTheLastResult)
{
    auto* money = Make("abc");
    EXPECT_FALSE(money->Validate());
    money->ChangeValue("");
    EXPECT_TRUE(money->Validate());
    // Validate() accepts the empty text, yet IsAmountValid() still answers for "abc", so the two
    // can differ.
    EXPECT_FALSE(money->IsAmountValid());
    EXPECT_EQ(0, money->GetAmount());
}

TEST_F(MoneyCtrlTest, NoThirdDecimalTyped)
{
    auto* money = Make("12,50");
    money->SetInsertionPointEnd();
    // Dropped: neither handled by the toolkit nor passed on.
    EXPECT_TRUE(SendKeyEvent(money, wxEVT_CHAR, '7', '7'));
    // With two decimals present a digit is held back before the comma too, not just at the end.
    money->SetInsertionPoint(0);
    EXPECT_TRUE(SendKeyEvent(money, wxEVT_CHAR, '7', '7'));
    EXPECT_TRUE(SendKeyEvent(money, wxEVT_CHAR, WXK_HOME, WXK_NONE));
    EXPECT_TRUE(SendKeyEvent(money, wxEVT_CHAR, WXK_END, WXK_NONE));
    // Passed on to the text control.
    for (int key : {WXK_BACK, WXK_DELETE, WXK_LEFT, WXK_RIGHT, WXK_TAB, WXK_RETURN, WXK_ESCAPE})
        EXPECT_FALSE(SendKeyEvent(money, wxEVT_CHAR, key, key < WXK_START ? key : WXK_NONE)) << key;
    // Selects the "50" of "12,50": a digit typed over it leaves one decimal, so it may pass.
    money->SetSelection(3, 5);
    EXPECT_FALSE(SendKeyEvent(money, wxEVT_CHAR, '7', '7'));
    // One decimal: a second one may follow.
    money->ChangeValue("12.5");
    money->SetInsertionPointEnd();
    EXPECT_FALSE(SendKeyEvent(money, wxEVT_CHAR, '7', '7'));
}

TEST_F(MoneyCtrlTest, InvalidAmountRedUntilTheNextKey)
{
    auto* money = Make("12a");
    SendFocusEvent(money, wxEVT_KILL_FOCUS);
    EXPECT_EQ(*wxRED, money->GetBackgroundColour());
    EXPECT_TRUE(IsFocusBeingRestored());
    // Lets the pending focus return finish; the flag belongs to no single control and is expected
    // to be clear at the end.
    PumpEvents();
    SendKeyEvent(money, wxEVT_CHAR, WXK_BACK, WXK_BACK);
    EXPECT_EQ(*wxWHITE, money->GetBackgroundColour());
    money->ChangeValue("12");
    SendFocusEvent(money, wxEVT_KILL_FOCUS);
    EXPECT_EQ(*wxWHITE, money->GetBackgroundColour());
    EXPECT_FALSE(IsFocusBeingRestored());
}

TEST_F(MoneyCtrlTest, SimulatedKeysUnderGtk)
{
    auto* money = Make();
    // Made after the money field, so Tab goes from that one to this.
    auto* other = new wxTextCtrl(window.panel, wxID_ANY, "", wxPoint(0, 40));
    if (!window.ShowActive())
        GTEST_SKIP() << "no input focus on this display";
    money->SetFocus();
    PumpEvents(100);
    ASSERT_TRUE(money->HasFocus());
    wxUIActionSimulator sim;
    sim.Text("12.345");
    PumpEvents(200);
    // The last digit is refused, and the point stays as long as the field has the focus.
    EXPECT_EQ("12.34", money->GetValue());
    sim.Char(WXK_BACK);
    sim.Text("9");
    PumpEvents(200);
    EXPECT_EQ("12.39", money->GetValue());
    sim.Char(WXK_TAB);
    PumpEvents(200);
    EXPECT_TRUE(other->HasFocus());
    EXPECT_EQ(*wxWHITE, money->GetBackgroundColour());
    EXPECT_DOUBLE_EQ(12.39, money->GetAmount());

    // An invalid amount keeps the focus.
    money->SetFocus();
    PumpEvents(100);
    money->SelectAll();
    sim.Text("1x");
    sim.Char(WXK_TAB);
    PumpEvents(300);
    EXPECT_TRUE(money->HasFocus());
    EXPECT_EQ(*wxRED, money->GetBackgroundColour());

    // A full amount selected by Ctrl+A and typed over, in both notations.
    for (const char* typed : {"2.25", "2,25"})
    {
        money->ChangeValue("5,50");
        money->SetFocus();
        // Drops any selection, so that only Ctrl+A can make "5,50", already at two decimals, give
        // way to new digits.
        money->SetInsertionPointEnd();
        PumpEvents(100);
        sim.Char('a', wxMOD_CONTROL);
        sim.Text(typed);
        sim.Char(WXK_TAB);
        PumpEvents(300);
        EXPECT_EQ("2,25", money->GetValue()) << typed;
        EXPECT_DOUBLE_EQ(2.25, money->GetAmount()) << typed;
    }
}
