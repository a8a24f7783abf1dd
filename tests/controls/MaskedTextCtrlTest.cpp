#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
class MaskedTestCtrl : public wxMaskedTextCtrl
{
public:
    MaskedTestCtrl(wxWindow* parent, const wxString& mask) : wxMaskedTextCtrl(parent, wxID_ANY, mask) {}
    void OnRejectedKey() override { ++rejected; }
    int rejected = 0;
    using wxMaskedTextCtrl::SetInputText;
};

class MaskedTextCtrlTest : public ::testing::Test
{
protected:
    MaskedTestCtrl* Make(const wxString& mask) { return new MaskedTestCtrl(window.panel, mask); }
    long Caret(wxTextCtrl* c)
    {
        long from = 0, to = 0;
        c->GetSelection(&from, &to);
        return from == to ? from : -1;
    }
    ControlFrame window;
};

const int MaskedTextCtrlThisYear = wxDateTime::Now().GetYear();
} // namespace

TEST_F(MaskedTextCtrlTest, TypingADateJumpsOverTheLiterals)
{
    auto* c = Make("dd-mm-yyyy");
    EXPECT_EQ("__-__-____", c->GetValue());
    EXPECT_EQ(0, Caret(c));
    TypeText(c, "15");
    EXPECT_EQ("15-__-____", c->GetValue());
    EXPECT_EQ(3, Caret(c)); // past the dash
    TypeText(c, "032026");
    EXPECT_EQ("15-03-2026", c->GetValue());
    EXPECT_EQ("15-03-2026", c->GetEnteredText());
    EXPECT_TRUE(c->Validate());
    EXPECT_EQ(wxDateTime(15, wxDateTime::Mar, 2026), c->GetDateTimeValue());
    EXPECT_EQ(0, c->rejected);
}

TEST_F(MaskedTextCtrlTest, LeavingADayAndMonthCompletesTheYear)
{
    auto* c = Make("dd-mm-yyyy");
    TypeText(c, "1503");
    EXPECT_EQ("15-03-", c->GetEnteredText()); // blanks dropped, literals kept
    SendFocusEvent(c, wxEVT_KILL_FOCUS);
    EXPECT_EQ(wxString::Format("15-03-%d", MaskedTextCtrlThisYear), c->GetEnteredText());
    EXPECT_EQ(c->GetNormalColour(), c->GetBackgroundColour());
    EXPECT_FALSE(IsFocusBeingRestored());
}

TEST_F(MaskedTextCtrlTest, InvalidDateTurnsRedUntilTheNextKey)
{
    auto* c = Make("dd-mm-yyyy");
    TypeText(c, "31022026");
    SendFocusEvent(c, wxEVT_KILL_FOCUS);
    EXPECT_FALSE(c->IsEntryValid());
    EXPECT_EQ(*wxRED, c->GetBackgroundColour());
    EXPECT_EQ(*wxWHITE, c->GetNormalColour());
    EXPECT_TRUE(IsFocusBeingRestored());
    PumpEvents();
    EXPECT_FALSE(IsFocusBeingRestored());
    PressKey(c, WXK_HOME);
    TypeText(c, "2");
    EXPECT_EQ(*wxWHITE, c->GetBackgroundColour());
    EXPECT_EQ("23-10-2202", c->GetValue()); // inserted, the rest moved right
}

TEST_F(MaskedTextCtrlTest, EmptyEntryIsValid)
{
    auto* c = Make("dd-mm-yyyy");
    EXPECT_TRUE(c->IsMaskEmpty());
    EXPECT_EQ("", c->GetEnteredText());
    EXPECT_TRUE(c->Validate());
    EXPECT_FALSE(c->GetDateTimeValue().IsValid());
}

