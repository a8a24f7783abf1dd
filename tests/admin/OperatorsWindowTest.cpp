// The operator windows in the real main window on the built engine: a new
// operator made through "Operator/Nowy", his record edited from the side
// tree, his allowed IP addresses, his log-in under rights control, and the
// log-in history.
#include "BuildPaths.h"
#include "admin/operators/AllowedIpAddress.h"
#include "admin/operators/OperatorPasswordRule.h"
#include "admin/operators/TFOperator.h"
#include "admin/operators/TFOperatorUprawnioneIP.h"
#include "admin/operators/TFOperatorUprawnioneIPLista.h"
#include "admin/operators/TSesjaLista.h"
#include "admin/rights/TFPrawa.h"
#include "commands/TTree_menu.h"
#include "controls/TFDataZamkniecia.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TListaToolBarBase.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TPrawaToolbar.h"
#include "lists/TWyborGrupy.h"
#include "school/TFKategoria.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TFPrint.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/OtherWorkstation.h"
#include <gtest/gtest.h>
#include <memory>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
using OperatorsWindowLogin = test::LogInAs;

using OperatorsWindowFirstAdmin = test::FirstAdministrator;

// Presses a button of a dialog shown by the test's answer.
void Press(wxWindow& dialog, int id)
{
    // The handlers run inside this call, so boxes they raise appear before Press returns. That is
    // why calls expected to raise one are wrapped in wxTEST_DIALOG.
    wxCommandEvent ok(wxEVT_BUTTON, id);
    ok.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(ok);
}
// A tool of a list dialog's toolbar, as a click sends it.
void Tool(wxWindow& list, int id)
{
    // In wxWidgets a toolbar click and a menu choice share one event type, so the menu event
    // reaches the tool's handler.
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&list);
    list.ProcessWindowEvent(event);
}
} // namespace

