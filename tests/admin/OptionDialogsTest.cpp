// The operator's options from "Ustawienia/Opcje" and the system options from
// the administration branch, in the real main window on the built engine.
#include "BuildPaths.h"
#include "admin/options/TFOpcje.h"
#include "admin/options/TFOpcjeSystem.h"
#include "admin/options/TPOpcOkno.h"
#include "admin/options/TPOpcProgramy.h"
#include "admin/options/TPOpcSysBezpieczenstwo.h"
#include "admin/options/TPOpcSysFinansowe.h"
#include "admin/options/TPOpcSystem.h"
#include "admin/options/TPOpcUstawienia.h"
#include "admin/options/TPOpcZachowanie.h"
#include "commands/TTree_menu.h"
#include "controls/WindowFit.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
using OptionsLogin = test::LogInAs;

using OptionsFirstAdmin = test::FirstAdministrator;

// "Ok" pressed; outside a real modal loop its EndModal only complains.
void PressOk(wxDialog& dialog)
{
    // Passing nullptr turns wx assertions off and hands back the handler in force, which is put
    // back after the event. The event is processed synchronously, so message boxes opened by the
    // dialog's OK handling also run with assertions off.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    // The event is raised on the dialog itself, so no button has to be found or clicked. The
    // handlers have finished when this function returns, and a caller can check the outcome on its
    // next line.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(ok);
    wxSetAssertHandler(handler);
}

// The restart warning after a save, then the main window's question, answered No.
auto RestartWarning()
{
    // Only the opening words are given, so the rest of the warning may change without touching the
    // tests. The Polish literal goes through FromUTF8 because a narrow string would otherwise be
    // read in the current locale's encoding.
    return test::BoxStartingWith(wxString::FromUTF8("Dokonane zostały zmiany w konfiguracji programu."));
}
auto CloseQuestionNo()
{
    // No keeps the main window open, which the tests rely on when they open the dialog a second
    // time. The description is what wx prints when this box was expected and did not come.
    return wxExpectModal<wxMessageDialog>(wxID_NO).Describe("close question");
}
} // namespace

// Fixture for both option dialogs. The operator's dialog is opened straight from a menu command in
// each test, while the system options need the walk through the side tree kept here.
class OptionDialogsTest : public test::FreshProgramTest
{
protected:
    // "Administracja", then its item "Opcje".
    void OpenSystemOptions(std::function<int(TFOpcjeSystem&)> answer, bool saves)
    {
        // The command comes before the lookup, because the item is searched for in the side tree
        // straight afterwards.
        test::PickMenuCommand(*main, CmdAdministrationOperations);
        TTree_menu* tree = main->GetSideTree();
        const wxTreeItemId item = test::FindSideTreeItem(*tree, tree->GetRootItem(), TreeAdminOptions);
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after the
        // call still run and may fail as a consequence.
        ASSERT_TRUE(item.IsOk());
        ASSERT_TRUE(tree->IsItemUsable(item));
        tree->SelectItem(item);
        // Selecting an item does not activate it in wx, so the activation event a double click or
        // Enter would cause is built by hand and sent to the tree.
        wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
        if (saves)
        {
            // The expectations are consumed in the order the dialogs appear: the options first,
            // then the warning, then the question. A listed dialog that never shows is a failure,
            // and so is one that shows unlisted.
            wxTEST_DIALOG(tree->ProcessWindowEvent(activate), test::ExpectAnswered<TFOpcjeSystem>(answer),
                          RestartWarning(), CloseQuestionNo());
        }
        else
        {
            // Used for a cancelled dialog, a refused save and a save that changes nothing. With no
            // further box listed, a restart warning here would fail the test.
            wxTEST_DIALOG(tree->ProcessWindowEvent(activate), test::ExpectAnswered<TFOpcjeSystem>(answer));
        }
    }
};