TEST_F(MaskedTextCtrlTest, BackspaceAndDeleteMoveTheFollowingInputLeft)
{
    auto* c = Make("##-###");
    c->SetValue("12-345");
    c->SetSelection(3, 3);
    PressKey(c, WXK_BACK);
    EXPECT_EQ("13-45_", c->GetValue());
    EXPECT_EQ(1, Caret(c));

    c->SetValue("12345");
    c->SetSelection(0, 0);
    PressKey(c, WXK_DELETE);
    EXPECT_EQ("23-45_", c->GetValue());
    EXPECT_EQ(0, Caret(c));

    // Delete on the dash takes the next input character.
    c->SetValue("12345");
    c->SetSelection(2, 2);
    PressKey(c, WXK_DELETE);
    EXPECT_EQ("12-45_", c->GetValue());

    // Backspace at the start and Delete at the end do nothing.
    c->SetSelection(0, 0);
    PressKey(c, WXK_BACK);
    c->SetSelection(6, 6);
    PressKey(c, WXK_DELETE);
    EXPECT_EQ("12-45_", c->GetValue());

    // A selection of input characters is deleted as a whole.
    c->SetValue("12345");
    c->SetSelection(1, 4);
    PressKey(c, WXK_DELETE);
    EXPECT_EQ("14-5__", c->GetValue());
}

TEST_F(MaskedTextCtrlTest, InsertAndOverwriteModes)
{
    auto* c = Make("##-###");
    c->SetValue("12345");
    c->SetSelection(0, 0);
    TypeText(c, "9");
    EXPECT_EQ("91-234", c->GetValue()); // the 5 falls off
    EXPECT_EQ(1, Caret(c));

    c->SetValue("12345");
    c->SetSelection(0, 0);
    PressKey(c, WXK_INSERT);
    EXPECT_FALSE(c->GetInsertMode());
    TypeText(c, "9");
    EXPECT_EQ("92-345", c->GetValue());

    // A selection is replaced by the character typed.
    c->SetSelection(3, 6);
    TypeText(c, "7");
    EXPECT_EQ("92-7__", c->GetValue());
}

TEST_F(MaskedTextCtrlTest, CaseAndRejectedCharacters)
{
    auto* c = Make(">>A######");
    TypeText(c, "ab1234567");
    EXPECT_EQ("AB1234567", c->GetValue());
    EXPECT_EQ(0, c->rejected);

    c->SetValue("");
    TypeText(c, "abc");
    EXPECT_EQ("ABc______", c->GetValue());
    TypeText(c, "x"); // a letter into a digit position
    EXPECT_EQ(1, c->rejected);
    EXPECT_EQ("ABc______", c->GetValue());

    // Typing at the end, or inserting into a full entry whose shift would
    // push a digit into a letter position, is rejected.
    c->SetValue("AB1234567");
    c->SetSelection(9, 9);
    TypeText(c, "1");
    c->SetSelection(0, 0);
    TypeText(c, "1");
    EXPECT_EQ(3, c->rejected);
    EXPECT_EQ("AB1234567", c->GetValue());
}

TEST_F(MaskedTextCtrlTest, CaretKeys)
{
    auto* c = Make("dd-mm-yyyy");
    c->SetValue("15032026");
    c->SetSelection(3, 3);
    PressKey(c, WXK_LEFT);
    EXPECT_EQ(2, Caret(c)); // just after the day, before the dash
    PressKey(c, WXK_RIGHT);
    EXPECT_EQ(3, Caret(c));
    PressKey(c, WXK_RIGHT);
    EXPECT_EQ(4, Caret(c));
    PressKey(c, WXK_HOME);
    EXPECT_EQ(0, Caret(c));
    // End and Shift+Home go to the toolkit.
    EXPECT_FALSE(PressKey(c, WXK_END));
    EXPECT_FALSE(SendKeyEvent(c, wxEVT_KEY_DOWN, WXK_HOME, WXK_NONE, true));
}

// Ctrl+A selects the whole entry of a number and a date field; the next
// digit then replaces it.
TEST_F(MaskedTextCtrlTest, CtrlASelectsTheWholeEntry)
{
    for (const char* mask : {"######", "dd-mm-yyyy"})
    {
        SCOPED_TRACE(mask);
        auto* c = Make(mask);
        c->SetValue(wxString(mask) == "######" ? "123456" : "15032026");
        c->SetSelection(2, 2);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'A';
        key.m_controlDown = true;
        key.SetEventObject(c);
        c->GetEventHandler()->ProcessEvent(key);
        EXPECT_FALSE(key.GetSkipped());
        long from = -1, to = -1;
        c->GetSelection(&from, &to);
        EXPECT_EQ(0, from);
        EXPECT_EQ(c->GetLastPosition(), to);
        TypeText(c, "7");
        EXPECT_TRUE(c->GetValue().StartsWith("7")) << c->GetValue();
    }
}

