/*
 * Checks the program's way from the log-in dialog to a working main window, and the crash message
 * and password-age rule beside it. The plain tests call one function with fixed values; the engine
 * tests each get a temporary directory with a one-database configuration and a fresh database,
 * made through the first-administrator dialog. Their dialogs are answered by expectation classes,
 * which type into the real fields and, where the outcome matters, send the real OK event. The
 * order is log-in first, then InitAfterLogin with that same dialog. A counting engine stands in
 * the global adapter, so tests can also check how often something was asked.
 */
#include "BuildPaths.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/MainCommandTable.h"
#include "shell/MyApp.h"
#include "shell/PostLoginInit.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TFZmianaHasla.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Screenshot.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace szk
{
TEST(StartUp, CrashMessageNamesCommandsWithoutSecrets)
{
    // With command number 0 the message has no menu sentence at all, which the comparison of the
    // whole text shows; number 25 below adds one, with the menu path and the number in brackets.
    const wxString none = BuildCrashMessage("<PING/>", 0, "");
    EXPECT_EQ(wxString::FromUTF8("Wystąpił błąd krytyczny\n\nOstatnia wykonywana operacja: <PING/>\n\n"
                                 "Działanie programu zostanie przerwane"),
              none);
    const wxString menu = BuildCrashMessage("<PING/>", 25, wxString::FromUTF8("Menu górne- Plik/Zamknij"));
    EXPECT_TRUE(menu.Contains(
        wxString::FromUTF8("Ostatnie wykonywane polecenie menu: Menu górne- Plik/Zamknij (25)\n\n")));

    // One command for each place a password digest travels in: log-in, database creation, an
    // operator's password change and an operator's edit. A new command carrying a digest belongs
    // in this list.
    const char* secrets[] = {
        "<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"0cc175b9c0f1b6a831c399e269772661\" KONTROLER=\"\" />",
        "<BAZA_UTWORZ PLIK_BAZY=\"a.fdb\" ADMIN_USER=\"jan\" "
        "ADMIN_HASLO=\"0cc175b9c0f1b6a831c399e269772661\" />",
        "<OPERATOR_HASLO_ZMIEN ID_OPERATOR=\"3\" HASLO=\"0cc175b9c0f1b6a831c399e269772661\"/>",
        "<OPERATOR_EDYTUJ ID_OPERATOR=\"3\" HASLO=\"0cc175b9c0f1b6a831c399e269772661\"/>",
    };
    for (const char* command : secrets)
    {
        const wxString text = BuildCrashMessage(command, 0, "");
        // Looking for the digest's first characters also catches a message that only shortens it.
        EXPECT_FALSE(text.Contains("0cc175b9")) << command;
        EXPECT_FALSE(text.Contains("USER_NAME=\"jan\"")) << command;
    }
}

TEST(StartUp, PasswordChangeForcedOrExpiredAtTheBookingDate)
{
    const wxDateTime booking(15, wxDateTime::Mar, 2024);
    struct Case
    {
        // Not 0 demands a change whatever the validity: with "30" and 400 days the reason is
        // Forced, not Expired, and with an empty validity it is still Forced.
        long forced;
        // The validity in days, as the text the options hold. Empty, "0" and the non-numeric "x"
        // all mean that passwords don't expire, even after 400 days.
        const char* validity;
        int daysBefore; // last change this many days before the booking date; <0: none
        PasswordChangeReason expected;
    };
    // The limit itself counts as expired: against 15 March 2024 and a validity of 30, a change on
    // 14 February (30 days before) is expired, one on 15 February (29 days) is not.
    const Case cases[] = {
        {0, "", 400, PasswordChangeNone},     {0, "0", 400, PasswordChangeNone},
        {0, "30", 30, PasswordChangeExpired}, {0, "30", 29, PasswordChangeNone},
        {1, "30", 400, PasswordChangeForced}, {1, "", 0, PasswordChangeForced},
        {0, "30", -1, PasswordChangeNone},    {0, "x", 400, PasswordChangeNone},
    };
    for (const Case& c : cases)
    {
        // A default wxDateTime is invalid and stands for no recorded change; such a password
        // doesn't expire, as the case with -1 expects.
        const wxDateTime last = c.daysBefore < 0 ? wxDateTime() : booking - wxDateSpan::Days(c.daysBefore);
        EXPECT_EQ(c.expected, CheckPasswordChange(c.forced, c.validity, last, booking))
            << c.validity << " " << c.daysBefore;
    }
}

namespace
{
// Fills the first-administrator dialog and accepts it.
class StartUpFirstAdmin : public wxExpectModalBase<TFFirstAdmin, StartUpFirstAdmin>
{
public:
    // Only the pointers are kept, so the texts must outlive the expectation; the tests pass string
    // literals.
    StartUpFirstAdmin(const char* user, const char* password) : user(user), password(password) {}

protected:
    int OnInvoked(TFFirstAdmin* dialog) const override
    {
        dialog->GetUserField()->ChangeValue(user);
        dialog->GetPasswordField()->ChangeValue(password);
        dialog->GetRepeatField()->ChangeValue(password);
        // No button is pressed here: the returned code becomes the result of ShowModal, and the
        // code that opened the dialog goes on as after OK.
        return wxID_OK;
    }

private:
    const char* user;
    const char* password;
};

// Types the user name and each password in turn into the log-in dialog and
// presses its OK button; the result is the dialog's after the last attempt.
class StartUpLogin : public wxExpectModalBase<TLogin, StartUpLogin>
{
public:
    // The attempts' outcomes go through a pointer to the caller's vector, because OnInvoked is
    // const and the testing framework works on copies of the expectation. The vector must live
    // until the dialog has been answered, and outcomes are added to whatever it holds, so tests
    // clear it between log-ins.
    StartUpLogin(const char* user, std::vector<const char*> passwords, std::vector<bool>* acceptedOut)
        : user(user), passwords(std::move(passwords)), acceptedOut(acceptedOut)
    {
    }

    // Public, unlike in the other expectations, since a test that first has to look at the waiting
    // dialog calls it directly.
    int OnInvoked(TLogin* dialog) const override
    {
        for (const char* password : passwords)
        {
            dialog->GetUserField()->ChangeValue(user);
            dialog->GetPasswordField()->ChangeValue(password);
            // No modal loop runs during the test, so the click is sent as an event. The dialog's
            // own handler does the log-in before ProcessWindowEvent returns, including any message
            // box it opens, which needs its own expectation after this one.
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog);
            dialog->ProcessWindowEvent(ok);
            // A session answer is there only after an accepted log-in, so it serves as the outcome
            // of this attempt.
            acceptedOut->push_back(!dialog->GetSessionAnswer().empty());
            // Later passwords are left untried after a success: {"zle", "tajne1"} records {false,
            // true} and returns 1, while a list of refused ones ends with 0.
            if (acceptedOut->back())
                return 1;
        }
        return 0;
    }

private:
    const char* user;
    std::vector<const char*> passwords;
    std::vector<bool>* acceptedOut;
};

// Types the new password twice into the password change dialog.
class StartUpNewPassword : public wxExpectModalBase<TFZmianaHasla, StartUpNewPassword>
{
public:
    explicit StartUpNewPassword(int result) : result(result) {}

protected:
    int OnInvoked(TFZmianaHasla* dialog) const override
    {
        // The fields are filled before a cancel too, so the cancelled case shows that typing alone
        // isn't taken for a change.
        dialog->GetPasswordField()->ChangeValue("nowe2");
        dialog->GetRepeatField()->ChangeValue("nowe2");
        if (result != wxID_OK)
            return result;
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog);
        dialog->ProcessWindowEvent(ok);
        // The dialog's own return code is passed on instead of wxID_OK, so a password the dialog
        // refuses to save doesn't look accepted to the caller.
        return dialog->GetReturnCode();
    }

private:
    int result;
};