// Two openings of the same dialog: the first edits and saves, the second reads the choices back
// from fresh controls and cancels. Values on both the settings page and the behaviour page are
// followed through.
TEST_F(OptionDialogsTest, OperatorOptionsSavedFromTheMenuShowOnReopening)
{
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [](TFOpcje& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Opcje");
                          TPOpcUstawienia* page = dialog.GetSettingsPage();
                          // Turned to, as a user does: every list shows its items whole.
                          wxNotebook* book = dialog.GetNotebook();
                          // The tab is found by asking which notebook page contains the settings
                          // page, so the test does not depend on the tab order.
                          for (size_t i = 0; i < book->GetPageCount(); ++i)
                              if (book->GetPage(i)->IsDescendant(page))
                                  book->SetSelection(i);
                          // Layout and painting wait for the event loop, so events are run for a
                          // while before the texts are measured.
                          test::PumpEvents(300);
                          // Comparing with an empty list, and not just testing for emptiness,
                          // makes a failure print the texts that were cut.
                          EXPECT_EQ(test::CutTexts(page), std::vector<std::string>{});
                          // Rights control is off: every operator may change the format.
                          EXPECT_TRUE(page->GetDateFormatList()->IsEnabled());
                          // These are the starting values, checked so that the later ones prove a
                          // change: the format goes from item 1 to item 0, and the key from no
                          // selection to PageDown.
                          EXPECT_EQ(page->GetDateFormatList()->GetSelection(), 1);
                          EXPECT_EQ(page->GetKeyList()->GetSelection(), wxNOT_FOUND);
                          page->GetDateFormatList()->SetSelection(0);
                          page->GetKeyList()->SetStringSelection("PageDown");
                          // The check box is found by its window name, which is also the name of
                          // the option it edits. A renamed control would give a null pointer here
                          // and crash the test, not merely fail it.
                          wxDynamicCast(dialog.GetBehaviourPage()->FindWindow("RozdzielajTysiace"),
                                        wxCheckBox)
                              ->SetValue(true);
                          PressOk(dialog);
                          return wxID_OK;
                      }),
                  RestartWarning(), CloseQuestionNo());
    EXPECT_TRUE(main->IsShown()) << "the close was refused";
    // The list shows the text PageDown but the option stores its key code, 367. The check reads
    // the set in memory, so it also proves that the save refreshed it without a new login.
    EXPECT_EQ(OperatorOptions.GetField("KlawiszWyszukiwanieOsob"), "367") << "kept set read again";

    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdOptions),
        test::ExpectAnswered<TFOpcje>(
            [](TFOpcje& dialog)
            {
                TPOpcUstawienia* page = dialog.GetSettingsPage();
                // "Test" shows what the engine's detection finds on this machine.
                wxString found;
                // The button is addressed by its id alone: an event with id 6 is sent to the
                // programs page. The box it opens is answered by a nested expectation while the
                // options dialog is itself still being answered.
                wxCommandEvent press(wxEVT_BUTTON, 6);
                wxTEST_DIALOG(dialog.GetProgramsPage()->ProcessWindowEvent(press),
                              test::ExpectAnswered<wxMessageDialog>(
                                  [&](wxMessageDialog& box)
                                  {
                                      EXPECT_EQ(box.GetCaption(),
                                                wxString::FromUTF8("LibreOffice Writer - ścieżka dostępu"));
                                      // The path depends on the machine, so only the caption is
                                      // compared exactly. The message is kept and merely has to be
                                      // non-empty.
                                      found = box.GetMessage();
                                      return wxID_OK;
                                  }));
                EXPECT_FALSE(found.empty());
                // The programs this system has: the desktop's opener and the office suite.
                wxString offered;
                // Children come in creation order, so the joined string checks the labels, their
                // number and their order at once. The default opener appears twice because it is
                // offered beside Writer and again beside Calc.
                for (wxWindow* child : dialog.GetProgramsPage()->GetChildren())
                    if (auto* choice = wxDynamicCast(child, wxRadioButton))
                        offered += choice->GetLabel() + "|";
                EXPECT_EQ(offered,
                          wxString::FromUTF8("Program domyślny pulpitu (xdg-open)|LibreOffice Writer|"
                                             "Program domyślny pulpitu (xdg-open)|LibreOffice Calc|"));
                EXPECT_EQ(page->GetDateFormatList()->GetSelection(), 0);
                EXPECT_EQ(page->GetKeyList()->GetStringSelection(), "PageDown");
                EXPECT_TRUE(
                    wxDynamicCast(dialog.GetBehaviourPage()->FindWindow("RozdzielajTysiace"), wxCheckBox)
                        ->GetValue());
                // Cancelling must bring neither the warning nor the close question, which is why
                // none is listed for this opening.
                return wxID_CANCEL;
            }));
}