TEST_F(MaskedTextCtrlTest, TimeMask)
{
    auto* c = Make("hh:nn");
    TypeText(c, "235");
    EXPECT_TRUE(c->Validate());
    EXPECT_EQ("23:50", c->GetValue());
    c->SetValue("2400");
    EXPECT_FALSE(c->Validate());
}

TEST_F(MaskedTextCtrlTest, SetValueWithOrWithoutLiterals)
{
    auto* c = Make("dd-mm-yyyy");
    c->SetValue("15-03-2026");
    const wxString withDashes = c->GetInputText();
    c->SetValue("15032026");
    EXPECT_EQ(withDashes, c->GetInputText());
    EXPECT_EQ("15032026", c->GetInputText());
    EXPECT_EQ("dd-mm-yyyy", c->GetMask());

    // Characters that fit no position are skipped, missing ones stay blank.
    c->SetValue("1x5");
    EXPECT_EQ("15-__-____", c->GetValue());
}

TEST_F(MaskedTextCtrlTest, PasteFillsTheDigitsInOrder)
{
    auto* c = Make("dd-mm-yyyy");
    // The paste road: the whole input replaced, blanks of the text dropped.
    c->SetInputText("2026-03-15", 0, false);
    EXPECT_EQ("20-26-0315", c->GetValue());
    EXPECT_FALSE(c->Validate()); // month 26

    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject("1503"));
        wxTheClipboard->Close();
        c->SetValue("");
        c->SetSelection(0, 0);
        wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, c->GetId());
        paste.SetEventObject(c);
        c->GetEventHandler()->ProcessEvent(paste);
        EXPECT_EQ("15-03-____", c->GetValue());
        EXPECT_EQ(6, Caret(c)); // the first blank
    }
}

TEST_F(MaskedTextCtrlTest, CutRemovesTheSelectedInput)
{
    auto* c = Make("##-###");
    c->SetValue("12345");
    c->SetSelection(1, 4);
    wxClipboardTextEvent cut(wxEVT_TEXT_CUT, c->GetId());
    cut.SetEventObject(c);
    c->GetEventHandler()->ProcessEvent(cut);
    EXPECT_EQ("14-5__", c->GetValue());
    EXPECT_EQ("145", c->GetInputText().Left(3));
    EXPECT_EQ(1, Caret(c));
}

TEST_F(MaskedTextCtrlTest, MinimumLength)
{
    auto* c = Make("###########");
    c->SetMinLength(10);
    EXPECT_TRUE(c->Validate());
    TypeText(c, "123456789");
    EXPECT_FALSE(c->Validate());
    TypeText(c, "0");
    EXPECT_TRUE(c->Validate());
}

TEST_F(MaskedTextCtrlTest, WithoutMaskAPlainTextControl)
{
    auto* c = Make("");
    c->SetValue("abc");
    EXPECT_EQ("abc", c->GetValue());
    EXPECT_EQ("abc", c->GetEnteredText());
    EXPECT_FALSE(SendKeyEvent(c, wxEVT_CHAR, 'x', 'x'));
    EXPECT_TRUE(c->Validate());
    c->Clear();
    EXPECT_EQ("", c->GetValue());
}

TEST_F(MaskedTextCtrlTest, DateTimeValueWritten)
{
    auto* c = Make("dd-mm-yyyy");
    c->SetDateTimeValue(wxDateTime(5, wxDateTime::Nov, 2024));
    EXPECT_EQ("05-11-2024", c->GetValue());
    EXPECT_EQ(wxDateTime(5, wxDateTime::Nov, 2024), c->GetDateTimeValue());
}

TEST_F(MaskedTextCtrlTest, ClearRemovesTheSelectedInput)
{
    auto* c = Make("##-###");
    c->SetValue("12345");
    c->SetSelection(0, 4);
    c->Clear();
    EXPECT_EQ("45-___", c->GetValue());
    EXPECT_EQ(0, Caret(c));
}

