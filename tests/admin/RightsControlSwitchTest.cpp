// Rights control switched from the system options holds at once, and the
// rights windows say while it is off that profiles are not applied and where
// it is switched on.
#include "admin/operators/TFOperator.h"
#include "admin/options/TFOpcjeSystem.h"
#include "admin/options/TPOpcSysBezpieczenstwo.h"
#include "admin/rights/RightsControlNote.h"
#include "admin/rights/TFPrawa.h"
#include "admin/rights/TFProfilePraw.h"
#include "admin/rights/TRightsList.h"
#include "commands/TTree_menu.h"
#include "controls/TCheckListView.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/TSessionOperator.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Delivers a command event straight to a window's handlers and returns when they have finished,
// which is how the tests below press OK and choose the log-in command. They run the real main
// window through whole sessions: an administrator creates a profile and operators, switches rights
// control in the system options and logs in again as someone else. The menu bar, the RightsControl
// global and the notes in the windows then show whether the switch took hold. Modal windows are
// answered by functions that run in place of the user, nested where one window opens another.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

void PressOk(wxDialog& dialog)
{
    // A null handler turns wx assertions off while OK is handled, including in windows opened from
    // there. The earlier handler is put back afterwards, so assertions count again in the rest of
    // the test.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    SZK_LOCAL::Press(dialog, wxEVT_BUTTON, wxID_OK);
    wxSetAssertHandler(handler);
}

// The note of a window: its text, empty when the window has none.
wxString NoteOf(wxWindow& window)
{
    auto* note = wxDynamicCast(window.FindWindow(RightsControlNoteName), wxStaticText);
    return note ? note->GetLabel() : wxString();
}

// Ticks the first row holding the right, then the rows it is nested under. Returns false when this
// section does not have the right, which is normal for a caller that tries several sections.
bool TickWithItsMenus(TRightsList& section, long right)
{
    for (long row = 0; row < section.GetItemCount(); ++row)
        if (section.GetRightAt(row) == right)
        {
            int level = section.GetItemLevel(row);
            section.GetControl()->Check(row);
            // Walks up and ticks a row just when its level is lower than the last one ticked. With
            // levels 0, 1, 2, 2 and the right in the last row, the row above is a sibling and is
            // skipped, then the rows of level 1 and 0 are ticked and the walk ends.
            for (long above = row - 1; above >= 0 && level > 0; --above)
                if (section.GetItemLevel(above) < level)
                {
                    section.GetControl()->Check(above);
                    level = section.GetItemLevel(above);
                }
            return true;
        }
    return false;
}

} // namespace SZK_LOCAL

// Adds the steps that both tests repeat: logging in again, switching rights control and reading
// the profiles window's note. They act on the main window of the base fixture as whoever is logged
// in, so a test must log in an operator who can reach the administration items first.
class RightsControlSwitchTest : public test::FreshProgramTest
{
protected:
    void Relogin(const char* user, const char* password)
    {
        // The message box after the log-in is optional, so the step works whether or not it
        // appears.
        wxTEST_DIALOG(SZK_LOCAL::Press(*main, wxEVT_MENU, CmdRelogin), test::LogInAs(user, password),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    }
    // "Administracja", "Opcje": rights control set; no other option changed.
    void SwitchRightsControl(bool on)
    {
        test::PickMenuCommand(*main, CmdAdministrationOperations);
        wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminOptions)),
                      test::ExpectAnswered<TFOpcjeSystem>(
                          [on](TFOpcjeSystem& dialog)
                          {
                              // Sets the box to the wanted state instead of toggling it, so the
                              // result does not depend on what it showed before.
                              wxDynamicCast(dialog.GetSecurityPage()->FindWindow("BezpKontrolaPraw"),
                                            wxXmlCheckBox)
                                  ->SetValue(on);
                              SZK_LOCAL::PressOk(dialog);
                              return wxID_OK;
                          }));
    }
    // The note of "Profile praw", read as it opens.
    wxString ProfilesNote()
    {
        wxString note;
        test::PickMenuCommand(*main, CmdAdministrationOperations);
        wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminRightsProfiles)),
                      test::ExpectAnswered<TFProfilePraw>(
                          [&](TFProfilePraw& window)
                          {
                              // Copied while the window is open; the caller gets the text after it
                              // has closed.
                              note = SZK_LOCAL::NoteOf(window);
                              return int(wxID_CANCEL);
                          }));
        return note;
    }
};