// Works the real main window through menu events and the side tree, and answers the dialogs that
// come up in callbacks. The helpers keep the steps several tests share; most leave checking the
// outcome to the caller, so a test should assert on the returned id or on SessionOperator before
// it builds on them.
class OperatorsWindowTest : public test::FreshProgramTest
{
protected:
    // Sends a command past the windows, for data a test needs but does not test. The result is
    // false when the engine refuses, so callers wrap it in an assertion.
    bool Execute(const wxString& command)
    {
        TEngineQuery query;
        return query.Execute(command, false);
    }
    // Takes the same route as a choice from the menu bar, including the dialogs the command opens;
    // those must be expected by the caller.
    void Menu(long id)
    {
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    void Relogin(const char* user, const char* password)
    {
        // The booking date box is optional because it does not come at every log-in. Nothing here
        // checks who ended up logged in: tests that depend on it compare SessionOperator.userName
        // afterwards.
        wxTEST_DIALOG(Menu(CmdRelogin), OperatorsWindowLogin(user, password),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    }
    // "Zamknięcie dnia" from the menu, the day typed into the dialog's field.
    void CloseDayThroughMenu(const wxString& next)
    {
        wxTEST_DIALOG(Menu(CmdDayClosing),
                      test::ExpectAnswered<TFDataZamkniecia>(
                          [&next](TFDataZamkniecia& dialog)
                          {
                              // Takes the first masked field among the dialog's direct children;
                              // fields nested in an inner panel would not be found. The null check
                              // after the expectation keeps a changed layout from crashing the
                              // whole test program.
                              wxMaskedTextCtrl* field = nullptr;
                              for (wxWindow* child : dialog.GetChildren())
                                  if (!field)
                                      field = dynamic_cast<wxMaskedTextCtrl*>(child);
                              EXPECT_NE(nullptr, field);
                              if (field)
                                  field->SetValue(next);
                              Press(dialog, wxID_OK);
                              // Hands back the code the dialog's own OK handler set, so a refusal
                              // by the dialog is not covered up by a fixed OK.
                              return dialog.GetReturnCode();
                          }),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("close the day?"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("password change"));
        // The global booking date must have changed as a result of the command, with no new log-in
        // in between.
        EXPECT_EQ(next, BookingDate);
    }
    // "Operator/Nowy" filled and saved as the administrator does it; the new id.
    long NewOperatorThroughMenu(const char* user, const char* password)
    {
        // Stays 0 when the save fails, which is what callers test for. The name is the same Ewa
        // Zaradna whatever the user name, so a second call against one database would meet the
        // question about a name already in use, for which no answer is prepared here.
        long made = 0;
        wxTEST_DIALOG(Menu(CmdOperatorNew), test::ExpectAnswered<TFOperator>(
                                                [&](TFOperator& dialog)
                                                {
                                                    dialog.firstName->ChangeValue("Ewa");
                                                    dialog.lastName->ChangeValue("Zaradna");
                                                    dialog.userName->ChangeValue(user);
                                                    dialog.email->ChangeValue("ewa@szkola.pl");
                                                    dialog.password->ChangeValue(password);
                                                    dialog.passwordRepeat->ChangeValue(password);
                                                    Press(dialog, wxID_OK);
                                                    // Read while the callback still has the dialog in
                                                    // hand; the tests use this id in commands and to
                                                    // open the operator's page.
                                                    made = dialog.GetOperatorId();
                                                    return made != 0 ? wxID_OK : wxID_CANCEL;
                                                }));
        return made;
    }
    // "Edycja" of the operator on his page: served directions "Wybrane"
    // with the one element chosen in the group picker; the picker's count.
    size_t ServeOnly(long groupId)
    {
        // Works on the operator whose page is current, so that page must be open before the call.
        // The number of tree items is passed out to let a test check that the picker was filled
        // when it opened.
        size_t offered = 0;
        wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                      test::ExpectAnswered<TFOperator>(
                          [&](TFOperator& dialog)
                          {
                              dialog.directionsChoice->SetSelection(1);
                              // SetSelection on a radio box changes the choice without sending an
                              // event. The event is therefore sent by hand, as a click would, so
                              // that the dialog reacts to the switch before the add button is
                              // used.
                              wxCommandEvent choice(wxEVT_RADIOBOX, dialog.directionsChoice->GetId());
                              choice.SetInt(1);
                              choice.SetEventObject(dialog.directionsChoice);
                              dialog.directionsChoice->ProcessWindowEvent(choice);
                              // The picker opens from inside the record's callback, so it needs an
                              // expectation of its own, nested in the outer one.
                              wxTEST_DIALOG(Press(dialog, dialog.addDirection->GetId()),
                                            test::ExpectAnswered<TWyborGrupy>(
                                                [&](TWyborGrupy& picker)
                                                {
                                                    // Counted before a group is selected, so the number
                                                    // shows what was offered at opening.
                                                    offered = picker.GetPanel()->GetTreeCtrl()->GetCount();
                                                    EXPECT_TRUE(picker.SelectGroup(groupId));
                                                    // Outside a real modal loop its EndModal only complains.
                                                    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
                                                    Press(picker, wxID_OK);
                                                    // Put back at once, so that assertions raised
                                                    // outside this one press are reported again.
                                                    wxSetAssertHandler(handler);
                                                    return picker.GetSelectedId() == groupId ? wxID_OK
                                                                                             : wxID_CANCEL;
                                                }));
                              // One chosen group must give exactly one entry before the record is
                              // saved.
                              EXPECT_EQ(1u, dialog.directions->GetCount());
                              Press(dialog, wxID_OK);
                              return wxID_OK;
                          }));
        return offered;
    }
};

// Follows one operator from creation through an edited e-mail and a profile with a single right to
// her own log-in. At the end it checks the limits twice, in the menu and in the engine, because a
// command missing from the menu could still be sent directly.
TEST_F(OperatorsWindowTest, NewOperatorLogsInWithOnlyHisRightsAndIsRefusedTheRest)
{
    // A password typed differently the second time is not saved.
    wxTEST_DIALOG(Menu(CmdOperatorNew), test::ExpectAnswered<TFOperator>(
                                            [](TFOperator& dialog)
                                            {
                                                dialog.firstName->ChangeValue("Ewa");
                                                dialog.lastName->ChangeValue("Zaradna");
                                                dialog.userName->ChangeValue("ewa");
                                                dialog.password->ChangeValue("Ewa12345");
                                                dialog.passwordRepeat->ChangeValue("Ewa12346");
                                                wxTEST_DIALOG(Press(dialog, wxID_OK),
                                                              test::BoxStartingWith(L"Wprowadzone hasła"));
                                                // The id is still 0 after the message, and the
                                                // dialog is then cancelled, so the user name is free
                                                // for the real creation below.
                                                EXPECT_EQ(0, dialog.GetOperatorId());
                                                return wxID_CANCEL;
                                            }));
    // The helper goes through the same menu command again, this time with equal passwords.
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    EXPECT_EQ(ewa, main->GetCurrentRecord(CurrentRecord::Operator)) << "the new operator's page is shown";

    // Her record from the side tree: the e-mail changed and saved.
    TTree_menu* tree = main->GetSideTree();
    // The edit item is looked for in the operator branch, so a wrong branch should stop the test
    // here and not as a puzzling failure further on.
    ASSERT_EQ(BranchOperator, tree->GetBranchId());
    // Set inside the callback and checked after it. The fatal ASSERT macros need a function
    // returning void, so callbacks that return a code record their finding for an assertion
    // outside.
    bool loaded = false;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*tree, TreeOperatorEdit)),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          loaded = dialog.userName->GetValue() == "ewa";
                          dialog.email->ChangeValue("ewa.z@szkola.pl");
                          Press(dialog, wxID_OK);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(loaded);
    TEngineQuery record;
    // Read again with a separate query, because the dialog's field would show the typed address
    // even if nothing had been stored.
    ASSERT_TRUE(record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
    EXPECT_EQ("ewa.z@szkola.pl", record.GetField("E_MAIL"));

    // A profile as the rights dialog saves it, holding one right; the system
    // options switch rights control on and the administrator logs in again.
    ASSERT_TRUE(
        Execute(FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Sekretariat\" "
                              "POZIOM_ADM=\"0\"/><PRAWO ID=\"%ld\" WARTOSC=\"257\"/></PRAWA>",
                              long(CmdNewWindow))));
    ASSERT_TRUE(Execute(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>"));
    Relogin("admin", "tajne1");
    // Her record from the side tree: the profile chosen and saved.
    main->ShowOperator(ewa);
    // The profile's presence is noted first and asserted after the dialog closes; without it the
    // refusals below would not show what a profile with one right allows.
    bool offered = false;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          const int at = dialog.profile->FindString(wxT("Sekretariat"));
                          offered = at != wxNOT_FOUND;
                          dialog.profile->SetSelection(at);
                          Press(dialog, wxID_OK);
                          return wxID_OK;
                      }));
    ASSERT_TRUE(offered) << "the profile is offered in the operator record";

    Relogin("ewa", "Ewa12345");
    // Relogin does not report a refusal itself. Without this stop the checks below could run under
    // the administrator's rights.
    ASSERT_EQ("ewa", SessionOperator.userName);
    // The one command in her profile is enabled, while the one for new operators is missing from
    // the menu altogether, not just greyed out.
    EXPECT_TRUE(main->GetMenuBar()->IsEnabled(CmdNewWindow));
    EXPECT_EQ(nullptr, main->GetMenuBar()->FindItem(CmdOperatorNew))
        << "no operator commands without the right";
    // Sent directly, the commands she lacks are refused by the engine.
    TEngineQuery refused;
    // The password travels as a digest, in the form a valid request has, so that a malformed field
    // is not the reason for the refusal.
    EXPECT_FALSE(refused.Execute(FormatCommand("<OPERATOR_NOWY IMIE=\"X\" NAZWISKO=\"Y\" USER_NAME=\"x\" "
                                               "HASLO=\"%s\" TYP=\"2\"/>",
                                               EngineMd5Digest("Haslo123")),
                                 false));
    TEngineQuery own;
    // Reading her own record is allowed, and it supplies the current ZMIANA_NR. With that number
    // in the edit below, the refusal cannot be put down to an outdated record.
    EXPECT_TRUE(own.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
    EXPECT_FALSE(
        refused.Execute(FormatCommand("<OPERATOR_EDYTUJ ID_OPERATOR=\"%ld\" TYP=\"2\" ZMIANA_NR=\"%s\"/>",
                                      ewa, own.GetField("ZMIANA_NR")),
                        false));
    EXPECT_FALSE(refused.Execute(
        FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"10\" ID_ELEMENT1=\"%ld\" ID_ELEMENT2=\"%lu\"/>",
                      ewa, IpTextToNumber("127.0.0.1")),
        false));
}

// The record gives a profile before rights control is on; under the control
// an operator's own rights import from the profiles, and an operator without
// any list is refused at log-in and asked to log in again.
// "Logowanie" and "Logowanie kontrolne" refused, then given up: the
// administrator works on with his windows as before.
TEST_F(OperatorsWindowTest, RefusedLogInAgainGivenUpKeepsTheOperatorWorking)
{
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    // Both commands open the same log-in dialog, and giving up must have the same result in both.
    for (const long command : {long(CmdRelogin), long(CmdControlLogin)})
    {
        SCOPED_TRACE(command);
        wxTEST_DIALOG(Menu(command),
                      test::ExpectAnswered<TLogin>(
                          [](TLogin& dialog)
                          {
                              // The box comes up while OK is being handled inside this callback,
                              // and the expectation listed after the log-in dialog answers it. The
                              // empty session answer then shows that no session was obtained
                              // before Cancel is pressed.
                              dialog.GetUserField()->ChangeValue("ewa");
                              dialog.GetPasswordField()->ChangeValue("zle");
                              Press(dialog, wxID_OK);
                              EXPECT_TRUE(dialog.GetSessionAnswer().empty());
                              Press(dialog, wxID_CANCEL);
                              return 0;
                          }),
                      test::BoxStartingWith(L"Niepoprawna nazwa"));
        // The session data must still be the administrator's, and not be cleared or taken over by
        // the refused name.
        EXPECT_EQ("admin", SessionOperator.userName);
    }
    // Her record opened from the side tree and saved by the administrator.
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<TFOperator>(
                      [](TFOperator& dialog)
                      {
                          EXPECT_EQ("ewa", dialog.userName->GetValue());
                          dialog.email->ChangeValue("ewa.z@szkola.pl");
                          Press(dialog, wxID_OK);
                          return wxID_OK;
                      }));
    TEngineQuery record;
    // The sent text is printed on failure, which helps to tell a lost session from a wrong record.
    ASSERT_TRUE(record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false))
        << record.GetSentText();
    EXPECT_EQ("ewa.z@szkola.pl", record.GetField("E_MAIL"));
}