// Any dialog, closed with OK.
class StartUpAnyDialog : public wxExpectModalBase<wxDialog, StartUpAnyDialog>
{
protected:
    // Expecting the base class wxDialog makes it match whichever dialog comes up, as the log's
    // window may be of different classes.
    int OnInvoked(wxDialog*) const override { return wxID_OK; }
};

// The real engine, counting the requests sent to it.
class StartUpCountedEngine : public DllCom
{
public:
    wxString CallCommand(const wxString& request) override
    {
        {
            // The lock covers only the list and ends with the block, before the engine runs;
            // counting from another thread needn't wait for a slow request. A request is recorded
            // even if the engine then refuses it.
            std::lock_guard<std::mutex> lock(mutex);
            sent.push_back(request);
        }
        return DllCom::CallCommand(request);
    }
    void Forget()
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent.clear();
    }
    // Requests since Forget holding part.
    int Count(const wxString& part)
    {
        // Matches by substring and counts a request once however often it holds part, so part may
        // be a whole command or just one attribute.
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&part](const wxString& r) { return r.Contains(part); }));
    }

private:
    std::mutex mutex;
    std::vector<wxString> sent;
};

} // namespace

// Gives each test its own directory, configuration, database and counting engine in place of the
// program's globals, and puts the previous log target, adapter, operator and working directory
// back. The database doesn't exist yet when a test begins; the first log-in creates it.
class StartUpEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked before anything is changed. Google Test runs TearDown after a skip as well, so
        // TearDown has to tell from logReplaced and engine how far this got.
        if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
            GTEST_SKIP() << "engine library not available";
        // Log entries go to the test output, not into message boxes; entries
        // left waiting by earlier tests are dropped with the old target.
        wxTEST_DIALOG(delete wxLog::SetActiveTarget(new wxLogStderr),
                      StartUpAnyDialog().Optional().Describe("earlier log entries"));
        logReplaced = true;
        previousDirectory = wxGetCwd();
        directory = wxFileName::CreateTempFileName("szk-startup");
        // CreateTempFileName reserves its unique name by creating a file, which has to go before a
        // directory can take that name.
        wxRemoveFile(directory);
        wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The configuration names the database by the relative path test.fdb, so the working
        // directory decides where it is created.
        wxSetWorkingDirectory(directory);
        wxFFile ini(directory + "/szkola.ini", "w");
        ini.Write(wxString::FromUTF8(
            "[baza]\nplik=test.fdb\nopis=Szkoła testowa\n[ustawienia]\nsprawdz_wersje=0\n"));
        ini.Close();
        ReadLocalConfig(directory + "/szkola.ini", directory + "/store.ini");
        LocalSettings.updateCheck = 0;
        engine = std::make_unique<StartUpCountedEngine>();
        previousAdapter = MainEngineAdapter;
        // The global holds a bare pointer while the fixture owns the object, so TearDown must
        // restore the old adapter before it destroys this one.
        MainEngineAdapter = engine.get();
        WritesAllowed = true;
        waitSeconds = ReconnectWaitSeconds;
        ReconnectWaitSeconds = -1;
        previousOperator = SessionOperator;
    }
    void TearDown() override
    {
        // SetActiveTarget returns the stderr target for deletion; wxWidgets makes its default
        // target again when something is next logged.
        if (logReplaced)
            delete wxLog::SetActiveTarget(nullptr);
        // No engine means SetUp skipped, so there are no globals to restore and no directory to
        // remove.
        if (!engine)
            return;
        wxString close = "<BAZA_ZAMKNIJ/>";
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        // The database is closed while the engine is still in place, since its file lies in the
        // directory removed below and an open file can't be deleted on Windows.
        engine->Execute(close, answer, text, false);
        MainEngineAdapter = previousAdapter;
        ReconnectWaitSeconds = waitSeconds;
        // The log-ins made an administrator the session's operator.
        SessionOperator = previousOperator;
        engine.reset();
        // Set(nullptr) hands back the current configuration object. It is deleted before the
        // directory because a file-based one writes its pending changes in its destructor.
        delete wxConfigBase::Set(nullptr);
        // Left before the removal: Windows won't delete a process's current directory.
        wxSetWorkingDirectory(previousDirectory);
        wxDir::Remove(directory, wxPATH_RMDIR_RECURSIVE);
    }

    wxString directory;
    wxString previousDirectory;
    std::unique_ptr<StartUpCountedEngine> engine;
    DllCom* previousAdapter = nullptr;
    long waitSeconds = 0;
    TSessionOperator previousOperator;
    bool logReplaced = false;
};

