// Operators in the real main window on the built engine: rights control for
// the administrator and for an operator with one right (also over the record
// windows its pages make ahead), switching operator
// through "Operator/Logowanie", the own password change and another operator's
// status change from the side tree.
#include "BuildPaths.h"
#include "admin/TFHaslo.h"
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStudent.h"
#include "people/TFMieszkaniec.h"
#include "reports/definable/TFRaportDef.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TFZmianaHasla.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
// Types the user name and the password into the log-in dialog and presses OK.
using OperatorsLogin = test::LogInAs;

using OperatorsFirstAdmin = test::FirstAdministrator;

// Menu-bar commands (items, not submenus) in menu order.
std::set<long> OperatorsMenuCommands(wxMenuBar* bar)
{
    std::set<long> ids;
    std::function<void(wxMenu*)> walk = [&](wxMenu* menu)
    {
        for (wxMenuItem* item : menu->GetMenuItems())
        {
            if (item->IsSubMenu())
                walk(item->GetSubMenu());
            else if (!item->IsSeparator())
                ids.insert(item->GetId());
        }
    };
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        walk(bar->GetMenu(i));
    return ids;
}

std::set<long> OperatorsToolCommands(wxToolBar* bar)
{
    std::set<long> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
        if (const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i)); !tool->IsSeparator())
            ids.insert(tool->GetId());
    return ids;
}
} // namespace