TEST_F(OperatorsWindowTest, ProfileGivenBeforeTheControlAndARefusedLogInAsksAgain)
{
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    // A second operator made directly by command, under another name and without a profile. She is
    // the one who must be refused once rights control is on.
    ASSERT_TRUE(Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"ola\" HASLO=\"%s\" IMIE=\"Ola\" "
                                      "NAZWISKO=\"Lis\" TYP=\"0\" STATUS=\"1\"/>",
                                      EngineMd5Digest("Ola12345"))));
    // One profile holding one right, so that later the lists of profiles have exactly one expected
    // entry.
    ASSERT_TRUE(
        Execute(FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA TYP=\"2\" OPIS=\"Sekretariat\" "
                              "POZIOM_ADM=\"0\"/><PRAWO ID=\"%ld\" WARTOSC=\"257\"/></PRAWA>",
                              long(CmdNewWindow))));
    TEngineQuery listed;
    ASSERT_TRUE(listed.Execute("<PRAWA TYP_AKCJI=\"LISTA\" TYP=\"100\" STATUS=\"1\"/>", false));
    TEngineRecordset profiles;
    profiles.AttachQuery(listed);
    // The database starts fresh for the test, so a different count means leftover or missing
    // profiles and the id taken next would be doubtful.
    ASSERT_EQ(profiles.GetRowCount(), 1);
    // The recordset is put on its first row before a field is read from it.
    profiles.First();
    const long profile = wxAtol(profiles.GetField("ID_PRAWA"));

    // Rights control off: the record still chooses the profile.
    main->ShowOperator(ewa);
    bool shown = false;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          // With the control off the choice must still be visible; noted here and
                          // checked after the dialog has closed.
                          shown = dialog.profile->IsShown();
                          const int at = dialog.profile->FindString(wxT("Sekretariat"));
                          EXPECT_NE(wxNOT_FOUND, at);
                          dialog.profile->SetSelection(at);
                          Press(dialog, wxID_OK);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(shown);
    TEngineQuery record;
    ASSERT_TRUE(record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
    // Compares the stored number with the id from the profile list, so a save of the list position
    // in place of the id would show up.
    EXPECT_EQ(profile, record.GetFieldLong("PROFIL_PRAW"));

    ASSERT_TRUE(Execute(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>"));
    Relogin("admin", "tajne1");
    // The command that made her was run without keeping an id, so it is looked up by user name to
    // open her page.
    TEngineQuery olaRecord;
    ASSERT_TRUE(olaRecord.Execute("<OPERATOR_DANE_UN USER_NAME=\"ola\"/>", false));
    main->ShowOperator(olaRecord.GetFieldLong("ID_OPERATOR"));
    // Her own rights: the import chooser lists the profiles.
    std::vector<wxString> offered;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorRights)),
                  test::ExpectAnswered<TFPrawa>(
                      [&](TFPrawa& dialog)
                      {
                          // The toolbar is found by type among the direct children, since the test
                          // has no other handle on it.
                          TPrawaToolbar* tools = nullptr;
                          for (wxWindow* child : dialog.GetChildren())
                              if (auto* found = dynamic_cast<TPrawaToolbar*>(child))
                                  tools = found;
                          if (!tools)
                          {
                              // Reports the missing toolbar and cancels, because going on would
                              // call through a null pointer.
                              ADD_FAILURE() << "no toolbar";
                              return int(wxID_CANCEL);
                          }
                          // Sent to the toolbar itself and not to the dialog, which is where a
                          // click on the import tool begins.
                          wxCommandEvent import(wxEVT_TOOL, PrawaToolImportProfile);
                          import.SetEventObject(tools);
                          wxTEST_DIALOG(tools->ProcessWindowEvent(import),
                                        test::ExpectAnswered<TFXmlWybor>(
                                            [&](TFXmlWybor& chooser)
                                            {
                                                // Collects the names from column 1 of every row
                                                // before the chooser is cancelled, so nothing is
                                                // imported and her list stays missing for the log-in
                                                // below.
                                                for (long i = 0; i < chooser.GetList()->GetItemCount(); ++i)
                                                    offered.push_back(chooser.GetList()->GetCellText(i, 1));
                                                return int(wxID_CANCEL);
                                            }));
                          return int(wxID_CANCEL);
                      }));
    // Compares the whole list: a missing profile, a double one and a foreign entry all fail.
    EXPECT_EQ(offered, (std::vector<wxString>{"Sekretariat"}));

    // Ola has no list: her log-in is refused, the log-in dialog stays and
    // the administrator logs in there.
    wxTEST_DIALOG(Menu(CmdRelogin),
                  test::ExpectAnswered<TLogin>(
                      [](TLogin& dialog)
                      {
                          // Used twice on the same dialog, which is the point of the test: after
                          // the refusal the second attempt must work without opening the dialog
                          // again.
                          const auto logIn = [&dialog](const char* user, const char* password)
                          {
                              dialog.GetUserField()->ChangeValue(user);
                              dialog.GetPasswordField()->ChangeValue(password);
                              Press(dialog, wxID_OK);
                          };
                          logIn("ola", "Ola12345");
                          // Empty after the first attempt means no session for her. The return
                          // value further down depends on the second attempt having filled it.
                          EXPECT_TRUE(dialog.GetSessionAnswer().empty());
                          logIn("admin", "tajne1");
                          return dialog.GetSessionAnswer().empty() ? 0 : 1;
                      }),
                  test::BoxStartingWith(L"Brak określonego profilu praw"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    EXPECT_EQ("admin", SessionOperator.userName);
    EXPECT_TRUE(main->IsShown());
    // Ewa logs in with her profile.
    Relogin("ewa", "Ewa12345");
    EXPECT_EQ("ewa", SessionOperator.userName);
    // The session must carry the profile given while the control was still off, so switching it on
    // later does not lose the assignment.
    EXPECT_EQ(profile, SessionRights.profileId);
}

TEST_F(OperatorsWindowTest, AllowedAddressFromTheSideTreeLimitsTheLogIn)
{
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    TTree_menu* tree = main->GetSideTree();
    // Starts at -1 so that a callback that did not run cannot be mistaken for an empty list.
    long rows = -1;
    // Builds the answer to one address dialog. The pointer is captured by value because the
    // callback runs after this lambda has returned; the callers pass string literals, which live
    // long enough. It overwrites both address and description, so it serves an edit as well as a
    // new entry.
    auto addAddress = [](const char* typed)
    {
        return test::ExpectAnswered<TFOperatorUprawnioneIP>(
            [typed](TFOperatorUprawnioneIP& dialog)
            {
                dialog.address->SetValue(typed);
                dialog.description->ChangeValue(wxString::FromUTF8("Pracownia"));
                Press(dialog, SaveIdOk);
                return wxID_OK;
            });
    };
    wxTEST_DIALOG(
        EXPECT_TRUE(test::ActivateSideTreeItem(*tree, TreeOperatorAllowedAddresses)),
        test::ExpectAnswered<TFOperatorUprawnioneIPLista>(
            [&](TFOperatorUprawnioneIPLista& list)
            {
                // A new operator starts without addresses, so the row numbers used below can be
                // counted from the additions made here.
                EXPECT_EQ(0, list.GetList()->GetItemCount());
                // A malformed address is refused in the dialog.
                wxTEST_DIALOG(Tool(list, ListToolAdd),
                              test::ExpectAnswered<TFOperatorUprawnioneIP>(
                                  [](TFOperatorUprawnioneIP& dialog)
                                  {
                                      // Four numbers in range, but a leading 0, which
                                      // IsValidIpAddress refuses. Cancelling afterwards must leave
                                      // the list empty, so the next address lands in row 0.
                                      dialog.address->SetValue("0.1.2.3");
                                      wxTEST_DIALOG(Press(dialog, SaveIdOk),
                                                    test::BoxStartingWith("Adres IP"));
                                      return wxID_CANCEL;
                                  }));
                wxTEST_DIALOG(Tool(list, ListToolAdd), addAddress("10.9.8.7"));
                EXPECT_EQ("10.9.8.7", list.GetList()->GetCellText(0, 1));
                // The headers belong to columns 1 to 4, as the address read from column 1 shows;
                // the description is therefore read from column 4 below.
                EXPECT_EQ(test::ListHeaders(list.GetList()),
                          (std::vector<wxString>{"Adres IP", "Aktywny od", "Aktywny do", "Opis"}));
                // A second one deleted: No keeps it, Yes removes it.
                wxTEST_DIALOG(Tool(list, ListToolAdd), addAddress("10.9.8.8"));
                EXPECT_EQ(2, list.GetList()->GetItemCount());
                // Row 1 is the address added second; row 0 has to survive for the rest of the
                // test.
                list.GetList()->SelectRow(1);
                wxTEST_DIALOG(Tool(list, ListToolDelete),
                              wxExpectModal<wxMessageDialog>(wxNO).Describe("delete question"));
                EXPECT_EQ(2, list.GetList()->GetItemCount());
                // Selected again so that the second deletion does not depend on what the refused
                // one left selected.
                list.GetList()->SelectRow(1);
                wxTEST_DIALOG(Tool(list, ListToolDelete),
                              wxExpectModal<wxMessageDialog>(wxYES).Describe("delete question"));
                // Another workstation edits the address while its dialog is open: this
                // one's save is refused; opened again, it saves.
                list.GetList()->SelectRow(0);
                // The id of the row ties the direct commands below to the very record the dialog
                // has open.
                const long id = list.GetList()->GetSelectedId();
                wxTEST_DIALOG(
                    Tool(list, ListToolEdit),
                    test::ExpectAnswered<TFOperatorUprawnioneIP>(
                        [id](TFOperatorUprawnioneIP& dialog)
                        {
                            // The direct edit carries a ZMIANA_NR read just now, so the engine
                            // accepts it. The dialog was filled before that, and its save is then
                            // the outdated one. The other fields are sent back as read, leaving
                            // the description as the visible difference.
                            TEngineQuery read, other;
                            EXPECT_TRUE(read.Execute(FormatCommand(
                                "<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"10\" ID_POLACZENIE=\"%ld\"/>", id)));
                            EXPECT_TRUE(other.ExecuteWrite(FormatCommand(
                                "<POLACZENIE TYP_AKCJI=\"EDYTUJ\" TYP=\"10\" ID_POLACZENIE=\"%ld\" "
                                "ZMIANA_NR=\"%s\" ID_ELEMENT1=\"%s\" ID_ELEMENT2=\"%s\" CZAS1=\"\" "
                                "CZAS2=\"\" "
                                "OPIS=\"Drugie stanowisko\"/>",
                                id, read.GetField("ZMIANA_NR"), read.GetField("ID_ELEMENT1"),
                                read.GetField("ID_ELEMENT2"))));
                            dialog.description->ChangeValue("Pierwsze");
                            wxTEST_DIALOG(
                                Press(dialog, SaveIdOk),
                                test::BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                            // Closed without saving, since this dialog still holds the values from
                            // before the other edit.
                            return wxID_CANCEL;
                        }));
                TEngineQuery stored;
                EXPECT_TRUE(stored.Execute(
                    FormatCommand("<POLACZENIE TYP_AKCJI=\"DANE\" TYP=\"10\" ID_POLACZENIE=\"%ld\"/>", id)));
                // The other description is still stored, so the refused save wrote nothing of its
                // own.
                EXPECT_EQ("Drugie stanowisko", stored.GetField("OPIS"));
                list.GetList()->SelectRow(0);
                // Opened anew, the dialog reads the record as it now stands and can save. The
                // address is the same as before and the description becomes "Pracownia" again.
                wxTEST_DIALOG(Tool(list, ListToolEdit), addAddress("10.9.8.7"));
                EXPECT_EQ(wxString::FromUTF8("Pracownia"), list.GetList()->GetCellText(0, 4));
                rows = list.GetList()->GetItemCount();
                return wxID_CANCEL;
            }));
    // Two addresses were added and one was deleted, and the edits changed a row without adding
    // another.
    EXPECT_EQ(1, rows);

    // Only from 10.9.8.7: this machine is refused, the right password notwithstanding.
    wxTEST_DIALOG(Menu(CmdRelogin), OperatorsWindowLogin("ewa", "Ewa12345"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("address refused"));
    EXPECT_EQ("admin", SessionOperator.userName);
    // A refused log-in ended the session in the engine: the administrator logs in again.
    Relogin("admin", "tajne1");
    // The new log-in does not bring back her page, so it is opened again before the side tree is
    // used.
    main->ShowRecordPage(RecordPage::Operator, ewa);

    // This machine added, she logs in.
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*tree, TreeOperatorAllowedAddresses)),
                  test::ExpectAnswered<TFOperatorUprawnioneIPLista>(
                      [&](TFOperatorUprawnioneIPLista& list)
                      {
                          // The first address stays on the list. The log-in that follows shows
                          // that matching one of several addresses is enough.
                          wxTEST_DIALOG(Tool(list, ListToolAdd), addAddress("127.0.0.1"));
                          return wxID_CANCEL;
                      }));
    Relogin("ewa", "Ewa12345");
    EXPECT_EQ("ewa", SessionOperator.userName);
}