TEST_F(RightsControlSwitchTest, NotesWhileOffAndTheSwitchHoldsWithoutRestart)
{
    // Off: the profile, its rights and the operator's windows say so and where.
    test::PickMenuCommand(*main, CmdAdministrationOperations);
    wxString profilesNote, rightsNote;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminRightsProfiles)),
                  test::ExpectAnswered<TFProfilePraw>(
                      [&](TFProfilePraw& window)
                      {
                          profilesNote = SZK_LOCAL::NoteOf(window);
                          // Adding a profile opens the rights dialog from inside the profiles
                          // window, so its answer has to be set up here, within the outer one.
                          wxTEST_DIALOG(window.OnAdd(),
                                        test::ExpectAnswered<TFPrawa>(
                                            [&](TFPrawa& dialog)
                                            {
                                                rightsNote = SZK_LOCAL::NoteOf(dialog);
                                                // The note leaves the dialog its built size,
                                                // short of the display's width.
                                                EXPECT_EQ(wxSize(1000, 600), dialog.GetSize());
                                                dialog.GetDescriptionField()->ChangeValue("Kierownik");
                                                // The right is looked for in each section and the
                                                // result ignored, since sections without it return
                                                // false. The profile ends up with the right to add a
                                                // pupil but not the one to add an operator, and the
                                                // menu checks below rest on that difference.
                                                for (const auto& section : dialog.GetSectionLists())
                                                    for (const long right : {long(CmdPupilNew)})
                                                        SZK_LOCAL::TickWithItsMenus(*section, right);
                                                // Saved by a direct call, and the return code it
                                                // leaves is passed on as the dialog's answer.
                                                EXPECT_TRUE(dialog.Save());
                                                return dialog.GetReturnCode();
                                            }));
                          // Closing the list with Cancel does not undo the profile just saved; it
                          // is chosen by name for the new operator below.
                          return int(wxID_CANCEL);
                      }));
    for (const wxString& note : {profilesNote, rightsNote})
    {
        // The three fragments are that profiles are not applied, the menu path to the options, and
        // the name of the page there.
        EXPECT_NE(wxNOT_FOUND, note.Find(L"nie są stosowane")) << note;
        EXPECT_NE(wxNOT_FOUND, note.Find(L"Administracja → Ustawienia systemowe → Opcje")) << note;
        EXPECT_NE(wxNOT_FOUND, note.Find(L"„Bezpieczeństwo”")) << note;
    }
    wxString operatorNote;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOperatorNew),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          operatorNote = SZK_LOCAL::NoteOf(dialog);
                          dialog.firstName->ChangeValue("Anna");
                          dialog.lastName->ChangeValue("Kierownik");
                          dialog.userName->ChangeValue("anna");
                          dialog.password->ChangeValue("Anna1234");
                          dialog.passwordRepeat->ChangeValue("Anna1234");
                          // FindString gives wxNOT_FOUND if the profile was not saved, which would
                          // leave the operator without a selected profile.
                          dialog.profile->SetSelection(dialog.profile->FindString("Kierownik"));
                          SZK_LOCAL::PressOk(dialog);
                          // The id is non-zero once the operator is saved, so a refused save is
                          // answered as Cancel.
                          return dialog.GetOperatorId() != 0 ? wxID_OK : wxID_CANCEL;
                      }));
    // Equal to a note already checked, so the fragments need not be looked for again.
    EXPECT_EQ(profilesNote, operatorNote);

    // Off, her profile is not applied: she has the operators' menu.
    Relogin("anna", "Anna1234");
    // Stops the test if the log-in failed; the menu checks would otherwise describe the previous
    // operator's session.
    ASSERT_EQ("anna", SessionOperator.userName);
    EXPECT_NE(nullptr, main->GetMenuBar()->FindItem(CmdOperatorNew));
    // The switch is made from the administrator's session, so he logs in again before it.
    Relogin("admin", "tajne1");

    // Switched on: no restart, the notes are gone, her next log-in has the profile.
    SwitchRightsControl(true);
    EXPECT_TRUE(main->IsShown());
    // Read right after the dialog closes, before any new log-in: the switch itself must change the
    // global.
    EXPECT_TRUE(RightsControl);
    EXPECT_EQ(wxString(), ProfilesNote());
    Relogin("anna", "Anna1234");
    ASSERT_EQ("anna", SessionOperator.userName);
    // FindItem gives null for a command that is not in the menu. The missing item shows that the
    // profile is applied, and the next check shows that the menu still holds what the profile
    // grants.
    EXPECT_EQ(nullptr, main->GetMenuBar()->FindItem(CmdOperatorNew));
    EXPECT_NE(nullptr, main->GetMenuBar()->FindItem(CmdPupilNew));

    // Switched off again by the administrator: no restart, her next log-in has everything.
    Relogin("admin", "tajne1");
    SwitchRightsControl(false);
    EXPECT_TRUE(main->IsShown());
    EXPECT_FALSE(RightsControl);
    // Only the presence of the note is checked this time; its wording was compared above.
    EXPECT_NE(wxString(), ProfilesNote());
    Relogin("anna", "Anna1234");
    ASSERT_EQ("anna", SessionOperator.userName);
    EXPECT_NE(nullptr, main->GetMenuBar()->FindItem(CmdOperatorNew));
}