// One operator with "Opcje" open on two workstations: the later save of
// what it read is refused and the other's choice kept.
TEST_F(OptionDialogsTest, OwnOptionsSavedOnTheOperatorsOtherWorkstationSinceAreNotOverwritten)
{
    // A function and not a stored pointer, since every opening creates new controls and the box of
    // an earlier dialog is gone by then.
    auto separator = [](TFOpcje& dialog)
    { return wxDynamicCast(dialog.GetBehaviourPage()->FindWindow("RozdzielajTysiace"), wxCheckBox); };
    wxTEST_DIALOG(
        test::PickMenuCommand(*main, CmdOptions),
        test::ExpectAnswered<TFOpcje>(
            [&](TFOpcje& dialog)
            {
                // His other workstation's page, read at the same moment, saves first.
                TEngineQuery read, other;
                // Read while the dialog is already open, so this query and the dialog hold the
                // same change counter. Reading it before the dialog opened would not model two
                // pages open at once.
                EXPECT_TRUE(read.Execute(
                    FormatCommand("<OPCJE TYP_AKCJI=\"DANE\" ID_OPERATOR=\"%ld\" />", SessionOperator.id)));
                // A set without a counter yet gives an empty field, and the write below then sends
                // 0 in its place.
                const wxString counter =
                    read.GetField("ZMIANA_NR").empty() ? wxString("0") : read.GetField("ZMIANA_NR");
                // This write carries the current counter and must succeed. Only after it is the
                // state held by the open dialog out of date.
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\" ><ZACHOWANIE "
                                  "ZMIANA_NR=\"%s\" RozdzielajTysiace=\"1\"/></OPCJE>",
                                  SessionOperator.id, counter)));
                // The dialog edits a different option from the one the other workstation saved.
                // The refusal therefore comes from the set having changed, not from two values for
                // the same option.
                dialog.GetSettingsPage()->GetKeyList()->SetStringSelection("PageDown");
                wxTEST_DIALOG(PressOk(dialog),
                              test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                return wxID_CANCEL;
            }));
    // The other workstation's write went to the engine past this program's memory, so the set is
    // loaded again before it is checked. The thousands separator must be there and the refused key
    // must not.
    LoadOperatorOptions(OperatorOptions, SessionOperator.id);
    EXPECT_EQ(OperatorOptions.GetField("RozdzielajTysiace"), "1");
    EXPECT_NE(OperatorOptions.GetField("KlawiszWyszukiwanieOsob"), "367");
    // Opened again, it shows the other's choice and saves its own with it.
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          EXPECT_TRUE(separator(dialog)->GetValue());
                          dialog.GetSettingsPage()->GetKeyList()->SetStringSelection("PageDown");
                          PressOk(dialog);
                          return wxID_OK;
                      }),
                  RestartWarning(), CloseQuestionNo());
    // Both choices must be present together: the separator came in when the dialog was reopened,
    // and the key was added on top of it.
    EXPECT_EQ(OperatorOptions.GetField("RozdzielajTysiace"), "1");
    EXPECT_EQ(OperatorOptions.GetField("KlawiszWyszukiwanieOsob"), "367");
}