TEST_F(StartUpEngineTest, FirstStartCreatesAdministratorLogsInAndCloses)
{
    // First start: the database file is created with its first administrator.
    {
        TLogin login(nullptr, wxID_ANY);
        std::vector<bool> accepted;
        int result = -1;
        // An empty name and password are enough here: OK finds no database and opens the
        // first-administrator dialog, so the second expectation is met while the first is still
        // being answered. The name typed there becomes the log-in's.
        wxTEST_DIALOG(result = login.ShowLogin(), StartUpLogin("", {""}, &accepted),
                      StartUpFirstAdmin("dyrektor", "tajne1"));
        EXPECT_EQ(1, result);
        EXPECT_EQ(std::vector<bool>{true}, accepted);
        EXPECT_EQ("dyrektor", login.GetUserName());
        EXPECT_TRUE(wxFileName::FileExists(directory + "/test.fdb"));
        wxString close = "<BAZA_ZAMKNIJ/>";
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        // The database is closed so that the second half opens an existing file, as a new start of
        // the program would.
        engine->Execute(close, answer, text, false);
    }

    // Next start: a wrong password is refused and the dialog stays for another try.
    TLogin login(nullptr, wxID_ANY);
    auto* main = new TMain(nullptr, wxID_ANY);
    // The window deletes itself after closing, so a plain pointer would dangle; the weak reference
    // turns null at that moment, which the end of the test waits for.
    wxWeakRef<TMain> alive(main);
    std::vector<bool> accepted;
    int result = -1;
    wxTEST_DIALOG(result = login.ShowLogin(), StartUpLogin("dyrektor", {"zle", "tajne1"}, &accepted),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("wrong password"));
    EXPECT_EQ(1, result);
    EXPECT_EQ((std::vector<bool>{false, true}), accepted);
    const wxString startPage = login.GetSessionAnswer();
    EXPECT_FALSE(startPage.empty());

    bool initialised = false;
    // Optional, because a question about the booking date may or may not come up; other dialogs
    // fail the test.
    wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    ASSERT_TRUE(initialised);
    EXPECT_EQ(13u, main->GetMenuBar()->GetMenuCount());
    EXPECT_GT(main->GetToolBar()->GetToolsCount(), 10u);
    EXPECT_TRUE(main->GetStatusBar()->GetStatusText(1).StartsWith("Operator: dyrektor"));
    EXPECT_TRUE(main->GetStatusBar()->GetStatusText(1).Contains(wxString::FromUTF8("Szkoła testowa")));
    EXPECT_TRUE(main->GetStatusBar()->GetStatusText(2).StartsWith(wxString::FromUTF8("Data księgowania: ")));
    auto* page = dynamic_cast<wxHtmlWindow*>(main->GetNotebook()->GetPage(0));
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(page->ToText().empty());
    // Commands without their window yet are disabled; built ones work.
    size_t rows = 0;
    // MainCommands sets rows to the length of its table. Commands without a menu item and those
    // that open a submenu are passed over below.
    const MainCommand* commands = MainCommands(rows);
    for (size_t i = 0; i < rows; ++i)
    {
        wxMenuItem* item = main->GetMenuBar()->FindItem(commands[i].id);
        if (item && !item->IsSubMenu())
            EXPECT_EQ(TMain::HasCommandHandler(commands[i].id), item->IsEnabled()) << commands[i].id;
    }
    EXPECT_TRUE(main->GetToolBar()->GetToolEnabled(CmdCashOperations));
    for (CommandId id :
         {CmdPupilOperations, CmdQuit, CmdSave, CmdOpenInEditor, CmdOpenInSpreadsheet, CmdChartOfAccounts})
    {
        EXPECT_TRUE(main->GetMenuBar()->IsEnabled(id)) << id;
    }
    EXPECT_TRUE(main->GetToolBar()->GetToolEnabled(CmdSave));
    EXPECT_TRUE(main->GetToolBar()->GetToolEnabled(CmdOpenInSpreadsheet));

    main->Show();
    // A picture of the window is saved only when the environment variable is set, to the path it
    // holds.
    if (const char* shot = std::getenv("SZK_SCREENSHOT"))
        test::SaveWindowScreenshot(main, shot);

    // Closing asks first; No keeps the window.
    wxTEST_DIALOG(main->Close(false), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_TRUE(alive);
    wxTEST_DIALOG(main->Close(false), wxExpectModal<wxMessageDialog>(wxID_YES));
    // Closing only schedules the deletion, which wxWidgets carries out in idle time. The loop
    // gives it up to ten passes and stops as soon as the window is gone.
    for (int i = 0; i < 10 && alive; ++i)
    {
        wxTheApp->ProcessIdle();
        wxYield();
    }
    EXPECT_FALSE(alive);
}
TEST_F(StartUpEngineTest, ForcedPasswordChangeMustBeSavedToGoOn)
{
    TLogin login(nullptr, wxID_ANY);
    std::vector<bool> accepted;
    wxTEST_DIALOG(login.ShowLogin(), StartUpLogin("", {""}, &accepted), StartUpFirstAdmin("admin", "stare1"));
    ASSERT_EQ(std::vector<bool>{true}, accepted);
    auto* main = new TMain(nullptr, wxID_ANY);
    bool initialised = false;
    wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    ASSERT_TRUE(initialised);

    // Set straight in the session, so the change can be asked for without a second operator.
    SessionOperator.forcePasswordChange = 1;
    bool goOn = true;
    // Two dialogs come in this order: the notice, then the change. Cancelling gives false, so the
    // caller must not go on; the same call repeated with OK gives true.
    wxTEST_DIALOG(goOn = main->ForcePasswordChange(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("forced"),
                  StartUpNewPassword(wxID_CANCEL));
    EXPECT_FALSE(goOn);
    wxTEST_DIALOG(goOn = main->ForcePasswordChange(),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("forced"), StartUpNewPassword(wxID_OK));
    EXPECT_TRUE(goOn);
    SessionOperator.forcePasswordChange = 0;

    // The new password is the one that logs in now.
    TLogin again(nullptr, wxID_ANY);
    accepted.clear();
    // The old password must fail and the new one pass, which proves the change reached the
    // database and not only the session.
    wxTEST_DIALOG(again.ShowRelogin(), StartUpLogin("admin", {"stare1", "nowe2"}, &accepted),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("old password"));
    EXPECT_EQ((std::vector<bool>{false, true}), accepted);
    main->SetCloseMode(2);
    main->Destroy();
}

// An operator whose password change the administrator forced logs in: the
// change comes first, the session then loads whole.
TEST_F(StartUpEngineTest, ForcedChangeComesBeforeTheSessionLoads)
{
    TLogin first(nullptr, wxID_ANY);
    std::vector<bool> accepted;
    wxTEST_DIALOG(first.ShowLogin(), StartUpLogin("", {""}, &accepted), StartUpFirstAdmin("admin", "stare1"));
    ASSERT_EQ(std::vector<bool>{true}, accepted);
    // The operator is written with a direct command, carrying the password's digest as the engine
    // expects, and with the forced change switched on from the start.
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(
        FormatCommand("<OPERATOR_NOWY USER_NAME=\"jnowak\" HASLO=\"%s\" IMIE=\"Jan\" NAZWISKO=\"Nowak\" "
                      "TYP=\"0\" STATUS=\"1\" WYMUS_ZM_HASLA=\"1\"/>",
                      EngineMd5Digest("haslo1"))));

    TLogin login(nullptr, wxID_ANY);
    accepted.clear();
    wxTEST_DIALOG(login.ShowRelogin(), StartUpLogin("jnowak", {"haslo1"}, &accepted));
    // The log-in itself is accepted despite the forced change; only InitAfterLogin asks for it.
    ASSERT_EQ(std::vector<bool>{true}, accepted);
    auto* main = new TMain(nullptr, wxID_ANY);
    // Starts as true, so the false expected below must come from the call.
    bool initialised = true;
    wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("forced"),
                  StartUpNewPassword(wxID_CANCEL));
    EXPECT_FALSE(initialised);
    // The same log-in object serves the second attempt, so cancelling the change leaves the
    // accepted log-in usable. The booking date question can only follow the saved change.
    wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("forced"), StartUpNewPassword(wxID_OK),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    ASSERT_TRUE(initialised);
    EXPECT_EQ("jnowak", SessionOperator.userName);
    EXPECT_EQ(0, SessionOperator.forcePasswordChange);
    EXPECT_EQ(13u, main->GetMenuBar()->GetMenuCount());
    EXPECT_GT(main->GetToolBar()->GetToolsCount(), 10u);
    EXPECT_TRUE(TEngineQuery().Execute("<PING/>", false));

    TLogin again(nullptr, wxID_ANY);
    accepted.clear();
    wxTEST_DIALOG(again.ShowRelogin(), StartUpLogin("jnowak", {"haslo1", "nowe2"}, &accepted),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("old password"));
    EXPECT_EQ((std::vector<bool>{false, true}), accepted);
    main->SetCloseMode(2);
    main->Destroy();
}
// The password check's reads before the session (the operator's record, the
// system options, the booking day when a validity counts) are not asked
// again by the session load of the same log-in; the next log-in asks anew.
TEST_F(StartUpEngineTest, LogInReadsTheOperatorAndOptionsOnce)
{
    TLogin first(nullptr, wxID_ANY);
    std::vector<bool> accepted;
    wxTEST_DIALOG(first.ShowLogin(), StartUpLogin("", {""}, &accepted), StartUpFirstAdmin("admin", "stare1"));
    ASSERT_EQ(std::vector<bool>{true}, accepted);
    auto* main = new TMain(nullptr, wxID_ANY);
    // A failed ASSERT inside the lambda leaves only the lambda; the test then goes on to its
    // counts, and what tells which log-in failed.
    const auto logIn = [&](const char* what)
    {
        TLogin login(nullptr, wxID_ANY);
        accepted.clear();
        wxTEST_DIALOG(login.ShowRelogin(), StartUpLogin("admin", {"stare1"}, &accepted));
        ASSERT_EQ(std::vector<bool>{true}, accepted) << what;
        // Forgotten after the dialog has closed, so the counts cover InitAfterLogin alone: the
        // password check and the session load together.
        engine->Forget();
        bool initialised = false;
        wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
        ASSERT_TRUE(initialised) << what;
        EXPECT_EQ("admin", SessionOperator.userName) << what;
        EXPECT_FALSE(BookingDate.empty()) << what;
    };
    const char* const operatorRead = "<OPERATOR_DANE_UN USER_NAME=\"admin\"/>";
    const char* const optionsRead = "TYP_AKCJI=\"DANE_SYSTEM\"";
    const char* const bookingRead = "NAZWA=\"Data_ksiegowania\"";

    logIn("no validity");
    // A count of 2 would mean the session load asked again; 0 would mean it used what an earlier
    // log-in had read.
    EXPECT_EQ(1, engine->Count(operatorRead));
    EXPECT_EQ(1, engine->Count(optionsRead));
    EXPECT_EQ(0, engine->Count(bookingRead)) << "nothing counts from the booking day";

    // As the system options window saves it.
    ASSERT_TRUE(TEngineQuery().ExecuteWrite(FormatCommand(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"%ld\"><SYSTEM_OPCJE BezpWaznoscHasla=\"30\"/></OPCJE>",
        SessionOperator.id)));
    // With a validity set, the password's age is measured from the booking day, so that read rises
    // from 0 to 1 while the others stay at 1. The lambda expects no password dialog, so the
    // password must still be valid.
    logIn("30 days valid");
    EXPECT_EQ(1, engine->Count(operatorRead));
    EXPECT_EQ(1, engine->Count(optionsRead));
    EXPECT_EQ(1, engine->Count(bookingRead));
    // Shows that the single read brought the newly saved options, not those of the first log-in.
    EXPECT_EQ("30", SystemOptions.GetField("BezpWaznoscHasla"));
    main->SetCloseMode(2);
    main->Destroy();
}
// A lone database file opens while the log-in dialog waits for the typing;
// OK takes that opening, and a refused password closes it, so the next try
// opens it again.
TEST_F(StartUpEngineTest, LoneDatabaseOpensWhileTheOperatorTypes)
{
    TLogin first(nullptr, wxID_ANY);
    std::vector<bool> accepted;
    wxTEST_DIALOG(first.ShowLogin(), StartUpLogin("", {""}, &accepted), StartUpFirstAdmin("admin", "stare1"));
    ASSERT_EQ(std::vector<bool>{true}, accepted);
    wxString close = "<BAZA_ZAMKNIJ/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    // The first log-in left the database open; it is closed, and the requests forgotten, so that
    // the counts below hold only the openings of the second dialog.
    engine->Execute(close, answer, text, false);
    engine->Forget();

    TLogin login(nullptr, wxID_ANY);
    // Has to be set before ShowLogin, as the opening starts while the dialog is waiting.
    login.SetOpenWhileTyping(true);
    int openedBeforeOk = -1;
    int result = -1;
    accepted.clear();
    wxTEST_DIALOG(result = login.ShowLogin(),
                  test::ExpectAnswered<TLogin>(
                      [&](TLogin& dialog)
                      {
                          // Waits up to ten seconds for the early opening's answer before anything
                          // is typed, so the count taken next doesn't depend on timing.
                          EXPECT_TRUE(engine->AheadAnswered(std::chrono::seconds(10)));
                          openedBeforeOk = engine->Count("<BAZA_OTWORZ");
                          return StartUpLogin("admin", {"zle", "stare1"}, &accepted).OnInvoked(&dialog);
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("wrong password"));
    EXPECT_EQ(1, result);
    EXPECT_EQ((std::vector<bool>{false, true}), accepted);
    EXPECT_EQ(1, openedBeforeOk);
    // One opening ahead, used by the try with "zle", and one more for "stare1" after the refusal
    // closed the database. Three would mean the first OK had opened it again instead of taking the
    // early opening.
    EXPECT_EQ(2, engine->Count("<BAZA_OTWORZ"));
    EXPECT_TRUE(TEngineQuery().Execute("<PING/>", false));
}
} // namespace szk
