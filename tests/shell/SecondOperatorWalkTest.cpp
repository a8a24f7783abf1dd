// A second operator as the administrator of a new database makes one through
// the windows: a rights profile from the administration branch, rights
// control switched on in the system options (holding without a restart), the operator made in
// "Operator/Nowy" with his password and the profile; he logs in through
// "Operator/Logowanie", holds what the profile gives and is refused the rest,
// and changes his own password.
#include "admin/TFHaslo.h"
#include "admin/operators/TFOperator.h"
#include "admin/options/TFOpcjeSystem.h"
#include "admin/options/TPOpcSysBezpieczenstwo.h"
#include "admin/rights/TFPrawa.h"
#include "admin/rights/TFProfilePraw.h"
#include "admin/rights/TRightsList.h"
#include "commands/TTree_menu.h"
#include "controls/TCheckListView.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/TFZmianaHasla.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// "Ok" of a dialog answered outside a real modal loop: its EndModal only
// complains there.
void PressOk(wxDialog& dialog)
{
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    Press(dialog, wxEVT_BUTTON, wxID_OK);
    wxSetAssertHandler(handler);
}

// The right's row ticked with the rows of the menus that hold it.
bool TickWithItsMenus(TRightsList& section, long right)
{
    for (long row = 0; row < section.GetItemCount(); ++row)
        if (section.GetRightAt(row) == right)
        {
            int level = section.GetItemLevel(row);
            section.GetControl()->Check(row);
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

class SecondOperatorWalkTest : public test::FreshProgramTest
{
protected:
    void Relogin(const char* user, const char* password)
    {
        wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdRelogin), test::LogInAs(user, password),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    }
    void ShowAdministration() { test::PickMenuCommand(*main, CmdAdministrationOperations); }
};

TEST_F(SecondOperatorWalkTest, ProfileOperatorLogInRightsAndOwnPassword)
{
    // "Profile praw": a profile giving "Uczeń/Nowy" and his own password change.
    ShowAdministration();
    int ticked = 0;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminRightsProfiles)),
                  test::ExpectAnswered<TFProfilePraw>(
                      [&](TFProfilePraw& window)
                      {
                          wxTEST_DIALOG(window.OnAdd(),
                                        test::ExpectAnswered<TFPrawa>(
                                            [&](TFPrawa& dialog)
                                            {
                                                dialog.GetDescriptionField()->ChangeValue("Sekretariat");
                                                for (const auto& section : dialog.GetSectionLists())
                                                    for (const long right :
                                                         {long(CmdPupilNew), long(CmdOwnOperator),
                                                          long(TreeOperatorPasswordChange)})
                                                        ticked += TickWithItsMenus(*section, right);
                                                EXPECT_TRUE(dialog.Save());
                                                return dialog.GetReturnCode();
                                            }));
                          EXPECT_EQ(1, window.GetList()->GetItemCount());
                          return int(wxID_CANCEL);
                      }));
    ASSERT_EQ(3, ticked);

    // "Opcje": rights control switched on; the administrator logs in again.
    ShowAdministration();
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminOptions)),
                  test::ExpectAnswered<TFOpcjeSystem>(
                      [](TFOpcjeSystem& dialog)
                      {
                          auto* control = wxDynamicCast(
                              dialog.GetSecurityPage()->FindWindow("BezpKontrolaPraw"), wxXmlCheckBox);
                          control->SetValue(true);
                          PressOk(dialog);
                          return wxID_OK;
                      }));
    // It holds at once: no restart asked for.
    EXPECT_TRUE(main->IsShown());
    EXPECT_TRUE(RightsControl);

    // "Operator/Nowy": his name, password twice and the profile.
    bool offered = false;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOperatorNew),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          dialog.firstName->ChangeValue("Piotr");
                          dialog.lastName->ChangeValue("Sekretarz");
                          dialog.userName->ChangeValue("piotr");
                          dialog.password->ChangeValue("Piotr123");
                          dialog.passwordRepeat->ChangeValue("Piotr123");
                          const int at = dialog.profile->FindString("Sekretariat");
                          offered = at != wxNOT_FOUND;
                          dialog.profile->SetSelection(at);
                          PressOk(dialog);
                          return dialog.GetOperatorId() != 0 ? wxID_OK : wxID_CANCEL;
                      }));
    ASSERT_TRUE(offered);

    // He logs in with his password: "Uczeń/Nowy" is his, the operators' are not.
    Relogin("piotr", "Piotr123");
    ASSERT_EQ("piotr", SessionOperator.userName);
    wxMenuBar* bar = main->GetMenuBar();
    ASSERT_NE(nullptr, bar->FindItem(CmdPupilNew));
    EXPECT_TRUE(bar->IsEnabled(CmdPupilNew));
    EXPECT_EQ(nullptr, bar->FindItem(CmdOperatorNew));
    // Sent directly, the engine refuses the same.
    TEngineQuery refused;
    EXPECT_FALSE(refused.Execute(FormatCommand("<OPERATOR_NOWY IMIE=\"X\" NAZWISKO=\"Y\" USER_NAME=\"x\" "
                                               "HASLO=\"%s\" TYP=\"2\"/>",
                                               EngineMd5Digest("Haslo123")),
                                 false));

    // "Operator/Operacje własne", "Zmiana hasła": his own password changed.
    test::PickMenuCommand(*main, CmdOwnOperator);
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorPasswordChange)),
                  test::ExpectAnswered<TFHaslo>(
                      [](TFHaslo& check)
                      {
                          check.GetPasswordField()->ChangeValue("Piotr123");
                          return wxID_OK;
                      }),
                  test::ExpectAnswered<TFZmianaHasla>(
                      [](TFZmianaHasla& change)
                      {
                          change.GetPasswordField()->ChangeValue("Nowe4567");
                          change.GetRepeatField()->ChangeValue("Nowe4567");
                          Press(change, wxEVT_BUTTON, wxID_OK);
                          return change.GetReturnCode();
                      }),
                  test::BoxStartingWith(L"Hasło zostało zmienione."));
    Relogin("admin", "tajne1");
    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdRelogin), test::LogInAs("piotr", "Piotr123"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("old password"));
    EXPECT_EQ("admin", SessionOperator.userName);
    Relogin("piotr", "Nowe4567");
    EXPECT_EQ("piotr", SessionOperator.userName);
}
} // namespace
} // namespace szk