// Under rights control the first administrator gives a new operator rights
// of her own: no profile is asked for, her rights window follows the save.
TEST_F(RightsControlSwitchTest, TheAdministratorGivesANewOperatorIndividualRights)
{
    SwitchRightsControl(true);
    // The switch changes the global at once, but a session gets its rights at log-in, so the
    // administrator enters again to work under rights control.
    Relogin("admin", "tajne1");
    // Both ids start at 0, so a window that never opened leaves its id at 0 for the checks at the
    // end.
    long rightsFor = 0;
    long saved = 0;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOperatorNew),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          // Already selected when the dialog opens; the test leaves the profile as
                          // it is.
                          EXPECT_EQ(L"Prawa indywidualne", dialog.profile->GetStringSelection());
                          dialog.firstName->ChangeValue("Ewa");
                          dialog.lastName->ChangeValue("Sekretarz");
                          dialog.userName->ChangeValue("ewa");
                          dialog.password->ChangeValue("Ewa12345");
                          dialog.passwordRepeat->ChangeValue("Ewa12345");
                          // The rights window opens while OK is still being handled, so it is
                          // answered around the press. Cancelling it leaves the operator saved,
                          // just without rights chosen there.
                          wxTEST_DIALOG(SZK_LOCAL::PressOk(dialog), test::ExpectAnswered<TFPrawa>(
                                                                        [&](TFPrawa& rights)
                                                                        {
                                                                            rightsFor = rights.GetListId();
                                                                            return int(wxID_CANCEL);
                                                                        }));
                          // Read after the press, because the new operator has no id until the
                          // save.
                          saved = dialog.GetOperatorId();
                          return saved != 0 ? wxID_OK : wxID_CANCEL;
                      }));
    // Checked first because two zeros would be equal and the comparison below would pass with
    // nothing saved.
    EXPECT_NE(0, saved);
    EXPECT_EQ(saved, rightsFor);
}
} // namespace
} // namespace szk