// An address whose period ended yesterday or starts tomorrow is not in
// force: the operator logs in from anywhere.
TEST_F(OperatorsWindowTest, AllowedAddressOutsideItsPeriodLeavesTheLogInFree)
{
    // Covers both sides of the period with the nearest days: one address stops the day before
    // today and the other starts the day after.
    const long ola = NewOperatorThroughMenu("ola", "Ola12345");
    ASSERT_NE(0, ola);
    const wxDateTime today = wxDateTime::Today();
    const struct
    {
        const char* address;
        wxDateTime from, to;
    } periods[] = {
        {"10.9.8.7", today - wxDateSpan::Days(30), today - wxDateSpan::Day()},
        {"10.9.8.8", today + wxDateSpan::Day(), today + wxDateSpan::Days(30)},
    };
    long rows = -1;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorAllowedAddresses)),
                  test::ExpectAnswered<TFOperatorUprawnioneIPLista>(
                      [&](TFOperatorUprawnioneIPLista& list)
                      {
                          // Each period goes through the dialog's own date fields, so their
                          // conversion and storing are part of what is tested.
                          for (const auto& period : periods)
                              wxTEST_DIALOG(Tool(list, ListToolAdd),
                                            test::ExpectAnswered<TFOperatorUprawnioneIP>(
                                                [&](TFOperatorUprawnioneIP& dialog)
                                                {
                                                    dialog.address->SetValue(period.address);
                                                    dialog.activeFrom->SetValue(period.from);
                                                    dialog.activeTo->SetValue(period.to);
                                                    Press(dialog, SaveIdOk);
                                                    return wxID_OK;
                                                }));
                          rows = list.GetList()->GetItemCount();
                          return wxID_CANCEL;
                      }));
    // Both rows must really be there; with an empty list the free log-in would prove nothing about
    // periods.
    ASSERT_EQ(2, rows);
    Relogin("ola", "Ola12345");
    EXPECT_EQ("ola", SessionOperator.userName);
}

