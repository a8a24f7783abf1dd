// Password rules, the password change dialog and the change of school year
// through the running main window over the real engine.
#include "admin/TFHaslo.h"
#include "admin/security/TFZmRokSzk.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/PasswordRules.h"
#include "core/SessionLoad.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TFZmianaHasla.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Reads the literal as UTF-8 whatever the machine's locale is. A plain conversion from char would
// go by the locale and could spoil the Polish letters.
wxString U(const char* text)
{
    return wxString::FromUTF8(text);
}
} // namespace

TEST(PasswordRules, StrengthAndLength)
{
    // The rows marked true have an upper-case letter, a lower-case letter and a digit or special
    // character together. Those marked false lack at least one of the three: "abcDEF" has both
    // cases but nothing third, "abc1!x" has digit and special character but no capital.
    const struct
    {
        const char* password;
        bool strong;
    } cases[] = {
        {"abcDEF", false},     // letters of both cases only
        {"abc1!x", false},     // no upper-case letter
        {"ABC1!", false},      // no lower-case letter
        {"Ąbc!", true},        // Polish upper-case letter, special character
        {"qQ1", true},         // q and Q are letters
        {"vV1", true},         // so are v and V
        {"Śść9", true},        // Ś upper-case, ś and ć lower-case
        {"ćĆ#", true},         //
        {"ab CD", false},      // a blank is no class
        {"ab CD1", true},      // one digit makes it strong
        {"Ab\xc3\xa9", false}, // é is no letter here and no special character
        {"", false},
    };
    // The password is streamed into the check, so a failure names the row of the table that broke.
    for (const auto& c : cases)
        EXPECT_EQ(c.strong, IsStrongPassword(U(c.password))) << c.password;

    // Length is tested with the strength rule off, so digits alone will do: eight characters just
    // reach the minimum, seven are refused with a message that names the limit.
    SystemOptions.LoadFromText(
        wxT("<R><BezpMinDlugoscHasla>8</BezpMinDlugoscHasla><BezpSilneHaslo>0</BezpSilneHaslo></R>"), false);
    EXPECT_TRUE(PasswordRuleRefusal(wxT("12345678")).empty());
    EXPECT_TRUE(PasswordRuleRefusal(wxT("1234567")).Contains(wxT("wynosi 8 znaków")))
        << PasswordRuleRefusal(wxT("1234567"));
    // Now the other way round, with no minimum length and strength required. "qwerty" has small
    // letters only; "Qwerty1" adds a capital and a digit and passes.
    SystemOptions.LoadFromText(
        wxT("<R><BezpMinDlugoscHasla>0</BezpMinDlugoscHasla><BezpSilneHaslo>1</BezpSilneHaslo></R>"), false);
    EXPECT_TRUE(PasswordRuleRefusal(U("qwerty")).StartsWith(U("Podane hasło nie jest odpowiednio silne")));
    EXPECT_TRUE(PasswordRuleRefusal(U("Qwerty1")).empty());
    // SystemOptions is global and a load replaces what was there: with neither option in the text
    // a single letter is accepted. The tests that run afterwards also find no password rule left
    // over from here.
    SystemOptions.LoadFromText(wxT("<R/>"), false);
    EXPECT_TRUE(PasswordRuleRefusal(wxT("x")).empty());
    EXPECT_EQ(U("Hasło nie może być puste"), PasswordRuleRefusal(wxString())); // whatever the options
}

