#include "controls/MyDatePicker.h"
#include "controls/SessionDatePicker.h"
#include "controls/SessionDatePickerPopup.h"
#include "controls/TypedDateCheck.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combo.h>
#include <wx/dateevt.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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

TEST_F(DatePickerTest, FieldShowsAndReadsTheOperatorsFormat)
{
    auto* picker = new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(13, wxDateTime::Dec, 2026));
    wxTextCtrl* field = picker->GetTextCtrl();
    ASSERT_NE(nullptr, field);
    EXPECT_EQ("13-12-2026", field->GetValue());

    int changes = 0;
    wxDateTime notified;
    picker->Bind(wxEVT_DATE_CHANGED,
                 [&](wxDateEvent& event)
                 {
                     ++changes;
                     notified = event.GetDate();
                 });
    // A whole date typed in the field is taken at once.
    field->SetValue("01-02-2027");
    EXPECT_EQ(wxDateTime(1, wxDateTime::Feb, 2027), picker->GetValue());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(wxDateTime(1, wxDateTime::Feb, 2027), notified);
    // An unreadable text stays, marked, when the field loses the focus; the
    // date kept is the last one read.
    field->SetValue("31-31-20");
    SendFocusEvent(field, wxEVT_KILL_FOCUS);
    EXPECT_EQ("31-31-20", field->GetValue());
    EXPECT_TRUE(picker->HasUnreadText());
    EXPECT_EQ(wxDateTime(1, wxDateTime::Feb, 2027), picker->GetValue());
    EXPECT_EQ(1, changes);
    field->SetValue("02-02-2027");
    EXPECT_FALSE(picker->HasUnreadText());
    EXPECT_EQ(2, changes);

    SessionDateFormat = "yyyy-mm-dd";
    picker->SetValue(wxDateTime(5, wxDateTime::Nov, 2024));
    EXPECT_EQ("2024-11-05", field->GetValue());
    EXPECT_EQ(2, changes);
}

TEST_F(DatePickerTest, CalendarDayTakenAndEmptyFieldClearsWhenAllowed)
{
    auto* picker = new SessionDatePicker(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                         wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE);
    EXPECT_EQ("", picker->GetTextCtrl()->GetValue());
    EXPECT_FALSE(picker->GetValue().IsValid());
    int changes = 0;
    picker->Bind(wxEVT_DATE_CHANGED, [&](wxDateEvent&) { ++changes; });

    picker->GetComboCtrl()->Popup();
    PumpEvents();
    picker->GetPopup()->Choose(wxDateTime(24, wxDateTime::Jun, 2025));
    PumpEvents();
    EXPECT_EQ("24-06-2025", picker->GetTextCtrl()->GetValue());
    EXPECT_EQ(wxDateTime(24, wxDateTime::Jun, 2025), picker->GetValue());
    EXPECT_EQ(1, changes);

    picker->GetTextCtrl()->SetValue("");
    SendFocusEvent(picker->GetTextCtrl(), wxEVT_KILL_FOCUS);
    EXPECT_FALSE(picker->GetValue().IsValid());
    EXPECT_EQ(2, changes);
}

// Every picker's field looks as a plain combo field of the toolkit would,
// also those made after the system's look changed.
TEST_F(DatePickerTest, FieldsLookAsThePlainComboField)
{
    const auto made = [&] { return new SessionDatePicker(window.panel, wxID_ANY); };
    SessionDatePicker* first = made();
    SessionDatePicker* second = made();
    wxSysColourChangedEvent changed;
    first->GetComboCtrl()->GetEventHandler()->ProcessEvent(changed);
    SessionDatePicker* afterChange = made();
    for (SessionDatePicker* picker : {first, second, afterChange})
    {
        const wxComboCtrl* plain = new wxComboCtrl(picker, wxID_ANY);
        const wxComboCtrl* field = picker->GetComboCtrl();
        const auto text = [](const wxColour& colour) { return colour.GetAsString().ToStdString(); };
        EXPECT_EQ(text(plain->GetForegroundColour()), text(field->GetForegroundColour()));
        EXPECT_EQ(text(plain->GetBackgroundColour()), text(field->GetBackgroundColour()));
    }
}