TEST_F(OperatorsWindowTest, LoginHistoryFromTheSideTreeShowsTheRefusedLogIns)
{
    // Leaves the refused entry that the history has to show.
    wxTEST_DIALOG(Menu(CmdRelogin), OperatorsWindowLogin("admin", "zle"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("wrong password"));
    // After a refusal the engine has no session to run the history query in, so the administrator
    // logs in properly. This also adds an accepted entry, which the filter below must leave out.
    Relogin("admin", "tajne1");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeLoginHistory)),
                  test::ExpectAnswered<TSesjaLista>(
                      [](TSesjaLista& dialog)
                      {
                          // With neither kind ticked there is nothing to ask for: the dialog must
                          // say so, stay open and give no result. The same dialog is then used
                          // with one box ticked.
                          dialog.successful->SetValue(false);
                          dialog.failed->SetValue(false);
                          wxTEST_DIALOG(Press(dialog, wxID_OK),
                                        test::BoxStartingWith("Wybierz przynajmniej jeden"));
                          EXPECT_TRUE(dialog.GetResult().empty());
                          dialog.failed->SetValue(true);
                          Press(dialog, wxID_OK);
                          return dialog.GetResult().empty() ? wxID_CANCEL : wxID_OK;
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    // The refused kind is listed and the accepted kind is absent, although the log has both, so
    // the choice in the dialog reached the query.
    EXPECT_TRUE(page.Contains(wxString::FromUTF8("Błędne"))) << page;
    EXPECT_TRUE(page.Contains("admin")) << page;
    EXPECT_FALSE(page.Contains(wxString::FromUTF8("Prawidłowe"))) << page;
}

TEST_F(OperatorsWindowTest, LastLogInOfEachOperatorFromTheSideTree)
{
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeLastLoginReport));
    const wxString page = main->GetStartPage()->GetHtml();
    // One heading over the table (the window's title aside).
    wxString body = page.Mid(page.Find("<body"));
    // Replace returns how many times it found the text, which serves as a count. Searching from
    // the body tag on keeps the page title out, where the same words may stand.
    EXPECT_EQ(1u, body.Replace("Ostatnie logowanie operatora", "")) << page;
    EXPECT_TRUE(page.Contains("admin")) << page;
}

// An operator without administrator rights may change her own record but not who she is in the
// program, and not the records of others. Both are reached through the same side tree item, so the
// difference lies in whose page is open.
TEST_F(OperatorsWindowTest, OperatorEditsOnlyHisOwnRecord)
{
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    Relogin("ewa", "Ewa12345");
    ASSERT_EQ("ewa", SessionOperator.userName);

    // "Operator/Operacje własne", then "Edycja": her record, the kind and place not hers to change.
    Menu(CmdOwnOperator);
    // Starts false, so a dialog that did not open fails the check as surely as one with the
    // controls enabled.
    bool restricted = false;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          restricted =
                              !dialog.administrator->IsEnabled() && !dialog.locationButton->IsEnabled();
                          // The restriction must not block the rest of the record: the e-mail is
                          // still saved and read back below.
                          dialog.email->ChangeValue("ewa@dom.pl");
                          Press(dialog, wxID_OK);
                          return wxID_OK;
                      }));
    EXPECT_TRUE(restricted);
    TEngineQuery record;
    ASSERT_TRUE(record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
    EXPECT_EQ("ewa@dom.pl", record.GetField("E_MAIL"));

    // Another operator's record is not opened for her.
    main->ShowRecordPage(RecordPage::Operator, 1);
    // The item is still handled, hence the expected true, but a message comes in place of the
    // record dialog.
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
                  test::BoxStartingWith("Tylko Administrator"));
}