// The forced change after log-in refuses the current password; an engine
// that cannot answer accepts nothing.
TEST(PasswordChange, CurrentPasswordRefusedAndFailureAcceptsNothing)
{
    // No real engine takes part. Expect names a piece of the coming command and the answer to
    // give, so it has to be called before the press that sends the command.
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    // Without password rules in force, the refusals below come from the dialog's own checks.
    SystemOptions.LoadFromText(wxT("<R/>"), false);
    TFZmianaHasla dialog(nullptr, wxID_ANY);
    // The id given here is the one that the check command has to carry: ID_OPERATOR="7" is
    // expected below.
    dialog.ForbidCurrentPassword(7);
    // The dialog is never run modally; events are sent to it directly. The code is set to 0 so
    // that the later check can tell that no press has ended it.
    dialog.SetReturnCode(0);
    const auto pressOk = [&dialog](const char* first, const char* second)
    {
        dialog.GetPasswordField()->ChangeValue(U(first));
        dialog.GetRepeatField()->ChangeValue(U(second));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    // The entries differ only in the case of the first letter, so the comparison is
    // case-sensitive. No answer is scripted, since the engine is not needed to refuse this.
    wxTEST_DIALOG(pressOk("Nowe1", "nowe1"), ExpectBox(U("Hasła niezgodne")));
    // ZGODNE 1 says that the new password matches the current one, which is the case to refuse.
    engine.Expect(wxT("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"7\""),
                  OkData(wxT("<REKORD><ZGODNE>1</ZGODNE></REKORD>")));
    wxTEST_DIALOG(pressOk("Nowe1", "Nowe1"),
                  BoxStartingWith(U("Podane hasło jest identyczne jak poprzednie")));
    // An error is no proof that the password differs. The dialog shows the engine's text and
    // refuses, as it does for a match.
    engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"), ErrAnswer(U("Brak połączenia z serwerem")));
    wxTEST_DIALOG(pressOk("Nowe1", "Nowe1"), BoxStartingWith(U("Brak połączenia z serwerem")));
    // After three refusals the dialog has neither a result nor a password to hand out, so a caller
    // cannot pick up a rejected entry.
    EXPECT_EQ(0, dialog.GetReturnCode());
    EXPECT_TRUE(dialog.GetNewPassword().empty());
    engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"), OkData(wxT("<REKORD><ZGODNE>0</ZGODNE></REKORD>")));
    // ZGODNE 0 lets the password through. No wxTEST_DIALOG stands around this press because no
    // message is expected.
    pressOk("Nowe2", "Nowe2");
    EXPECT_EQ(U("Nowe2"), dialog.GetNewPassword());
}

// The re-entry check past the engine's limit ends the program.
TEST(PasswordReentry, EngineLimitEndsTheProgram)
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    // The test makes a frame of its own the application's top window, since the end of the program
    // shows in that window being closed. The former one is kept and put back at the end.
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Główne"));
    wxWindow* savedTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(frame);
    {
        TFHaslo dialog(nullptr, wxID_ANY);
        dialog.SetOperatorId(7);
        dialog.SetReturnCode(0);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        // A wrong password with KONIEC 0: the operator may try again, so the dialog has no result
        // yet and the frame lives on.
        engine.Expect(wxT("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"7\""),
                      OkData(wxT("<REKORD><ZGODNE>0</ZGODNE><KONIEC>0</KONIEC></REKORD>")));
        wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), ExpectBox(U("Niepoprawne hasło")));
        EXPECT_EQ(0, dialog.GetReturnCode());
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
        // The password is just as wrong, but KONIEC is now 1. The engine decides when the tries
        // are used up; the dialog keeps to its answer, cancels itself and closes the main window.
        engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"),
                      OkData(wxT("<REKORD><ZGODNE>0</ZGODNE><KONIEC>1</KONIEC></REKORD>")));
        wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                      BoxStartingWith(U("Ilość prób podania hasła operatora przekrocza dopuszczalną ilość")));
        EXPECT_EQ(wxID_CANCEL, dialog.GetReturnCode());
        EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    }
    wxTheApp->SetTopWindow(savedTop);
    // A closed frame is only put on the list of objects to delete. This idle pass deletes it,
    // after the former top window is back in place, so the application does not point to a deleted
    // frame.
    wxTheApp->ProcessIdle();
}