// Real key presses through the windowing system.
TEST_F(MaskedTextCtrlTest, SimulatedKeysUnderGtk)
{
    auto* other = new wxTextCtrl(window.panel, wxID_ANY, "", wxPoint(0, 40));
    auto* c = Make("dd-mm-yyyy");
    if (!window.ShowActive())
        GTEST_SKIP() << "no input focus on this display";
    other->SetFocus();
    PumpEvents(100);
    wxUIActionSimulator sim;
    // Tabbing in: GTK selects the whole text, the caret goes to the start.
    sim.Char(WXK_TAB);
    PumpEvents(200);
    ASSERT_TRUE(c->HasFocus());
    EXPECT_EQ(0, Caret(c));
    sim.Text("1503x2026");
    PumpEvents(200);
    EXPECT_EQ("15-03-2026", c->GetValue());
    EXPECT_EQ(1, c->rejected);
    sim.Char(WXK_LEFT);
    sim.Char(WXK_BACK);
    PumpEvents(100);
    EXPECT_EQ("15-03-206_", c->GetValue());
    // Leaving the field completes the year; the field stays white.
    sim.Char(WXK_TAB);
    PumpEvents(200);
    EXPECT_TRUE(other->HasFocus());
    EXPECT_EQ("15-03-0206", c->GetValue());
    EXPECT_EQ(*wxWHITE, c->GetBackgroundColour());

    // Tabbing into a filled field selects it all; an invalid entry keeps
    // the focus and turns red.
    sim.Char(WXK_TAB);
    PumpEvents(200);
    ASSERT_TRUE(c->HasFocus());
    long from = 0, to = 0;
    c->GetSelection(&from, &to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(10, to);
    sim.Text("31022026");
    sim.Char(WXK_TAB);
    PumpEvents(300);
    EXPECT_TRUE(c->HasFocus());
    EXPECT_EQ(*wxRED, c->GetBackgroundColour());
    sim.Char(WXK_HOME);
    sim.Text("2");
    PumpEvents(100);
    EXPECT_EQ(*wxWHITE, c->GetBackgroundColour());
}

// Tabbing into a field selects its whole text (GTK does so after the focus
// event), and a click into a filled number selects it: "25" typed over "25"
// stays 25 (it became 2525); an empty mask starts at the first position.
TEST_F(MaskedTextCtrlTest, TabbingInSelectsAFilledFieldForRetyping)
{
    auto* c = Make("####");
    c->SetValue("25");
    c->SetSelection(-1, -1);
    wxFocusEvent focus(wxEVT_SET_FOCUS, c->GetId());
    focus.SetEventObject(c);
    c->GetEventHandler()->ProcessEvent(focus);
    wxYield();
    TypeText(c, "25");
    EXPECT_EQ("25", c->GetEnteredText());

    // A click into the filled number from elsewhere selects it as well.
    auto* clicked = Make("####");
    clicked->SetValue("25");
    clicked->SetSelection(2, 2);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(clicked);
    clicked->GetEventHandler()->ProcessEvent(click);
    wxYield();
    TypeText(clicked, "25");
    EXPECT_EQ("25", clicked->GetEnteredText());

    auto* empty = Make("dd-mm-yyyy");
    empty->SetSelection(-1, -1);
    empty->GetEventHandler()->ProcessEvent(focus);
    wxYield();
    EXPECT_EQ(0, Caret(empty));
}

// A count shows its digits alone: 0 reads "0", typing and deleting keep the
// digits together, and the entered text is the number.
TEST_F(MaskedTextCtrlTest, CountShowsItsDigitsWithoutBlanks)
{
    auto* c = Make("####");
    c->SetNumberForm(true);
    EXPECT_EQ("", c->GetValue());
    c->SetValue("0");
    EXPECT_EQ("0", c->GetValue());
    EXPECT_EQ("0", c->GetEnteredText());
    c->SetValue("");
    c->SetSelection(0, 0);
    TypeText(c, "250");
    EXPECT_EQ("250", c->GetValue());
    EXPECT_EQ(3, Caret(c));
    PressKey(c, WXK_BACK);
    EXPECT_EQ("25", c->GetValue());
    TypeText(c, "123");
    EXPECT_EQ("2512", c->GetValue()); // four digits at most
    EXPECT_EQ(1, c->rejected);
    c->SetSelection(0, 4);
    TypeText(c, "7");
    EXPECT_EQ("7", c->GetEnteredText());
}

// A real click right of the text, within a field, into an empty or a
// partly filled one: what is typed next goes to the first free place (it
// was swallowed past the last position). A click from another field into a
// filled one selects it whole, so what is typed replaces it.
TEST_F(MaskedTextCtrlTest, ClickRightOfTheTextTypesAtTheFirstFreePlace)
{
    auto* other = new wxTextCtrl(window.panel, wxID_ANY, "", wxPoint(0, 0), wxSize(100, -1));
    const struct
    {
        const char* mask;
        bool number;
        const char* before;
        const char* typed;
        const char* after;
        const char* replaced; // typed after a click from another field
    } cases[] = {
        {"##", true, "", "12", "12", "12"},
        {"##", true, "5", "3", "53", "3"},
        {"##", false, "5", "3", "53", "3_"},
        {"##-###", false, "", "12345", "12-345", "12-345"},
        {"##-###", false, "12-3", "45", "12-345", "45-___"},
        {"###########", false, "", "90010112345", "90010112345", "90010112345"},
        {"###-###-###", false, "600", "100200", "600-100-200", "100-200-___"},
        {"hh:nn", false, "", "0830", "08:30", "08:30"},
        {"dd-mm-yyyy", false, "15-03", "2026", "15-03-2026", "20-26-____"},
    };
    window.frame->SetSize(400, 500);
    std::vector<MaskedTestCtrl*> fields;
    int y = 40;
    for (const auto& c : cases)
    {
        MaskedTestCtrl* field = Make(c.mask);
        field->SetNumberForm(c.number);
        field->SetSize(wxRect(0, y, 200, -1));
        y += field->GetSize().y + 4;
        fields.push_back(field);
    }
    if (!window.ShowActive())
        GTEST_SKIP() << "no input focus on this display";
    wxUIActionSimulator sim;
    for (bool fromOther : {false, true})
        for (size_t n = 0; n < fields.size(); ++n)
        {
            const auto& c = cases[n];
            MaskedTestCtrl* field = fields[n];
            SCOPED_TRACE(std::string(c.mask) + " \"" + c.before + "\"" +
                         (fromOther ? " from another field" : ""));
            field->SetValue(c.before);
            if (fromOther)
                other->SetFocus();
            else
                field->SetFocus();
            PumpEvents(100);
            const wxSize size = field->GetSize();
            sim.MouseMove(field->ClientToScreen(wxPoint(size.x - 20, size.y / 2)));
            sim.MouseClick();
            PumpEvents(200);
            ASSERT_TRUE(field->HasFocus());
            sim.Text(c.typed);
            PumpEvents(200);
            EXPECT_EQ(wxString(fromOther ? c.replaced : c.after), field->GetValue());
        }
}

// An amount's point or comma typed after its whole units goes on to the
// fraction (it was refused, and "12.5" became 125); a stored amount with
// fewer whole units than places reads back as it was. Other masks keep
// refusing a point on a digit.
TEST_F(MaskedTextCtrlTest, AmountPointTypedGoesOnToTheFraction)
{
    const struct
    {
        const char* mask;
        const char* typed;
        const char* entered;
        int rejected;
    } cases[] = {
        {"###.##", "12.5", "12.5", 0},
        {"###.##", "12,50", "12.50", 0},
        {"###.##", "123.45", "123.45", 0},
        {"###.##", "012.50", "012.50", 0},
        {"###.##", "7", "7.", 0},
        {"###.##", "1.2.3", "1.23", 1},
        {"#######.####", "3,1416", "3.1416", 0},
        {"##-###", "12.3", "12-3", 1},
        {"dd-mm-yyyy", "1.", "1--", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
        auto* field = Make(c.mask);
        field->SetSelection(0, 0);
        TypeText(field, wxString::FromUTF8(c.typed));
        EXPECT_EQ(c.entered, field->GetEnteredText());
        EXPECT_EQ(c.rejected, field->rejected);
        // What was entered reads back the same.
        auto* again = Make(c.mask);
        again->SetValue(field->GetEnteredText());
        EXPECT_EQ(field->GetEnteredText(), again->GetEnteredText());
    }
    const struct
    {
        const char* stored;
        const char* entered;
    } stored[] = {
        {"12.5", "12.5"}, {"3,75", "3.75"}, {"012.50", "012.50"}, {"12.", "12."}, {"1234.5", "123.45"}};
    for (const auto& s : stored)
    {
        auto* field = Make("###.##");
        field->SetValue(s.stored);
        EXPECT_EQ(s.entered, field->GetEnteredText()) << s.stored;
    }
}