// Another workstation saves the operator while his record is open from the
// side tree: this save is refused, the record is read again with the typed
// values shown; saved again, both changes are kept.
TEST_F(OperatorsWindowTest, StaleOperatorRecordIsRefusedReadAgainAndTheTypedValuesShown)
{
    // The surname the helper stores, "Zaradna", is needed below: it must come back in the field
    // when the record is read again.
    const long ewa = NewOperatorThroughMenu("ewa", "Ewa12345");
    ASSERT_NE(0, ewa);
    wxTEST_DIALOG(
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorEdit)),
        test::ExpectAnswered<TFOperator>(
            [&](TFOperator& dialog)
            {
                // The other workstation's dialog read the record too.
                TEngineQuery read;
                // Read in this session just to learn the current ZMIANA_NR. Sent along with the
                // other edit, it makes that edit valid and the open dialog outdated.
                EXPECT_TRUE(read.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
                // Logs in to the same database file separately, so the change really comes from
                // another session and not from the one the dialog uses.
                EXPECT_TRUE(test::RunOnOtherWorkstation(
                    directory + "/test.fdb", "admin", "tajne1",
                    FormatCommand(
                        "<OPERATOR_EDYTUJ ID_OPERATOR=\"%ld\" E_MAIL=\"ewa@dom.pl\" ZMIANA_NR=\"%s\"/>", ewa,
                        read.GetField("ZMIANA_NR"))));
                // Typed after the other save and in a different field, so that in the end both
                // changes can be told apart.
                dialog.lastName->ChangeValue("Zaradna-Nowak");
                // Two boxes in order: the question about the other operator's change, answered Yes
                // to read again, and then the list of typed values that the reading replaces in
                // the fields.
                wxTEST_DIALOG(Press(dialog, wxID_OK),
                              test::BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              test::BoxContaining("Nazwisko: Zaradna-Nowak"));
                // The refused save must not close the dialog; otherwise the typed values could not
                // be entered again.
                EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                // The fields now hold the stored record: the new e-mail from the other side and
                // the old surname, not the one typed here.
                EXPECT_EQ(dialog.email->GetValue(), "ewa@dom.pl");
                EXPECT_EQ(dialog.lastName->GetValue(), "Zaradna");
                // Typed again by hand, because the dialog shows the lost values but does not put
                // them back.
                dialog.lastName->ChangeValue("Zaradna-Nowak");
                Press(dialog, wxID_OK);
                return wxID_OK;
            }));
    TEngineQuery record;
    ASSERT_TRUE(record.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", ewa), false));
    // Both fields are compared in one text, so a failure shows at once which of the two changes
    // was lost.
    EXPECT_EQ("Zaradna-Nowak/ewa@dom.pl", record.GetField("NAZWISKO") + "/" + record.GetField("E_MAIL"));
}

// Checks the address functions without a window or an engine: what counts as valid, the number
// form and the way back, and the text the list shows for a stored number.
TEST(OperatorAddressesTest, DottedTextAndNumber)
{
    // The refused texts differ in kind: a first number of 0, a part above 255, too few and too
    // many parts, trailing letters, an empty part and an empty text.
    struct Case
    {
        const char* text;
        bool valid;
    } cases[] = {{"192.168.1.10", true}, {"255.255.255.255", true}, {"0.1.2.3", false},
                 {"10.0.300.1", false},  {"10.1.2", false},         {"1.2.3.4.5", false},
                 {"1.2.3.4x", false},    {"1..2.3", false},         {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidIpAddress(c.text)) << c.text;
    // The first part has the highest weight: 192 * 16777216 + 168 * 65536 + 1 * 256 + 10 =
    // 3232235786. The constants are unsigned long because the sum does not fit a signed 32-bit
    // number.
    EXPECT_EQ(192ul * 16777216 + 168 * 65536 + 256 + 10, IpTextToNumber("192.168.1.10"));
    EXPECT_EQ("192.168.1.10", IpNumberToText(IpTextToNumber("192.168.1.10")));
    // Text that is not a number is shown as address zero and not as an error or an empty cell.
    EXPECT_EQ("0.0.0.0", TFOperatorUprawnioneIPLista::FormatAllowedIpCell("NUMER_IP", "abc"));
    // 3232235777 is 9 less than the number above, so the last part is 1 in place of 10.
    EXPECT_EQ("192.168.1.1", TFOperatorUprawnioneIPLista::FormatAllowedIpCell("NUMER_IP", "3232235777"));
}

// Checks the rule alone, with the options set for each case. An empty problem text means the
// password is accepted.
TEST(OperatorPasswordRuleTest, FirstPasswordRules)
{
    // The pairs separate the conditions: "abc" passes with no minimum and fails with 5, and
    // "Abcd1" passes as strong without a minimum. The last two have exactly the 8 characters asked
    // for, so it is the strength that fails them: one has no capital letter, the other no small
    // letter and no digit.
    struct Case
    {
        const char* password;
        const char* repeated;
        bool strong;
        long minimum;
        bool ok;
    } cases[] = {
        {"", "", false, 0, false},
        {"abc", "abd", false, 0, false},
        {"abc", "abc", false, 0, true},
        {"abc", "abc", false, 5, false},
        {"Abcdefg1", "Abcdefg1", true, 0, true},
        {"Abcd1", "Abcd1", true, 0, true},
        {"abcdefg1", "abcdefg1", true, 8, false},
        {"ABCDEFGH", "ABCDEFGH", true, 8, false},
    };
    for (const Case& c : cases)
    {
        // The options are loaded as text, in place of asking an engine. Both values are written
        // for each case, so none depends on the one before it.
        SystemOptions.LoadFromText(wxString::Format(wxT("<R><BezpMinDlugoscHasla>%ld</BezpMinDlugoscHasla>"
                                                        "<BezpSilneHaslo>%d</BezpSilneHaslo></R>"),
                                                    c.minimum, c.strong ? 1 : 0),
                                   false);
        EXPECT_EQ(c.ok, OperatorPasswordProblem(c.password, c.repeated).empty())
            << c.password << "/" << c.repeated;
    }
    // SystemOptions is shared by the whole program, so an empty set is loaded to keep the last
    // case's strict rule away from later tests.
    SystemOptions.LoadFromText(wxT("<R/>"), false);
}
} // namespace szk

// "Nowy operator" of the operators' search branch: offered, it opens the
// record of a new operator and shows his page after the save.
TEST_F(OperatorsWindowTest, NewOperatorFromTheSearchBranch)
{
    TTree_menu* tree = main->GetSideTree();
    // The branch is opened directly and with 0 as its record, since no operator is needed to
    // create a new one.
    tree->ShowBranch(BranchOperatorOperations, 0);
    // Searched from the root, so the item is found at whatever depth the branch places it.
    const wxTreeItemId item = test::FindSideTreeItem(*tree, tree->GetRootItem(), TreeOperatorNewShort);
    ASSERT_TRUE(item.IsOk());
    // The enabled state is kept in the data attached to the item. A null here would mean an item
    // of another kind, so the test stops before using it.
    const auto* data = dynamic_cast<TTree_menuItemData*>(tree->GetItemData(item));
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->IsEnabled()) << "the item has its handler";
    long made = 0;
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*tree, TreeOperatorNewShort)),
                  test::ExpectAnswered<TFOperator>(
                      [&](TFOperator& dialog)
                      {
                          dialog.firstName->ChangeValue("Ola");
                          dialog.lastName->ChangeValue("Nowa");
                          dialog.userName->ChangeValue("ola");
                          dialog.password->ChangeValue("Ola12345");
                          dialog.passwordRepeat->ChangeValue("Ola12345");
                          Press(dialog, wxID_OK);
                          made = dialog.GetOperatorId();
                          return made != 0 ? wxID_OK : wxID_CANCEL;
                      }));
    // A failed save leaves 0 here, and comparing the shown page with it would say nothing.
    ASSERT_NE(0, made);
    EXPECT_EQ(made, main->GetCurrentRecord(CurrentRecord::Operator));
}