namespace
{
// Runs the real main window over the real engine, with the operator's session loaded. The tests
// open the school year dialog from the menu or the side tree and then compare three things: the
// session's year, the status bar and the stored parameter.
class SecurityMainWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function only, so it has to
        // be asked for here. Otherwise the window would be built without an engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The session comes before the window, which shows the operator's data. If loading fails,
        // main stays null and TearDown has no window to close.
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
        main = new TMain(nullptr, wxID_ANY);
        main->BuildCommandBars();
        main->UpdateStatusBar();
        main->Show();
    }
    void TearDown() override
    {
        // The window is closed while the engine is still there; the base class takes its part down
        // afterwards.
        if (main)
            CloseTestMainWindow(main);
        RealEngineTest::TearDown();
    }

    // Types the year, picks the operation and presses "Ok" in the dialog.
    static ExpectAnswered<TFZmRokSzk> ChangeYear(const char* year, int kind)
    {
        // Both values are captured by copy because the answer runs later, when the dialog opens,
        // and by then this function has returned.
        return ExpectAnswered<TFZmRokSzk>(
            [year, kind](TFZmRokSzk& dialog)
            {
                dialog.GetYearField()->SetValue(year);
                // The operation constants count from 1 and the list's rows from 0, hence the
                // subtraction.
                dialog.GetOperationList()->SetSelection(kind - 1);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&dialog);
                dialog.ProcessWindowEvent(ok);
                return dialog.GetReturnCode();
            });
    }

    TMain* main = nullptr;
};
} // namespace

TEST_F(SecurityMainWindowTest, SchoolYearChangedFromTheMenuAndTheSideTree)
{
    // Read before anything is changed, because the removal further down has to bring back exactly
    // this year.
    const wxString systemYear = ReadParameterText("GLOBAL", "Rok_szkolny");
    // The operator's own year, from the menu: stored and shown.
    // The end says what was done.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange), ChangeYear("2031", TFZmRokSzk::ForOperator),
                  ExpectBox(U("Rok szkolny 2031/2032 został ustawiony dla bieżącego operatora")));
    // The year is kept as its first half, "2031", and shown as the pair 2031/2032. It has to
    // arrive in the running session, in the status bar and in the operator's options.
    EXPECT_EQ(wxT("2031"), SchoolYear);
    EXPECT_EQ(wxT("Rok szkolny: 2031/2032"), main->GetStatusBar()->GetStatusText(3));
    EXPECT_EQ(wxT("2031"), OperatorOptions.GetField("Rok_szkolny"));

    // From the side tree: the dialog shows the own year; its removal brings
    // back the system's year.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAdminSchoolYearChange)),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          EXPECT_EQ(wxT("2031/2032"), dialog.GetOwnYearLabel()->GetLabel());
                          EXPECT_FALSE(dialog.GetSemesterPanel()->IsShown());
                          // Typing the year shows the following one.
                          dialog.GetYearField()->SetValue(wxT("2025"));
                          EXPECT_EQ(wxT("/2026"), dialog.GetFollowingYearLabel()->GetLabel());
                          // The year typed above plays no part in a removal: the result below is
                          // the system's year, not 2025.
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::RemoveOperatorYear - 1);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  ExpectBox(U("Indywidualny rok szkolny operatora został usunięty; obowiązuje rok szkolny ") +
                            FormatSchoolYear(systemYear)));
    EXPECT_EQ(systemYear, SchoolYear);
    // With the option gone the field reads as false, which is how the next opening knows that
    // there is nothing to remove.
    EXPECT_FALSE(ReadBoolField(OperatorOptions, "Rok_szkolny"));
    // Without an own year the removal is refused and nothing is sent.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::RemoveOperatorYear - 1);
                          // Validate is called directly so that the refusal is seen on its own;
                          // the dialog is then cancelled without its OK handler having run.
                          wxTEST_DIALOG(EXPECT_FALSE(dialog.Validate()),
                                        ExpectBox(U("Bieżący operator nie posiada indywidualnie ustawionego "
                                                    "roku szkolnego")));
                          return static_cast<int>(wxID_CANCEL);
                      }));
    // The system's year, for good.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange), ChangeYear("2030", TFZmRokSzk::ForSystem),
                  ExpectBox(U("Rok szkolny 2030/2031 został ustawiony na stałe dla całego systemu")));
    EXPECT_EQ(wxT("2030"), ReadParameterText("GLOBAL", "Rok_szkolny"));
    // The operator has no year of his own by now, so the new system year takes effect in his
    // running session at once.
    EXPECT_EQ(wxT("Rok szkolny: 2030/2031"), main->GetStatusBar()->GetStatusText(3));
}