TEST_F(DatePickerTest, RangeKeepsTheDateInside)
{
    auto* picker = new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(10, wxDateTime::Jan, 2026));
    picker->SetRange(wxDateTime(1, wxDateTime::Feb, 2026), wxDateTime(28, wxDateTime::Feb, 2026));
    EXPECT_EQ("01-02-2026", picker->GetTextCtrl()->GetValue());
    picker->GetTextCtrl()->SetValue("15-03-2026");
    EXPECT_EQ(wxDateTime(28, wxDateTime::Feb, 2026), picker->GetValue());
    wxDateTime low, high;
    EXPECT_TRUE(picker->GetRange(&low, &high));
    EXPECT_EQ(wxDateTime(1, wxDateTime::Feb, 2026), low);

    // The calendar, made when it first drops down, offers the same range.
    picker->GetComboCtrl()->Popup();
    PumpEvents();
    wxDateTime shownLow, shownHigh;
    EXPECT_TRUE(picker->GetPopup()->GetDateRange(&shownLow, &shownHigh));
    EXPECT_EQ(low, shownLow);
    EXPECT_EQ(high, shownHigh);
    picker->GetComboCtrl()->Dismiss();
    PumpEvents();
}

namespace
{
// Typed into the picker's field as a user types: by the keyboard when the
// frame has the input focus, otherwise one character at a time into the
// field (a text event for each, as the keys give); then the field is left.
void TypeIntoPicker(SessionDatePicker& picker, const wxString& text)
{
    wxTextCtrl* field = picker.GetTextCtrl();
    field->SetFocus();
    PumpEvents(20);
    field->ChangeValue(wxEmptyString);
    if (field->HasFocus())
    {
        wxUIActionSimulator keys;
        keys.Text(text.utf8_str());
        PumpEvents(100);
    }
    else
        for (wxUniChar c : text)
            field->WriteText(wxString(c));
    SendFocusEvent(field, wxEVT_KILL_FOCUS);
}
} // namespace

TEST_F(DatePickerTest, EveryOfferedFormatReadsEveryTypedDay)
{
    const bool active = window.ShowActive();
    // The two formats "Format dat" offers: RRRR-MM-DD and DD-MM-RRRR.
    for (const char* format : {"yyyy-mm-dd", "dd-mm-yyyy"})
    {
        SessionDateFormat = format;
        const bool yearFirst = SessionDateFormat == "yyyy-mm-dd";
        for (int day : {1, 9, 10, 20, 31})
        {
            auto* picker =
                new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(5, wxDateTime::Jan, 2026));
            window.panel->Layout();
            // A day of one digit is typed as one ("2026-12-1"), the others as two.
            const wxString typed =
                yearFirst ? wxString::Format("2026-12-%d", day) : wxString::Format("%d-12-2026", day);
            TypeIntoPicker(*picker, typed);
            EXPECT_EQ(wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Dec, 2026), picker->GetValue())
                << format << " " << typed << (active ? " (keyboard)" : "");
            EXPECT_EQ(FormatDate(wxDateTime(wxDateTime::wxDateTime_t(day), wxDateTime::Dec, 2026)),
                      picker->GetTextCtrl()->GetValue());
            picker->Destroy();
        }
        // Days a month has not are refused: the date stays, the text is marked.
        for (const char* impossible : {"31-02-2026", "29-02-2027", "31-04-2026", "00-12-2026"})
        {
            const wxString day = wxString(impossible).Left(2), month = wxString(impossible).Mid(3, 2),
                           year = wxString(impossible).Right(4);
            const wxString typed = yearFirst ? year + "-" + month + "-" + day : wxString(impossible);
            auto* picker =
                new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(5, wxDateTime::Jan, 2026));
            TypeIntoPicker(*picker, typed);
            EXPECT_EQ(wxDateTime(5, wxDateTime::Jan, 2026), picker->GetValue()) << typed;
            EXPECT_TRUE(picker->HasUnreadText()) << typed;
            picker->Destroy();
        }
        // The other format and the separators "." and "/" are read too.
        for (const char* other : {"2026-12-07", "07-12-2026", "07.12.2026", "7/12/2026", "2026.12.07"})
        {
            auto* picker =
                new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(5, wxDateTime::Jan, 2026));
            TypeIntoPicker(*picker, other);
            EXPECT_EQ(wxDateTime(7, wxDateTime::Dec, 2026), picker->GetValue()) << format << " " << other;
            EXPECT_EQ(FormatDate(wxDateTime(7, wxDateTime::Dec, 2026)), picker->GetTextCtrl()->GetValue());
            picker->Destroy();
        }
    }
}