// Served directions limited in the operator record: the group picker offers
// the group tree at once, and the operator's page names the direction.
TEST_F(OperatorsWindowTest, LimitedDirectionsShownOnTheOperatorPage)
{
    // Cuts out of the page the part from the directions label up to the places label, so that the
    // same words elsewhere on the page do not count. If a label is missing or the order is
    // reversed, it reports a failure and returns an empty text.
    const auto served = [this]
    {
        const wxString page = main->GetStartPage()->GetHtml();
        const wxString label = wxString::FromUTF8("Obsługiwane kierunki i grupy");
        const int from = page.Find(label);
        const int to = page.Find(wxString::FromUTF8("Obsługiwane miejsca"));
        EXPECT_TRUE(from != wxNOT_FOUND && to > from) << page;
        return from == wxNOT_FOUND || to <= from ? wxString() : page.Mid(from, to - from);
    };
    const long ola = NewOperatorThroughMenu("ola", "Ola12345");
    ASSERT_NE(0, ola);
    // Before any limit the page says that all directions are served; this is the wording that has
    // to disappear later.
    EXPECT_TRUE(served().Contains("wszystkie")) << served();
    // A group as the group tree's editor adds it.
    TEngineQuery added;
    long groupId = 0;
    ASSERT_TRUE(added.SetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"Technikum\" PRZESTRZEN=\"GRUPA\" "
                            "OPIS=\"\" TYP=\"1\" ILOSC=\"0\" STATUS1=\"0\"></GRUPA>",
                            groupId));
    long classId = 0;
    // The class hangs under the new group, so its id must be known first. It is there to show that
    // a lower group is not listed separately.
    ASSERT_TRUE(added.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"1T\" "
                                          "PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"1\" ILOSC=\"0\" "
                                          "STATUS1=\"0\"></GRUPA>",
                                          groupId),
                            classId));
    // The groups were added straight to the engine, so the program's own list knows nothing of
    // them. Without this mark the picker could show the old tree and the new group could not be
    // selected.
    GroupList.MarkOutOfDate();
    const size_t offered = ServeOnly(groupId);
    // More than one item means that the tree was filled at opening and not left with a lone root.
    EXPECT_GT(offered, 1u) << "the picker opens with the group tree";
    EXPECT_FALSE(served().Contains("wszystkie")) << served();
    // The chosen direction, once; the class below it is served with it.
    wxString shown = served();
    // Replaces the name with itself to get the number of occurrences and leave the text unchanged
    // for the next check.
    EXPECT_EQ(1u, shown.Replace("Technikum", "Technikum")) << shown;
    EXPECT_FALSE(shown.Contains("1T")) << shown;
}

// Served directions chosen in the operator record limit the groups he
// edits once logged in: "Edycja" of a group outside them is refused by the
// main window and by the engine; the administrator edits it.
TEST_F(OperatorsWindowTest, ServedDirectionsLimitTheGroupsTheOperatorEdits)
{
    // Adds a group under the given parent and returns its id, or 0 with a reported failure. It is
    // called for the upper groups first, because their ids are the parents of the classes.
    const auto group = [](long parent, const char* name)
    {
        TEngineQuery added;
        long id = 0;
        EXPECT_TRUE(added.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"%s\" "
                                              "PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"1\" ILOSC=\"0\" "
                                              "STATUS1=\"0\"></GRUPA>",
                                              parent, name),
                                id));
        return id;
    };
    // Two separate trees, one to be served and one not, each with a class below it. This lets the
    // test use a class inside the limit and a class outside it that are otherwise alike.
    const long a = group(1, "Technikum"), b = group(1, "Liceum");
    const long a1 = group(a, "1T"), b1 = group(b, "1L");
    GroupList.MarkOutOfDate();
    ASSERT_NE(0, NewOperatorThroughMenu("ola", "Ola12345"));
    ServeOnly(a);
    // The limit is saved by the administrator, but it shows in the session data of the operator,
    // so she has to log in.
    Relogin("ola", "Ola12345");
    ASSERT_EQ("ola", SessionOperator.userName);
    // The chosen group is extended by what lies below it: with ids 5 for the group and 7 for its
    // class the text would be "5,7". The other tree must be missing from it.
    EXPECT_EQ(wxString::Format("%ld,%ld", a, a1), SessionOperator.groupsHandled);

    const wxString refused =
        wxString::FromUTF8("Brak praw do edycji poza zakresem obsługiwanych kierunków i grup");
    main->ShowGroup(b1, false);
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeGroupEdit),
                  test::BoxStartingWith(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
    TEngineQuery read;
    // Supplies the current ZMIANA_NR, so the engine has no outdated record to complain about and
    // the refusal comes from the limit.
    ASSERT_TRUE(read.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", b1), false));
    TEngineQuery direct;
    EXPECT_FALSE(direct.ExecuteWrite(FormatCommand("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"%ld\" "
                                                   "NAZWA=\"Obca\" ZMIANA_NR=\"%s\"></GRUPA>",
                                                   b1, read.GetField("ZMIANA_NR")),
                                     false, false));
    // The exact text is compared, because a refusal for some other reason would also make the
    // command fail.
    EXPECT_EQ(refused, direct.GetDescription());
    // The class was not chosen itself; it is open to her because the group above it was.
    main->ShowGroup(a1, false);
    // That the edit dialog opens is the proof; it is cancelled so that the group stays unchanged.
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeGroupEdit),
                  test::ExpectAnswered<TFKategoria>([](TFKategoria&) { return wxID_CANCEL; }));

    Relogin("admin", "tajne1");
    // For the administrator the empty text means no limit, not an empty set of groups, as the edit
    // of the other tree's class shows.
    EXPECT_TRUE(SessionOperator.groupsHandled.empty());
    main->ShowGroup(b1, false);
    wxTEST_DIALOG(main->GetSideTreeDispatcher().Dispatch(TreeGroupEdit),
                  test::ExpectAnswered<TFKategoria>([](TFKategoria&) { return wxID_CANCEL; }));
}

// "Zestawienia" and "Kasa" of another operator's branch stay closed for an
// operator who is not an administrator; her own open.
TEST_F(OperatorsWindowTest, AnotherOperatorsCashDeskNodesStayClosed)
{
    ASSERT_NE(0, NewOperatorThroughMenu("ewa", "Ewa12345"));
    Relogin("ewa", "Ewa12345");
    // Puts the administrator's page in front of an operator who is not one, so the nodes in the
    // tree belong to somebody else.
    main->ShowRecordPage(RecordPage::Operator, 1);
    TTree_menu* tree = main->GetSideTree();
    for (long node : {TreeOperatorCashDeskNode, TreeOperatorStatementsNode})
    {
        const wxTreeItemId item = test::FindSideTreeItem(*tree, tree->GetRootItem(), node);
        ASSERT_TRUE(item.IsOk()) << node;
        // Collapsed first so that Expand is a real change; for a node already open it would do
        // nothing and no message would come.
        tree->Collapse(item);
        wxTEST_DIALOG(tree->Expand(item),
                      test::BoxStartingWith(L"Tylko Administrator może wykonywać operacje na kasie"));
        // Besides the message the node has to stay closed, so that its items cannot be reached.
        EXPECT_FALSE(tree->IsExpanded(item)) << node;
    }
    Menu(CmdOwnOperator);
    // Looked up again, because the tree now shows her own branch and an item id from before may no
    // longer be valid.
    const wxTreeItemId own = test::FindSideTreeItem(*tree, tree->GetRootItem(), TreeOperatorCashDeskNode);
    ASSERT_TRUE(own.IsOk());
    tree->Collapse(own);
    tree->Expand(own);
    // No box is expected here, and the same kind of node opens normally.
    EXPECT_TRUE(tree->IsExpanded(own));
}