// A page made when first turned to grows the dialog; the grown dialog stays on
// the display, its buttons within reach.
TEST_F(OptionDialogsTest, DialogGrownForALaterPageStaysOnTheDisplay)
{
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [](TFOpcje& dialog)
                      {
                          // The display area and the starting size are taken before any page is
                          // turned, as the fixed references for every step of the loop.
                          const wxRect area = WindowDisplayArea(&dialog);
                          const wxSize before = dialog.GetSize();
                          wxNotebook* book = dialog.GetNotebook();
                          for (size_t i = 0; i < book->GetPageCount(); ++i)
                          {
                              book->SetSelection(i);
                              // The dialog may resize and move only once pending events have run,
                              // so its rectangle is read after they have.
                              test::PumpEvents(50);
                              const wxRect at = dialog.GetScreenRect();
                              EXPECT_TRUE(area.Contains(at))
                                  << i << ": " << at.x << "," << at.y << " " << at.width << "x" << at.height;
                          }
                          // Without real growth the containment checks would prove little, since a
                          // dialog that never changed size would pass them just by opening on the
                          // display.
                          EXPECT_GT(dialog.GetSize().y, before.y) << "a later page asked for more room";
                          return wxID_CANCEL;
                      }));
}

TEST_F(OptionDialogsTest, WorkstationSettingsChangeOnlyAfterTheEngineSaved)
{
    // The values in memory are remembered because the refused save has to leave exactly these
    // behind, whatever they were at the start.
    const long fixedBefore = LocalSettings.fixedWindow;
    const wxString voipBefore = LocalSettings.voipPath;
    // The same edit is used for the refused and the accepted save, so the only difference between
    // the two halves is whether writes are allowed.
    auto edit = [](TFOpcje& dialog)
    {
        TPOpcOkno* window = dialog.GetWindowPage();
        window->GetFixedBox()->SetValue(true);
        // Setting a check box from code sends no event, so the page's reaction to a click has to
        // be called by hand before the size field is filled in.
        window->UpdateFieldsEnabled();
        // Field 2 is the one that ends up under /MainFrame/w, as the checks at the end of the test
        // show.
        window->GetField(2)->SetValue("1024");
        dialog.GetProgramsPage()->GetVoipField()->ChangeValue("twinkle --call NR_TEL");
    };
    // A read-only database: the save is refused and nothing local changes.
    WritesAllowed = false;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          edit(dialog);
                          // The refusal box appears inside PressOk. The options dialog is still
                          // open afterwards and is then cancelled, so no restart warning is
                          // expected.
                          wxTEST_DIALOG(PressOk(dialog), wxExpectModal<wxMessageDialog>(wxID_OK).Describe(
                                                             "Zapis do bazy danych nie jest możliwy"));
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(LocalSettings.fixedWindow, fixedBefore);
    EXPECT_EQ(LocalSettings.voipPath, voipBefore);
    // The key must be absent altogether, not just unchanged. This relies on the test starting with
    // a configuration that has no window width yet.
    EXPECT_FALSE(wxConfigBase::Get()->Exists("/MainFrame/w"));

    WritesAllowed = true;
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          edit(dialog);
                          PressOk(dialog);
                          return wxID_OK;
                      }),
                  RestartWarning(), CloseQuestionNo());
    EXPECT_EQ(LocalSettings.fixedWindow, 1);
    EXPECT_EQ(LocalSettings.voipPath, "twinkle --call NR_TEL");
    // The default of 0 is returned for a missing key, so an entry that was never written fails the
    // comparison. Memory and the stored configuration are both checked, since the save has to
    // update the two of them.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/MainFrame/w", 0), 1024);
    EXPECT_EQ(wxConfigBase::Get()->Read("/programy/voip_sciezka"), "twinkle --call NR_TEL");
}