// Every operation's name is shown whole in its closed list, the longest too.
TEST_F(SecurityMainWindowTest, SchoolYearOperationNamesFitTheirList)
{
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          wxComboBox* list = dialog.GetOperationList();
                          // The drop-down button and the field's margins beside the text.
                          const int room = list->GetSize().x - 40;
                          for (unsigned i = 0; i < list->GetCount(); ++i)
                              EXPECT_LE(list->GetTextExtent(list->GetString(i)).x, room)
                                  << list->GetString(i);
                          // Names that fit the list are no use if the list itself runs out of the
                          // dialog, so its right edge is checked as well.
                          EXPECT_GE(dialog.GetClientSize().x, list->GetRect().GetRight());
                          return static_cast<int>(wxID_CANCEL);
                      }));
}

TEST_F(SecurityMainWindowTest, SemesterModeSendsTheSemesterWithTheYear)
{
    struct SemesterMode
    {
        // The initialiser runs before the constructor's body, so the old value is caught before 1
        // is written. The destructor puts it back even when the test ends early, since the setting
        // is global and other tests read it.
        long saved = SemesterSettlements;
        SemesterMode() { SemesterSettlements = 1; }
        ~SemesterMode() { SemesterSettlements = saved; }
    } semesters;
    // The system's year set to the second semester of 2024/2025.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSchoolYearChange),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          EXPECT_TRUE(dialog.GetSemesterPanel()->IsShown());
                          dialog.GetYearField()->SetValue(wxT("2024"));
                          // Row 1 is the second semester. It is stored as a suffix counted from 1,
                          // so 2024 with this row becomes "2024_2".
                          dialog.GetSemesterList()->SetSelection(1);
                          dialog.GetOperationList()->SetSelection(TFZmRokSzk::ForSystem - 1);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(U("Rok szkolny")));
    EXPECT_EQ(wxT("2024_2"), ReadParameterText("GLOBAL", "Rok_szkolny"));
    // Reopened, it shows that year with its semester chosen; this log-in
    // then works in the first semester of the next year.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeAdminSchoolYearChange)),
                  ExpectAnswered<TFZmRokSzk>(
                      [](TFZmRokSzk& dialog)
                      {
                          EXPECT_EQ(wxT("2024/2025 semestr 2"), dialog.GetSystemYearLabel()->GetLabel());
                          EXPECT_EQ(1, dialog.GetSemesterList()->GetSelection());
                          // With three digits the year is not complete and no following year can
                          // be worked out, so the label shows blanks to fill in, not a wrong
                          // number.
                          dialog.GetYearField()->SetValue(wxT("202"));
                          EXPECT_EQ(wxT("____"), dialog.GetFollowingYearLabel()->GetLabel());
                          dialog.GetYearField()->SetValue(wxT("2025"));
                          // No operation is picked this time, so the dialog's initial choice
                          // counts. It changes the year of this log-in: the session gets "2025_1",
                          // while the system's parameter is still "2024_2" at the end.
                          dialog.GetSemesterList()->SetSelection(0);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(U("Rok szkolny")));
    EXPECT_EQ(wxT("2025_1"), SchoolYear);
    EXPECT_EQ(wxT("Rok szkolny: 2025/2026 semestr 1"), main->GetStatusBar()->GetStatusText(3));
    EXPECT_EQ(wxT("2024_2"), ReadParameterText("GLOBAL", "Rok_szkolny"));
}