// The accepted log-ins of the history link to their session, printed from the page.
TEST_F(OperatorsWindowTest, SessionOfTheLoginHistoryPrintedFromItsLink)
{
    // Done before the link is opened, so that the session page comes up in the print window the
    // test waits for.
    RegisterPrintoutViewer();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeLoginHistory)),
                  test::ExpectAnswered<TSesjaLista>(
                      [](TSesjaLista& dialog)
                      {
                          // Accepted log-ins must be in the choice, as they are the entries that
                          // link to a session. The fresh program's own log-in is enough to give
                          // one.
                          dialog.successful->SetValue(true);
                          Press(dialog, wxID_OK);
                          return dialog.GetResult().empty() ? wxID_CANCEL : wxID_OK;
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    // The first such link on the page is used; which session it leads to does not matter here.
    const int at = page.Find("DANE_SESJI?ID=");
    ASSERT_NE(at, wxNOT_FOUND) << page;
    // The link stands inside a quoted attribute, so the text up to the next quote is the whole
    // address with its id and nothing of the page after it.
    const wxString link = page.Mid(at).BeforeFirst('"');
    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(link)), test::ExpectAnswered<TFPrint>(
                                                         [&printed](TFPrint& viewer)
                                                         {
                                                             // Kept in a string outside, because the viewer is
                                                             // closed when the callback returns.
                                                             printed = viewer.GetHtml();
                                                             return wxID_CANCEL;
                                                         }));
    EXPECT_TRUE(printed.Contains("Dane sesji") && printed.Contains("(admin)")) << printed;
}

// The administrator's control log-in as another operator is shown as such in
// the history and in its session's page; her own log-in is not.
TEST_F(OperatorsWindowTest, ControlLogInNamesItsAdministratorInTheHistory)
{
    RegisterPrintoutViewer();
    ASSERT_NE(0, NewOperatorThroughMenu("ewa", "Ewa12345"));
    // An ordinary log-in of the same operator, so the history has one entry that must not be
    // marked next to one that must.
    Relogin("ewa", "Ewa12345");
    Relogin("admin", "tajne1");
    wxTEST_DIALOG(Menu(CmdControlLogin), OperatorsWindowLogin("ewa", "Ewa12345"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    // A control log-in makes her the session's operator, not the administrator who typed the
    // password.
    ASSERT_EQ("ewa", SessionOperator.userName);
    // Needed to read the history as administrator, and it also fixes the order: this session is
    // now the last and the control one comes just before it.
    Relogin("admin", "tajne1");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeLoginHistory)),
                  test::ExpectAnswered<TSesjaLista>(
                      [](TSesjaLista& dialog)
                      {
                          dialog.successful->SetValue(true);
                          dialog.failed->SetValue(false);
                          Press(dialog, wxID_OK);
                          return dialog.GetResult().empty() ? wxID_CANCEL : wxID_OK;
                      }));
    const wxString page = main->GetStartPage()->GetHtml();
    wxString counted = page;
    // Exactly one mark on the whole page: her ordinary log-in and the administrator's own ones
    // must go without it.
    EXPECT_EQ(1u, counted.Replace("logowanie kontrolne przez admin", "")) << page;
    // The control log-in is the last but one session: the link before the last.
    const int last = page.rfind("DANE_SESJI?ID=");
    ASSERT_NE(last, wxNOT_FOUND) << page;
    // A backward search may match at its starting position, so it starts one character earlier;
    // from last itself it would find the same link again.
    const int control = page.rfind("DANE_SESJI?ID=", last - 1);
    ASSERT_NE(control, wxNOT_FOUND) << page;
    // The mark must lie after the control session's link and before the next one. This ties it to
    // that entry, where a plain search of the page would not.
    EXPECT_NE(page.find("logowanie kontrolne", control), wxString::npos) << page;
    EXPECT_LT(page.find("logowanie kontrolne", control), size_t(last)) << page;
    wxString printed;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(page.Mid(control).BeforeFirst('"'))),
                  test::ExpectAnswered<TFPrint>(
                      [&printed](TFPrint& viewer)
                      {
                          printed = viewer.GetHtml();
                          return wxID_CANCEL;
                      }));
    // The session page must name both people: the operator it was opened for and the administrator
    // behind it.
    EXPECT_TRUE(printed.Contains("(ewa)") && printed.Contains("tak, przez admin")) << printed;
}

// The day closed becomes the booking date the start page shows, without a
// new log-in: on the page shown, and on the page "Powrót" brings back.
TEST_F(OperatorsWindowTest, DayClosingShowsTheNewBookingDateOnTheStartPage)
{
    // The first round closes the day with the start page in view, the second with another page
    // over it. The second begins from the date the first one left, so nothing here may assume a
    // fixed day.
    for (const bool keptForBack : {false, true})
    {
        // Brings up a start page with the present booking date, which is also the starting point
        // for the second round.
        Relogin("admin", "tajne1");
        // Built before the day is closed, since BookingDate changes then and this text must keep
        // the old date for the last check.
        const wxString booked = wxString::FromUTF8("Data księgowania: ") + BookingDate;
        ASSERT_TRUE(main->GetStartPage()->GetHtml().Contains(booked)) << main->GetStartPage()->GetHtml();
        if (keptForBack)
            main->ShowOperator(SessionOperator.id);
        // Calculated from the current booking date, so the new one is later in both rounds and
        // differs from the old text on the page.
        const wxString next = FormatDate(ParseDate(BookingDate) + wxDateSpan::Days(3));
        CloseDayThroughMenu(next);
        if (keptForBack)
        {
            // Makes sure the start page really went out of view; otherwise going back would not be
            // tested.
            ASSERT_FALSE(main->GetStartPage()->GetHtml().Contains(booked));
            wxCommandEvent back(wxEVT_MENU, CmdBack);
            main->ProcessWindowEvent(back);
        }
        // Both are checked: the new date must be there and the old one gone, so a page brought
        // back as it was saved fails.
        const wxString page = main->GetStartPage()->GetHtml();
        EXPECT_TRUE(page.Contains(wxString::FromUTF8("Data księgowania: ") + next)) << keptForBack << page;
        EXPECT_FALSE(page.Contains(booked)) << keptForBack << page;
    }
}