TEST_F(OptionDialogsTest, SecurityPageRoundTripFromTheAdministrationBranch)
{
    OpenSystemOptions(
        [](TFOpcjeSystem& dialog)
        {
            // The dialog opens on page 0 while the security fields are on page 1. The difference
            // is what lets the refusal below show that it switched pages.
            EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 0);
            TPOpcSysBezpieczenstwo* page = dialog.GetSecurityPage();
            auto field = [page](const char* key)
            { return wxDynamicCast(page->FindWindow(key), wxXmlMaskedTextCtrl); };
            auto box = [page](const char* key)
            { return wxDynamicCast(page->FindWindow(key), wxXmlCheckBox); };
            box("BezpSilneHaslo")->SetValue(true);
            box("TworzHistorieLogowan")->SetValue(true);
            // With strong passwords ticked, 7 is one below the minimum of eight, so this save must
            // be refused. The value 8 set later is the lowest that passes.
            field("BezpMinDlugoscHasla")->SetValue("7");
            // Strong passwords need eight characters: refused, the field's page comes
            // forward and the field takes the focus.
            wxTEST_DIALOG(PressOk(dialog), test::BoxStartingWith(wxString::FromUTF8(
                                               "Jeżeli jest wymagane stosowanie silnych")));
            EXPECT_EQ(dialog.GetNotebook()->GetSelection(), 1);
            field("BezpMinDlugoscHasla")->SetValue("8");
            field("BezpCzasBlokady")->SetValue("1234");
            field("BezpCzasBezczynnosci")->SetValue("5");
            PressOk(dialog);
            return wxID_OK;
        },
        true);
    // The dialog's own OK refreshes the set in memory, so nothing is reloaded here before the
    // check.
    EXPECT_EQ(SystemOptions.GetField("BezpCzasBezczynnosci"), "5") << "kept set read again";
    // The idle lock counts from the save against the saved limit.
    EXPECT_EQ(IdleLockLimitMs, 300000);
    // The saved 5 is in minutes: 5 * 60 * 1000 gives the 300000 milliseconds expected above. The
    // counter must be back at zero, so that idle time from before the save does not count towards
    // the new limit.
    EXPECT_EQ(IdleCounter, 0);
    // The limit is a global that the save has switched on. It is cleared so that the rest of the
    // test runs without the five-minute limit.
    IdleLockLimitMs = 0;

    OpenSystemOptions(
        [](TFOpcjeSystem& dialog)
        {
            TPOpcSysBezpieczenstwo* page = dialog.GetSecurityPage();
            EXPECT_TRUE(wxDynamicCast(page->FindWindow("BezpSilneHaslo"), wxXmlCheckBox)->GetValue());
            EXPECT_TRUE(wxDynamicCast(page->FindWindow("TworzHistorieLogowan"), wxXmlCheckBox)->GetValue());
            auto entered = [page](const char* key)
            { return wxDynamicCast(page->FindWindow(key), wxXmlMaskedTextCtrl)->GetEnteredText(); };
            EXPECT_EQ(entered("BezpMinDlugoscHasla"), "8");
            EXPECT_EQ(entered("BezpCzasBlokady"), "1234");
            EXPECT_EQ(entered("BezpCzasBezczynnosci"), "5");
            // The whole set in one element, every option named.
            const wxString command = dialog.BuildSaveCommand();
            EXPECT_TRUE(command.StartsWith("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\" ><SYSTEM_OPCJE "));
            // Each attribute contributes one equals sign: two on the outer element, one for the
            // change counter and 58 for the options, 61 in all. Adding or removing an option means
            // changing this number, and an equals sign inside a value would be counted too.
            EXPECT_EQ(command.Freq('='), 3 + 58) << command; // the change counter too
            return wxID_CANCEL;
        },
        false);
}
TEST_F(OptionDialogsTest, SaveOfOptionsAnotherWorkstationSavedSinceTheyWereReadIsRefused)
{
    auto masked = [](wxWindow* page, const char* key)
    { return wxDynamicCast(page->FindWindow(key), wxXmlMaskedTextCtrl); };
    OpenSystemOptions(
        [&](TFOpcjeSystem& dialog)
        {
            // Another workstation saves its options page while this one is open.
            TEngineQuery other;
            // This write names a single option and must succeed while the dialog is open. It makes
            // the set the dialog has already read out of date.
            EXPECT_TRUE(other.ExecuteWrite("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\" ><SYSTEM_OPCJE "
                                           "BezpCzasBlokady=\"30\"/></OPCJE>"));
            // The edit is on another page and another option than the other workstation's, so even
            // unrelated changes have to be refused once the set has moved on.
            masked(dialog.GetFinancialPage(), "DzienBlokadyFrekwencjiMies")->SetValue("15");
            wxTEST_DIALOG(PressOk(dialog),
                          test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
            return wxID_CANCEL;
        },
        false);
    // Nothing was saved through the dialog, so the set in memory is loaded again to see what the
    // engine holds: the other's 30 and not the refused 15.
    LoadSystemOptions(SystemOptions, SessionOperator.id);
    EXPECT_EQ(SystemOptions.GetField("BezpCzasBlokady"), "30");
    EXPECT_NE(SystemOptions.GetField("DzienBlokadyFrekwencjiMies"), "15");
    // Opened again, it reads the other's change and saves over it.
    OpenSystemOptions(
        [&](TFOpcjeSystem& dialog)
        {
            // The value comes from the new reading made when the dialog opened. The save below
            // sends it back unchanged, so 30 and 15 end up stored together.
            EXPECT_EQ(masked(dialog.GetSecurityPage(), "BezpCzasBlokady")->GetEnteredText(), "30");
            masked(dialog.GetFinancialPage(), "DzienBlokadyFrekwencjiMies")->SetValue("15");
            PressOk(dialog);
            return wxID_OK;
        },
        true);
    EXPECT_EQ(SystemOptions.GetField("BezpCzasBlokady"), "30");
    EXPECT_EQ(SystemOptions.GetField("DzienBlokadyFrekwencjiMies"), "15");
}

// A page is made when first turned to: a save with pages never turned to
// keeps what they hold, and a page turned to later shows it.
TEST_F(OptionDialogsTest, PagesNeverTurnedToKeepWhatWasRead)
{
    auto masked = [](wxWindow* page, const char* key)
    { return wxDynamicCast(page->FindWindow(key), wxXmlMaskedTextCtrl); };
    auto box = [](wxWindow* page, const char* key)
    { return wxDynamicCast(page->FindWindow(key), wxXmlCheckBox); };
    // A page not yet made is an empty panel in the notebook, so having no children is the sign of
    // it.
    auto unmade = [](wxNotebook* book, size_t page) { return book->GetPage(page)->GetChildren().empty(); };

    OpenSystemOptions(
        [&](TFOpcjeSystem& dialog)
        {
            // These checks come before any call to the page getters. Other tests use a getter's
            // page without turning to it, so asking for the page first could make it and spoil the
            // check.
            EXPECT_TRUE(unmade(dialog.GetNotebook(), 1));
            EXPECT_TRUE(unmade(dialog.GetNotebook(), 2));
            dialog.GetNotebook()->SetSelection(1);
            EXPECT_FALSE(unmade(dialog.GetNotebook(), 1)) << "made when turned to";
            // One masked field and one check box are changed on each of the two pages, so both
            // kinds of value are followed through a save with unmade pages.
            masked(dialog.GetSecurityPage(), "BezpCzasBlokady")->SetValue("1234");
            box(dialog.GetSecurityPage(), "TworzHistorieLogowan")->SetValue(true);
            dialog.GetNotebook()->SetSelection(2);
            masked(dialog.GetFinancialPage(), "DzienBlokadyFrekwencjiMies")->SetValue("15");
            box(dialog.GetFinancialPage(), "NieDrukujKP")->SetValue(true);
            PressOk(dialog);
            return wxID_OK;
        },
        true);
    // Saved at once: a value lost would change the set and ask for a restart.
    OpenSystemOptions(
        [&](TFOpcjeSystem& dialog)
        {
            // The pages are checked before the command is built and before OK, while nothing but
            // opening the dialog has happened.
            EXPECT_TRUE(unmade(dialog.GetNotebook(), 1));
            EXPECT_TRUE(unmade(dialog.GetNotebook(), 2));
            // The security page has no controls at this point, so the 1234 in the command can only
            // come from the values that were read, not from a field.
            EXPECT_TRUE(dialog.BuildSaveCommand().Contains("BezpCzasBlokady=\"1234\""));
            PressOk(dialog);
            return wxID_OK;
        },
        false);
    EXPECT_EQ(SystemOptions.GetField("BezpCzasBlokady"), "1234");
    EXPECT_EQ(SystemOptions.GetField("NieDrukujKP"), "1");
    OpenSystemOptions(
        [&](TFOpcjeSystem& dialog)
        {
            // The pages are turned to in the reverse order of the first opening, so what they show
            // does not depend on page 1 being made before page 2.
            dialog.GetNotebook()->SetSelection(2);
            EXPECT_EQ(masked(dialog.GetFinancialPage(), "DzienBlokadyFrekwencjiMies")->GetEnteredText(),
                      "15");
            EXPECT_TRUE(box(dialog.GetFinancialPage(), "NieDrukujKP")->GetValue());
            dialog.GetNotebook()->SetSelection(1);
            EXPECT_EQ(masked(dialog.GetSecurityPage(), "BezpCzasBlokady")->GetEnteredText(), "1234");
            EXPECT_TRUE(box(dialog.GetSecurityPage(), "TworzHistorieLogowan")->GetValue());
            return wxID_CANCEL;
        },
        false);

    // The operator's options: the settings and the window's pages.
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          // In this dialog page 1 holds the settings and page 3 the window's size.
                          // Page 0 is left out because it is shown on opening.
                          for (size_t page = 1; page < 4; ++page)
                              EXPECT_TRUE(unmade(dialog.GetNotebook(), page)) << page;
                          dialog.GetNotebook()->SetSelection(1);
                          dialog.GetSettingsPage()->GetKeyList()->SetStringSelection("PageDown");
                          dialog.GetSettingsPage()->GetDateFormatList()->SetSelection(0);
                          dialog.GetNotebook()->SetSelection(3);
                          dialog.GetWindowPage()->GetFixedBox()->SetValue(true);
                          dialog.GetWindowPage()->UpdateFieldsEnabled();
                          dialog.GetWindowPage()->GetField(2)->SetValue("1024");
                          PressOk(dialog);
                          return wxID_OK;
                      }),
                  RestartWarning(), CloseQuestionNo());
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          // OK comes first, with no page turned to and nothing edited. The check
                          // after it shows that saving did not make pages 2 and 3 merely to
                          // collect their values.
                          PressOk(dialog);
                          for (size_t page = 2; page < 4; ++page)
                              EXPECT_TRUE(unmade(dialog.GetNotebook(), page)) << page;
                          return wxID_OK;
                      }),
                  RestartWarning(), CloseQuestionNo());
    // These are the values from the first save, still there after the second one wrote without its
    // pages. FormatDat is stored as the list index, so the first item gives 0.
    EXPECT_EQ(OperatorOptions.GetField("KlawiszWyszukiwanieOsob"), "367");
    EXPECT_EQ(OperatorOptions.GetField("FormatDat"), "0");
    EXPECT_EQ(LocalSettings.fixedWindow, 1);
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/MainFrame/w", 0), 1024);
    wxTEST_DIALOG(test::PickMenuCommand(*main, CmdOptions),
                  test::ExpectAnswered<TFOpcje>(
                      [&](TFOpcje& dialog)
                      {
                          // The last opening turns to the pages and compares what their controls
                          // show. A value could be right in memory and still fail to reach a page
                          // made late.
                          dialog.GetNotebook()->SetSelection(1);
                          EXPECT_EQ(dialog.GetSettingsPage()->GetKeyList()->GetStringSelection(), "PageDown");
                          EXPECT_EQ(dialog.GetSettingsPage()->GetDateFormatList()->GetSelection(), 0);
                          dialog.GetNotebook()->SetSelection(3);
                          EXPECT_TRUE(dialog.GetWindowPage()->GetFixedBox()->GetValue());
                          // The field's text is stripped on both sides before the comparison, so
                          // padding around the digits does not matter.
                          EXPECT_EQ(dialog.GetWindowPage()->GetField(2)->GetValue().Strip(wxString::both),
                                    "1024");
                          return wxID_CANCEL;
                      }));
}
} // namespace szk