// A button of the window does not go on past an unreadable date: the user
// is told; the buttons that leave the window still do.
TEST_F(DatePickerTest, ButtonsRefuseAnUnreadableDate)
{
    window.ShowActive();
    InstallTypedDateCheck();
    auto* picker = new SessionDatePicker(window.panel, wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                         wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE);
    auto* ok = new wxButton(window.panel, wxID_OK, "Ok");
    auto* cancel = new wxButton(window.panel, wxID_CANCEL, "Anuluj");
    int presses = 0;
    window.panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++presses; });
    const auto press = [](wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    };
    TypeIntoPicker(*picker, "31.13.2026");
    EXPECT_TRUE(picker->HasUnreadText()) << picker->GetTypedText();
    wxTEST_DIALOG(press(ok), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Niepoprawna data"));
    EXPECT_EQ(0, presses);
    press(cancel);
    EXPECT_EQ(1, presses);
    TypeIntoPicker(*picker, "31.12.2026");
    press(ok);
    EXPECT_EQ(2, presses);
    EXPECT_EQ(wxDateTime(31, wxDateTime::Dec, 2026), picker->GetValue());
    RemoveTypedDateCheck();
}

// Tab leaves the date field for the next one, Shift+Tab for the one before.
TEST_F(DatePickerTest, TabMovesOnFromTheField)
{
    if (!window.ShowActive())
        GTEST_SKIP() << "the frame did not get the input focus";
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* before = new wxTextCtrl(window.panel, wxID_ANY);
    auto* picker = new SessionDatePicker(window.panel, wxID_ANY, wxDateTime(5, wxDateTime::Jan, 2026));
    auto* after = new wxTextCtrl(window.panel, wxID_ANY);
    for (wxWindow* w :
         {static_cast<wxWindow*>(before), static_cast<wxWindow*>(picker), static_cast<wxWindow*>(after)})
        sizer->Add(w);
    window.panel->SetSizer(sizer);
    window.panel->Layout();
    picker->GetTextCtrl()->SetFocus();
    PumpEvents(50);
    ASSERT_TRUE(picker->GetTextCtrl()->HasFocus());
    wxUIActionSimulator keys;
    // A day typed short of its last place is read as the focus leaves.
    picker->GetTextCtrl()->SelectAll();
    keys.Text("7.12.2026");
    PumpEvents(200);
    keys.Char(WXK_TAB);
    PumpEvents(200);
    EXPECT_TRUE(after->HasFocus()) << "Tab";
    EXPECT_EQ(wxDateTime(7, wxDateTime::Dec, 2026), picker->GetValue());
    EXPECT_EQ("07-12-2026", picker->GetTextCtrl()->GetValue());
    picker->GetTextCtrl()->SetFocus();
    PumpEvents(50);
    keys.Char(WXK_TAB, wxMOD_SHIFT);
    PumpEvents(200);
    EXPECT_TRUE(before->HasFocus()) << "Shift+Tab";
}
