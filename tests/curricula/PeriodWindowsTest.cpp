// School periods in the program: the period panel on a form of the main
// window, its dialog typed into, and the current period the engine gives.
#include "controls/wxMaskedTextCtrl.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "forms/TFOkresSzkolny.h"
#include "forms/TPanelOkresSzkolny.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the period panel and its dialog through synthetic button events and checks the period
// code and the texts that come out. A press on the panel's caption opens the modal dialog; the
// handler given to wxTEST_DIALOG fills it in and hands back the code the dialog ends with, and the
// panel then takes the period or keeps its old one. A period is a single number, the semester
// digit times 100000 plus the starting year, so 102025 is the autumn semester of 2025/2026. Other
// cases use the dialog without showing it, or compare the program's current period with the
// engine's answer.
class PeriodWindowsTest : public FreshProgramTest
{
protected:
    // Presses the panel's caption button as the user does.
    static void PressCaption(TPanelOkresSzkolny& panel)
    {
        // The event carries the button's own id and object, as a real click would.
        // ProcessWindowEvent runs the handlers at once, so a dialog opened by the click has
        // already ended when this function returns.
        wxCommandEvent click(wxEVT_BUTTON, panel.GetCaptionButton()->GetId());
        click.SetEventObject(panel.GetCaptionButton());
        panel.GetCaptionButton()->ProcessWindowEvent(click);
    }

    // Returns whatever code the handler left. A refused entry does not touch it, so a caller that
    // checks a refusal sets the code to 0 first.
    static int PressOk(TFOkresSzkolny& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
        return dialog.GetReturnCode();
    }

    // Types the year, picks the semester (0 autumn, 1 spring), presses "Ok".
    static ExpectAnswered<TFOkresSzkolny> Choose(const wxString& year, int semester)
    {
        // Year and semester are captured by value because the handler runs after Choose has
        // returned.
        return ExpectAnswered<TFOkresSzkolny>(
            [year, semester](TFOkresSzkolny& dialog)
            {
                dialog.GetYearField()->SetValue(year);
                dialog.GetSemesterList()->SetSelection(semester);
                return PressOk(dialog);
            });
    }
};
} // namespace

TEST_F(PeriodWindowsTest, PanelShowsThePeriodChosenInItsDialog)
{
    wxDialog form(main, wxID_ANY, wxT("Formularz"));
    // The form owns the panel and destroys it with itself, so the panel is created with new and
    // never deleted here.
    auto* panel = new TPanelOkresSzkolny(&form);
    EXPECT_EQ(panel->GetCaptionButton()->GetLabel(), wxT("Okres"));
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), wxString(52, '_'));

    wxTEST_DIALOG(PressCaption(*panel), Choose(wxT("2023"), 1));
    // Index 1 in the semester list becomes the digit 2: 2 * 100000 + 2023 = 202023.
    EXPECT_EQ(panel->GetValue(), 202023);
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(),
              wxString::FromUTF8("Rok szkolny 2023/2024 semestr wiosenny"));

    // Cancel keeps the period; a value set by the owner shows its text.
    wxTEST_DIALOG(PressCaption(*panel), ExpectAnswered<TFOkresSzkolny>(
                                            [](TFOkresSzkolny& dialog)
                                            {
                                                // A year different from the stored one, so that a
                                                // cancelled entry leaking into the panel would
                                                // change the value checked next.
                                                dialog.GetYearField()->SetValue(wxT("2030"));
                                                return static_cast<int>(wxID_CANCEL);
                                            }));
    EXPECT_EQ(panel->GetValue(), 202023);
    panel->SetValue(102025);
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(),
              wxString::FromUTF8("Rok szkolny 2025/2026 semestr jesienny"));
    // Zero means no period and brings back the same 52 underscores as a new panel shows.
    panel->SetValue(0);
    EXPECT_EQ(panel->GetValueLabel()->GetLabel(), wxString(52, '_'));
}

TEST_F(PeriodWindowsTest, DialogFollowsTheYearAndRefusesAnEmptyOne)
{
    TFOkresSzkolny dialog(main, wxID_ANY, wxT("inny tytuł"));
    // The title passed to the constructor does not survive; the dialog sets its own.
    EXPECT_EQ(dialog.GetTitle(), wxT("Okres szkolny"));
    EXPECT_EQ(dialog.GetSemesterList()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetFollowingYearLabel()->GetLabel(), wxT("________"));

    struct Case
    {
        const wchar_t* typed;
        const wchar_t* follows;
    };
    // Only a complete year other than 0000 gets a following year: 1999 rolls over to /2000, while
    // "20" and "0000" both give four underscores.
    const Case cases[] = {{L"2023", L"/2024"}, {L"20", L"____"}, {L"0000", L"____"}, {L"1999", L"/2000"}};
    for (const Case& c : cases)
    {
        // No event is sent here, so setting the text from code must be enough to refresh the
        // label.
        dialog.GetYearField()->SetValue(c.typed);
        EXPECT_EQ(dialog.GetFollowingYearLabel()->GetLabel(), c.follows) << c.typed;
    }

    dialog.GetYearField()->SetValue(wxEmptyString);
    dialog.SetReturnCode(0);
    wxTEST_DIALOG(PressOk(dialog), ExpectBox(wxT("Podaj rok szkolny")));
    EXPECT_EQ(dialog.GetReturnCode(), 0);
    EXPECT_EQ(dialog.GetPeriod(), 0);

    // Two digits are a year too; four zeros give the autumn boundary code.
    dialog.GetYearField()->SetValue(wxT("20"));
    // The semester is still index 0, so the code is 1 * 100000 + 20 = 100020.
    EXPECT_EQ(PressOk(dialog), wxID_OK);
    EXPECT_EQ(dialog.GetPeriod(), 100020);
    dialog.GetYearField()->SetValue(wxT("0000"));
    dialog.GetSemesterList()->SetSelection(1);
    PressOk(dialog);
    EXPECT_EQ(dialog.GetPeriod(), 200000);
    // The semester read back is the list index 1, not the leading digit 2 of 200000.
    EXPECT_EQ(SchoolPeriodSemester(dialog.GetPeriod()), 1);
}

// "Semestr jesienny" was cut to "Semestr jesien" in the list's fixed width.
TEST_F(PeriodWindowsTest, DialogShowsEachSemesterWhole)
{
    TFOkresSzkolny dialog(main, wxID_ANY, wxEmptyString);
    wxComboBox* semesters = dialog.GetSemesterList();
    // The needed width is worked out from the control's own font and borders, so the check does
    // not depend on the platform's font.
    for (unsigned int i = 0; i < semesters->GetCount(); ++i)
        EXPECT_LE(
            semesters->GetSizeFromTextSize(semesters->GetTextExtent(semesters->GetString(i))).GetWidth(),
            semesters->GetSize().GetWidth())
            << semesters->GetString(i);
}

TEST_F(PeriodWindowsTest, CurrentPeriodOfAGroupIsTheEnginesPeriodOfToday)
{
    TEngineQuery today;
    ASSERT_TRUE(today.Execute(wxT("<OKRES TYP_AKCJI=\"Z_DATY\" DATA=\"") +
                                  wxDateTime::Today().FormatISODate() + wxT("\"/>"),
                              true, false));
    const long code = GetCurrentSchoolPeriod(0);
    EXPECT_EQ(code, today.GetFieldLong("ID_OKRES"));
    // FormatSchoolPeriod has to word the period exactly as the engine's OPIS does.
    EXPECT_EQ(FormatSchoolPeriod(code), today.GetField("OPIS"));
}