class MainWindowOperatorsTest : public test::FreshProgramTest
{
protected:
    // A command as the logged-in operator; the answer's status.
    bool Execute(const wxString& command)
    {
        TEngineQuery query;
        return query.Execute(command, false);
    }
    void Menu(long id)
    {
        wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
        event.SetEventObject(main);
        main->ProcessWindowEvent(event);
    }
    // "Operator/Logowanie" with the user name and password; the booking-date
    // note of a new session is answered.
    void Relogin(const char* user, const char* password)
    {
        wxTEST_DIALOG(Menu(CmdRelogin), OperatorsLogin(user, password),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    }
    // An operator as the operators window will send it; the new id.
    long AddOperator(const char* user, const char* password)
    {
        EXPECT_TRUE(Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"%s\" HASLO=\"%s\" IMIE=\"Jan\" "
                                          "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                          wxString(user), EngineMd5Digest(password))));
        TEngineQuery query;
        EXPECT_TRUE(
            query.Execute(FormatCommand("<OPERATOR_DANE_UN USER_NAME=\"%s\"/>", wxString(user)), false));
        return query.GetFieldLong("ID_OPERATOR");
    }
};

TEST_F(MainWindowOperatorsTest, RightsControlGivesEveryOperatorHisOwnRights)
{
    const std::set<long> allMenus = OperatorsMenuCommands(main->GetMenuBar());
    const std::set<long> allTools = OperatorsToolCommands(main->GetToolBar());
    // The rights dialog's save: one right granted (section 256, bit 0), one not.
    const long jan = AddOperator("jan", "jan1");
    ASSERT_TRUE(
        Execute(FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"%ld\" TYP=\"1\" "
                              "POZIOM_ADM=\"0\"/><PRAWO ID=\"%ld\" WARTOSC=\"257\"/><PRAWO ID=\"%ld\" "
                              "WARTOSC=\"256\"/></PRAWA>",
                              jan, long(CmdNewWindow), long(CmdRelogin))));
    // A counter, the write that right 1341 guards.
    const wxString counter =
        "<LICZNIK TYP_AKCJI=\"ZAPIS\"><LICZNIK_NOWY TYP=\"1\" OPIS=\"Umowy\" FORMAT=\"U/%d\" "
        "WARTOSC=\"1\"/></LICZNIK>";
    ASSERT_TRUE(Execute(counter));
    // The system options dialog's save switches rights control on.
    ASSERT_TRUE(Execute(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>"));

    // The administrator always logs in and keeps every command.
    Relogin("admin", "tajne1");
    ASSERT_EQ("admin", SessionOperator.userName);
    EXPECT_EQ(allMenus, OperatorsMenuCommands(main->GetMenuBar()));
    EXPECT_EQ(allTools, OperatorsToolCommands(main->GetToolBar()));
    EXPECT_EQ(13u, main->GetMenuBar()->GetMenuCount());
    EXPECT_TRUE(main->GetMenuBar()->IsEnabled(CmdOwnOperator));

    // The operator sees his one right beside the commands that need none.
    Relogin("jan", "jan1");
    ASSERT_EQ("jan", SessionOperator.userName);
    EXPECT_EQ((std::set<long>{CmdNewWindow, CmdQuit, CmdAbout}), OperatorsMenuCommands(main->GetMenuBar()));
    EXPECT_EQ((std::set<long>{CmdBack, CmdNewWindow, CmdHelp}), OperatorsToolCommands(main->GetToolBar()));
    EXPECT_EQ(2u, main->GetMenuBar()->GetMenuCount());
    EXPECT_TRUE(main->GetMenuBar()->IsEnabled(CmdNewWindow));
    // The engine refuses him what he does not hold.
    TEngineQuery refused;
    EXPECT_FALSE(refused.Execute(counter, false));
    EXPECT_TRUE(refused.GetSentText().Contains(wxString::FromUTF8("Brak uprawnień")))
        << refused.GetSentText();
}

TEST_F(MainWindowOperatorsTest, SwitchingOperatorClosesThePreviousOperatorsPagesAndWindows)
{
    AddOperator("jan", "jan1");
    Menu(CmdNewWindow);
    Menu(CmdNewWindow);
    ASSERT_EQ(3u, main->GetNotebook()->GetPageCount());
    // A window beside the main window, as a printout preview or a record window is.
    wxWeakRef<wxFrame> beside(new wxFrame(main, wxID_ANY, "Podgląd"));
    beside->Show();

    // A log-in given up changes nothing.
    wxTEST_DIALOG(Menu(CmdRelogin), OperatorsLogin("jan", "zle"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("wrong password"));
    EXPECT_EQ(3u, main->GetNotebook()->GetPageCount());
    EXPECT_TRUE(beside && beside->IsShown());

    Relogin("jan", "jan1");
    ASSERT_EQ("jan", SessionOperator.userName);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(1u, main->GetNotebook()->GetPageCount());
    EXPECT_FALSE(beside && beside->IsShown());
}

// A page leading to a record dialog makes it ahead only for an operator
// whose rights open it (one who may see the pages only: none).
TEST_F(MainWindowOperatorsTest, RecordWindowsAreMadeAheadOnlyForAnOperatorWhoOpensThem)
{
    const long jan = AddOperator("jan", "jan1");
    ASSERT_TRUE(
        Execute(FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"%ld\" TYP=\"1\" "
                              "POZIOM_ADM=\"0\"/><PRAWO ID=\"%ld\" WARTOSC=\"257\"/><PRAWO ID=\"%ld\" "
                              "WARTOSC=\"257\"/><PRAWO ID=\"%ld\" WARTOSC=\"257\"/><PRAWO ID=\"%ld\" "
                              "WARTOSC=\"257\"/></PRAWA>",
                              jan, long(CmdRelogin), long(CmdGroupOperations),
                              long(CmdAccommodationOperations), long(CmdReportOperations))));
    ASSERT_TRUE(Execute(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>"));
    long group = 0, building = 0;
    TEngineQuery query;
    ASSERT_TRUE(
        query.GetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>", group));
    ASSERT_TRUE(query.GetId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Bursa\" PRZESTRZEN=\"ZAKWATER\"></GRUPA>", building));
    const auto showPages = [&]
    {
        main->ShowGroup(group, false);
        test::IdleAWhile();
        main->ShowAccommodationUnit(building, true);
        test::IdleAWhile();
        wxCommandEvent reports(wxEVT_MENU, CmdReportOperations);
        main->ProcessWindowEvent(reports);
        test::IdleAWhile();
    };

    Relogin("jan", "jan1");
    ASSERT_EQ("jan", SessionOperator.userName);
    showPages();
    EXPECT_EQ(nullptr, test::HiddenWindowOf<TFStudent>());
    EXPECT_EQ(nullptr, test::HiddenWindowOf<TFMieszkaniec>());
    EXPECT_EQ(nullptr, test::HiddenWindowOf<TFRaportDef>());

    Relogin("admin", "tajne1");
    test::IdleAWhile();
    EXPECT_EQ(nullptr, test::HiddenWindowOf<TFStudent>()) << "none at log-in";
    showPages();
    EXPECT_NE(nullptr, test::HiddenWindowOf<TFStudent>());
    EXPECT_NE(nullptr, test::HiddenWindowOf<TFMieszkaniec>());
    EXPECT_NE(nullptr, test::HiddenWindowOf<TFRaportDef>());
}

// The first administrator's password dates from the database's creation, so
// the password validity period applies to it as to every other password.
TEST_F(MainWindowOperatorsTest, FirstAdministratorsPasswordIsDatedFromTheDatabasesCreation)
{
    Menu(CmdOwnOperator);
    const wxString page = main->GetCurrentPageHtml();
    const int label = page.Find(wxString::FromUTF8("Data zmiany hasła"));
    ASSERT_NE(wxNOT_FOUND, label) << page;
    const wxString after = page.Mid(label);
    EXPECT_TRUE(after.BeforeFirst('\n').Contains(FormatDate(wxDateTime::Today()))) << after.BeforeFirst('\n');
}

TEST_F(MainWindowOperatorsTest, OwnPasswordChangedFromTheSideTreeLogsInNext)
{
    AddOperator("jan", "jan1");
    Relogin("jan", "jan1");
    ASSERT_EQ("jan", SessionOperator.userName);

    // "Operator/Operacje własne": his record with its side tree.
    Menu(CmdOwnOperator);
    TTree_menu* tree = main->GetSideTree();
    ASSERT_EQ(BranchOperator, tree->GetBranchId());
    const wxTreeItemId item = test::FindSideTreeItem(*tree, tree->GetRootItem(), TreeOperatorPasswordChange);
    ASSERT_TRUE(item.IsOk());
    EXPECT_TRUE(tree->IsItemUsable(item));

    tree->SelectItem(item);
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    int wrongAnswers = 0;
    wxTEST_DIALOG(tree->ProcessWindowEvent(activate),
                  test::ExpectAnswered<TFHaslo>(
                      [&](TFHaslo& check)
                      {
                          // A wrong password first: refused, the dialog stays.
                          check.GetPasswordField()->ChangeValue("zle");
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          wxTEST_DIALOG(check.ProcessWindowEvent(ok),
                                        wxExpectModal<wxMessageDialog>(wxID_OK));
                          ++wrongAnswers;
                          check.GetPasswordField()->ChangeValue("jan1");
                          return wxID_OK;
                      }),
                  test::ExpectAnswered<TFZmianaHasla>(
                      [](TFZmianaHasla& change)
                      {
                          change.GetPasswordField()->ChangeValue("nowe2");
                          change.GetRepeatField()->ChangeValue("nowe2");
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&change);
                          change.ProcessWindowEvent(ok);
                          return change.GetReturnCode();
                      }),
                  // The change is confirmed, not left to be guessed.
                  test::BoxStartingWith(L"Hasło zostało zmienione."));
    EXPECT_EQ(1, wrongAnswers);

    // The old password no longer logs in; the new one does.
    Relogin("admin", "tajne1");
    wxTEST_DIALOG(Menu(CmdRelogin), OperatorsLogin("jan", "jan1"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("old password"));
    EXPECT_EQ("admin", SessionOperator.userName);
    Relogin("jan", "nowe2");
    EXPECT_EQ("jan", SessionOperator.userName);
}
// "Operator/Logowanie" as an operator whose password change is due, the
// change given up: the previous session is over, so the program either ends
// or asks for a log-in again; it never goes on under the old operator's
// menus on a session the engine refuses.
TEST_F(MainWindowOperatorsTest, GivingUpTheDuePasswordChangeAsksForALogInAgain)
{
    ASSERT_TRUE(Execute(FormatCommand("<OPERATOR_NOWY USER_NAME=\"jan\" HASLO=\"%s\" IMIE=\"Jan\" "
                                      "NAZWISKO=\"Nowak\" TYP=\"1\" STATUS=\"1\" WYMUS_ZM_HASLA=\"1\"/>",
                                      EngineMd5Digest("jan1"))));
    wxTEST_DIALOG(Menu(CmdRelogin), OperatorsLogin("jan", "jan1"),
                  test::BoxStartingWith(wxString::FromUTF8("Zostało ustawiona wymuszona zmiana hasła.")),
                  // The change given up, then the log-in asked for again.
                  test::ExpectAnswered<TFZmianaHasla>([](TFZmianaHasla&) { return int(wxID_CANCEL); }),
                  test::ExpectAnswered<TLogin>([](TLogin&) { return 0; }),
                  test::BoxStartingWith(wxString::FromUTF8("Czy zakończyć pracę programu?"), wxID_NO),
                  OperatorsLogin("admin", "tajne1"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    EXPECT_EQ("admin", SessionOperator.userName);
    EXPECT_TRUE(Execute("<OPERATOR_LISTA/>"));
}

// The administrator removes another operator from the operator's side tree
// and makes him active again; his own status he does not change.
TEST_F(MainWindowOperatorsTest, StatusChangeRemovesAndRestoresAnotherOperator)
{
    const long jan = AddOperator("jan", "jan1");
    const auto activateStatusChange = [this]
    {
        TTree_menu* tree = main->GetSideTree();
        EXPECT_EQ(BranchOperator, tree->GetBranchId());
        const wxTreeItemId item =
            test::FindSideTreeItem(*tree, tree->GetRootItem(), TreeOperatorStatusChange);
        EXPECT_TRUE(item.IsOk() && tree->IsItemUsable(item));
        tree->SelectItem(item);
        return std::make_unique<wxTreeEvent>(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    };
    const auto confirmPassword = []
    {
        return test::ExpectAnswered<TFHaslo>(
            [](TFHaslo& check)
            {
                check.GetPasswordField()->ChangeValue("tajne1");
                return wxID_OK;
            });
    };
    const auto status = [this](long id)
    {
        TEngineQuery query;
        EXPECT_TRUE(query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id), false));
        return query.GetFieldLong("STATUS");
    };

    // His own record: refused before anything is read.
    Menu(CmdOwnOperator);
    auto own = activateStatusChange();
    wxTEST_DIALOG(main->GetSideTree()->ProcessWindowEvent(*own),
                  test::BoxStartingWith(L"Operator nie może zmieniać swojego statusu"));

    // Jan's page, as a link of the operators' search opens it.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_OPERATORA?ID_OPERATOR=%ld", jan)));
    auto remove = activateStatusChange();
    wxTEST_DIALOG(main->GetSideTree()->ProcessWindowEvent(*remove),
                  wxExpectModal<wxMessageDialog>(wxNO).Describe("Czy usunąć operatora"));
    EXPECT_EQ(1, status(jan));
    remove = activateStatusChange();
    wxTEST_DIALOG(main->GetSideTree()->ProcessWindowEvent(*remove),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy usunąć operatora"), confirmPassword());
    EXPECT_EQ(2, status(jan));
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains(wxString::FromUTF8("Usunięty")))
        << main->GetSidePanel()->GetHtml();

    auto restore = activateStatusChange();
    wxTEST_DIALOG(main->GetSideTree()->ProcessWindowEvent(*restore),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("Czy powtórnie ustawić status"),
                  confirmPassword());
    EXPECT_EQ(1, status(jan));
    Relogin("jan", "jan1");
    EXPECT_EQ("jan", SessionOperator.userName);
}
} // namespace szk
