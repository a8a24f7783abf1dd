/*
 * Checks the log-in dialog from its parts up to a whole log-in. The database list, the command
 * text and the first administrator's entries are checked against tables of cases. The tests that
 * log in through a scripted engine queue the expected command with its answer first, then act on
 * the dialog and look at what was sent. The last test uses the real engine library and makes a
 * database file. Settings, the main engine pointer and the working directory belong to the whole
 * process, so tests that change them put them back.
 */
#include "BuildPaths.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/Reconnect.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedEngine.h"
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// Writes the text to a new temporary file and gives its path. The file is closed when the function
// returns, so the dialog can read it at once. The caller removes it.
wxString LoginTestWriteIni(const wxString& text)
{
    const wxString path = wxFileName::CreateTempFileName("szk-login");
    wxFFile file(path, "w");
    file.Write(text);
    return path;
}

// A dialog asking again, with a name and a password typed in.
void LoginTestFill(TLogin& login)
{
    login.SetMode(TLogin::ModeAgain);
    login.GetUserField()->SetValue("anowak");
    login.GetPasswordField()->SetValue("tajne");
}

// The settings of one test in a file of their own.
class LoginTestStore
{
public:
    // wxConfigBase::Set installs the new store and returns the one used until now, which is kept
    // for the destructor. Dialogs made while this object lives therefore read and write the
    // temporary file, not the settings of whoever runs the tests.
    LoginTestStore()
        : path(wxFileName::CreateTempFileName("szk-store")),
          previous(wxConfigBase::Set(
              new wxFileConfig("szkola", wxString(), path, wxString(), wxCONFIG_USE_LOCAL_FILE)))
    {
    }
    ~LoginTestStore()
    {
        // Set puts the former store back and returns the test's own, which is deleted here. A
        // wxFileConfig writes its unsaved changes when destroyed, so the file is removed only
        // afterwards; the other way round it could be written anew.
        delete wxConfigBase::Set(previous);
        wxRemoveFile(path);
    }

private:
    // Has to stay declared before previous: members are initialised in the order of declaration,
    // and the store that previous is set up with needs this path.
    wxString path;
    wxConfigBase* previous;
};
} // namespace

TEST(Login, DatabaseListStopsAtTheFirstGapAndFallsBackToTheFile)
{
    struct Case
    {
        const char* ini;
        std::vector<wxString> shown;
    };
    // An empty file gives the default baza.fdb. In the third case baza and baza1 are listed, baza2
    // is absent, and so baza3 is not reached; b.fdb has no description and is shown by its file
    // name. In the fourth, baza1 has a description but no file, which counts as a gap too, so
    // c.fdb is left out.
    const Case cases[] = {
        {"", {"baza.fdb"}},
        {"[baza]\nplik=szkola.fdb\n", {"szkola.fdb"}},
        {"[baza]\nplik=a.fdb\nopis=Szkoła A\n[baza1]\nplik=b.fdb\n[baza3]\nplik=d.fdb\nopis=D\n",
         {wxString::FromUTF8("Szkoła A"), "b.fdb"}},
        {"[baza]\nplik=a.fdb\n[baza1]\nopis=bez pliku\n[baza2]\nplik=c.fdb\n", {"a.fdb"}},
    };
    for (const Case& c : cases)
    {
        const wxString ini = LoginTestWriteIni(wxString::FromUTF8(c.ini));
        TLogin login(nullptr, wxID_ANY);
        login.FillDatabaseList(ini);
        // ASSERT, because the loop below reads the choice by the indexes of the expected list,
        // which must not run past its end.
        ASSERT_EQ(c.shown.size(), login.GetDatabaseChoice()->GetCount()) << c.ini;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(c.shown[i], login.GetDatabaseChoice()->GetString(i)) << c.ini;
        // The first database is selected in every case, the fallback included.
        EXPECT_EQ(0, login.GetDatabaseChoice()->GetSelection());
        wxRemoveFile(ini);
    }
}

TEST(Login, CommandEscapesEveryValueAndCarriesOnlyTheDigest)
{
    struct Case
    {
        wxString user, controller, mac;
        wxString expected;
    };
    // The whole command is compared, so the order of the attributes and the presence of empty ones
    // count as well. In the second case a&b"c has to become a&amp;b&quot;c, while the digest "d"
    // is passed in ready made and appears unchanged.
    const Case cases[] = {
        {"jan", "", "",
         "<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"d\" KONTROLER=\"\" NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" "
         "KOMP_NAZWA=\"\" />"},
        {"a&b\"c", "", "00-11",
         "<SESJA_LOGIN USER_NAME=\"a&amp;b&quot;c\" HASLO=\"d\" KONTROLER=\"\" NUMER_MAC=\"00-11\" "
         "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\" />"},
        // A controller name is escaped too: a quote in it must not end the attribute.
        {"jan", "ad\"min", "",
         "<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"d\" KONTROLER=\"ad&quot;min\" NUMER_MAC=\"\" "
         "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\" />"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FormatLoginCommand(c.user, "d", c.controller, c.mac, "", ""));

    // A dialog that opened no database sends empty connection details.
    TLogin login(nullptr, wxID_ANY);
    login.SetMode(TLogin::ModeAgain);
    const wxString command = login.BuildLoginCommand("jan", "abc", "");
    EXPECT_TRUE(command.Contains("NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\""));
}

TEST(Login, FirstAdministratorEntriesAreChecked)
{
    struct Case
    {
        const char* name;
        const char* password;
        const char* repeated;
        bool accepted;
    };
    // One accepted set, then one reason for refusal at a time: no name, a name of spaces only, no
    // password, and a repeat that differs only in the case of a letter.
    const Case cases[] = {
        {"admin", "tajne", "tajne", true},  {"", "tajne", "tajne", false},
        {"   ", "tajne", "tajne", false},   {"admin", "", "", false},
        {"admin", "tajne", "Tajne", false},
    };
    // CheckEntries returns a text that is empty when the entries are accepted, hence the
    // comparison with empty().
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, TFFirstAdmin::CheckEntries(c.name, c.password, c.repeated).empty()) << c.name;
}

TEST(Login, PictureHeadsTheDialogOnlyWhenItsFileIsThere)
{
    // Looks only at the dialog's direct children. The first static bitmap found decides by its
    // size, and a dialog without one gives false.
    const auto hasPicture = [](TLogin& login)
    {
        for (wxWindow* child : login.GetChildren())
            if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
                return picture->GetSize() == wxSize(300, 50);
        return false;
    };
    // The working directory is shared by the whole process and later tests may depend on it, so it
    // is kept here and set back at the end.
    const wxString start = wxGetCwd();
    {
        // The program's own folder holds the picture.
        wxSetWorkingDirectory(SZK_SOURCE_DIR);
        // Made after the directory is set, since the picture is looked for from there while the
        // dialog is being built.
        TLogin login(nullptr, wxID_ANY);
        EXPECT_TRUE(hasPicture(login));
    }
    {
        // Elsewhere no empty band is left above the fields.
        wxSetWorkingDirectory(wxFileName::GetTempDir());
        TLogin login(nullptr, wxID_ANY);
        EXPECT_FALSE(hasPicture(login));
        // A band as high as the picture, 50 pixels, would push the name field past this limit of
        // 40.
        EXPECT_LT(login.GetUserField()->GetPosition().y, 40);
    }
    wxSetWorkingDirectory(start);
}

TEST(Login, LastUserNameOfferedAtTheNextLogIn)
{
    // One store for all three dialogs below: the name typed in the first has to reach the second
    // through it, as each block makes a new dialog.
    LoginTestStore store;
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope{engine};
    {
        TLogin login(nullptr, wxID_ANY);
        LoginTestFill(login);
        // Queued before TryLogin, which sends the command and needs its answer.
        engine.Expect("SESJA_LOGIN", test::OkAnswer());
        EXPECT_TRUE(login.TryLogin());
    }
    {
        // The next dialog has the name filled in and waits for the password.
        TLogin login(nullptr, wxID_ANY);
        wxTEST_DIALOG(login.ShowRelogin(), test::ExpectAnswered<TLogin>(
                                               [](TLogin& shown)
                                               {
                                                   EXPECT_EQ("anowak", shown.GetUserField()->GetValue());
                                                   EXPECT_TRUE(shown.GetPasswordField()->IsEmpty());
                                                   return 0;
                                               }));
    }
    {
        // A control log-in is made as someone else: nothing offered or kept.
        TLogin login(nullptr, wxID_ANY);
        wxTEST_DIALOG(login.ShowControlLogin(), test::ExpectAnswered<TLogin>(
                                                    [](TLogin& shown)
                                                    {
                                                        EXPECT_TRUE(shown.GetUserField()->IsEmpty());
                                                        return 0;
                                                    }));
    }
}

// Without the database row the log-in again is as high as what it shows: no
// empty band where the row was.
TEST(Login, LogInAgainFitsWithoutTheDatabaseRow)
{
    LoginTestStore store;
    TLogin login(nullptr, wxID_ANY);
    // Taken while the database row still counts, before ShowRelogin hides it, to compare with the
    // height afterwards.
    const int full = login.GetClientSize().GetHeight();
    wxTEST_DIALOG(login.ShowRelogin(), test::ExpectAnswered<TLogin>(
                                           [&](TLogin& shown)
                                           {
                                               EXPECT_FALSE(shown.GetDatabaseChoice()->IsShown());
                                               const int height = shown.GetClientSize().GetHeight();
                                               // Equal to the sizer's minimum means no spare height
                                               // at all; the next check makes sure the dialog did
                                               // get lower.
                                               EXPECT_EQ(shown.GetSizer()->GetMinSize().GetHeight(), height);
                                               EXPECT_LT(height, full);
                                               // Only when the variable names a file is a picture
                                               // saved. The dialog is shown just for that and
                                               // hidden again before the answer is given.
                                               if (const char* shot = std::getenv("SZK_SCREENSHOT"))
                                               {
                                                   shown.Show();
                                                   test::SaveWindowScreenshot(&shown, shot);
                                                   shown.Hide();
                                               }
                                               return 0;
                                           }));
}

// Return in the name or password field logs in straight away; on a button it
// is left to that button.
TEST(Login, ReturnInAFieldLogsInAtOnce)
{
    LoginTestStore store;
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope{engine};
    TLogin login(nullptr, wxID_ANY);
    LoginTestFill(login);
    // Sends Return as the character hook event that wxWidgets passes from the focused control up
    // to its parents. The event object tells the dialog which control the key was pressed in.
    const auto pressReturn = [](wxWindow* in)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_RETURN;
        key.SetEventObject(in);
        in->GetEventHandler()->ProcessEvent(key);
    };
    pressReturn(login.FindWindow(wxID_CANCEL));
    // Nothing is queued yet, so Return on the Cancel button must leave the engine without any
    // request.
    EXPECT_TRUE(engine.Requests().empty());
    engine.Expect("SESJA_LOGIN", test::OkAnswer());
    pressReturn(login.GetPasswordField());
    EXPECT_TRUE(engine.ScriptDone());
    engine.Expect("SESJA_LOGIN", test::OkAnswer());
    pressReturn(login.GetUserField());
    EXPECT_TRUE(engine.ScriptDone());
    // Two in all, one for each field, so neither Return logged in twice.
    EXPECT_EQ(2u, engine.Requests().size());
}

// A log-in typed before the main window is made has it made while the engine
// checks the password on its own thread: the log-in is sent once, its answer
// (a refusal too) is the dialog's, and making the window sends nothing.
TEST(Login, MainWindowMadeWhileTheEngineChecksThePassword)
{
    LoginTestStore store;
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope{engine};
    // Holds back the answer for 150 ms, so that the work below can start while the password is
    // still being checked.
    engine.SetDelay(150);
    TLogin login(nullptr, wxID_ANY);
    LoginTestFill(login);
    TMain* main = nullptr;
    std::vector<wxString> sentMeanwhile;
    // Starts as true, so the check after the log-in also fails if the work was never run.
    bool answeredBefore = true;
    // TryLogin calls this while it waits for the engine. It captures local variables by reference,
    // so the dialog must not run it after the test has ended.
    login.SetWorkWhileLoggingIn(
        [&]
        {
            // Waits until the log-in has really gone out, at most 100 times 5 ms, so a log-in that
            // is never sent ends in a failed check and not in a hang.
            for (int i = 0; i < 100 && engine.Requests().empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // A wait of zero only asks whether the answer is there already. It is asked before the
            // window is made, to show that the work began during the check.
            answeredBefore = MainEngineAdapter->AheadAnswered(std::chrono::milliseconds(0));
            // The second TryLogin may run this work again, and the window from the first must then
            // be kept.
            if (!main)
                main = new TMain(nullptr, wxID_ANY);
            // Copied after the window is made, so a command sent by its constructor would show up
            // as a second entry.
            sentMeanwhile = engine.Commands();
        });

    engine.Expect("SESJA_LOGIN", test::ErrAnswer(wxString::FromUTF8("Błędne hasło")));
    wxTEST_DIALOG(EXPECT_FALSE(login.TryLogin()),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused"));
    // A refused log-in leaves no session answer behind.
    EXPECT_TRUE(login.GetSessionAnswer().empty());
    EXPECT_FALSE(answeredBefore);
    // The two ASSERTs guard what follows: main is used at the end, and the first command is read
    // by its index.
    ASSERT_NE(nullptr, main);
    ASSERT_EQ(1u, sentMeanwhile.size());
    EXPECT_TRUE(sentMeanwhile[0].StartsWith("<SESJA_LOGIN"));

    engine.Expect("SESJA_LOGIN", test::OkData("<![CDATA[<html>start</html>]]>"));
    EXPECT_TRUE(login.TryLogin());
    EXPECT_TRUE(engine.ScriptDone());
    // The refused and the accepted log-in together. Any command sent for the window would raise
    // the count.
    EXPECT_EQ(2u, engine.Commands().size());
    EXPECT_TRUE(login.GetSessionAnswer().Contains("start"));
    // A top-level window is ended with Destroy, which lets wxWidgets delete it once its pending
    // events are done, and not with delete.
    main->Destroy();
}
// A server not reached at the first log-in is refused and the dialog stays
// (no "connection lost" end of the program, as before any log-in): the
// school's file, chosen next, is made with its first administrator and
// logs in.
TEST(Login, UnreachableServerLeavesTheDialogForAnotherDatabase)
{
    // Skipping returns from the test before any file is made or any global changed, so nothing
    // needs undoing.
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available: " << SZK_ENGINE_LIBRARY;
    LoginTestStore store;
    // CreateTempFileName makes a file to get a unique name. That file is removed so that a
    // directory can take the name.
    const wxString dir = wxFileName::CreateTempFileName("szk-login-db");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Entry 0 is a database file that does not exist yet, entry 1 a server on this machine at a
    // port where no answer is expected. The selections below go by these positions.
    const wxString ini = LoginTestWriteIni(wxString::FromUTF8("[baza]\nplik=" + dir.ToStdString() +
                                                              "/szkola.fdb\nopis=Szkoła\n"
                                                              "[baza1]\nplik=szkola\nopis=Serwer\n"
                                                              "serwer=127.0.0.1\nport=1\nuser=szkola\n"));
    DllCom engine;
    // Three globals are kept and set back by hand at the end. The steps between use EXPECT, not
    // ASSERT: an early return would leave MainEngineAdapter pointing to the local engine after its
    // end.
    DllCom* const previous = MainEngineAdapter;
    const long wait = ReconnectWaitSeconds;
    const bool writes = WritesAllowed;
    MainEngineAdapter = &engine;
    ReconnectWaitSeconds = 0; // as from the start until a log-in
    WritesAllowed = true;
    {
        TLogin login(nullptr, wxID_ANY);
        login.FillDatabaseList(ini);
        login.SetMode(TLogin::ModeFirst);
        login.GetUserField()->SetValue("admin");
        login.GetPasswordField()->SetValue("tajne");
        login.GetDatabaseChoice()->SetSelection(1);
        // The failed connection brings two message boxes, expected in this order, and then
        // TryLogin returns false with the dialog still usable.
        wxTEST_DIALOG(
            EXPECT_FALSE(login.TryLogin()),
            test::BoxStartingWith(wxString::FromUTF8("Nie można połączyć się z serwerem bazy danych")),
            test::BoxStartingWith(wxString::FromUTF8("Połączenie z serwerem nie jest możliwe")));

        // The same dialog goes on with the name and password typed before; only the database
        // changes.
        login.GetDatabaseChoice()->SetSelection(0);
        // The file is new and has no users, so the first administrator's dialog comes up within
        // TryLogin. The password given there is the one already typed in the log-in, which lets
        // the log-in go through.
        wxTEST_DIALOG(EXPECT_TRUE(login.TryLogin()), test::ExpectAnswered<TFFirstAdmin>(
                                                         [](TFFirstAdmin& first)
                                                         {
                                                             first.GetPasswordField()->SetValue("tajne");
                                                             first.GetRepeatField()->SetValue("tajne");
                                                             return wxID_OK;
                                                         }));
        // The database is closed while this engine is still the main one, before the directory
        // holding its file is removed.
        EXPECT_TRUE(EngineExecuteWrite("<BAZA_ZAMKNIJ/>"));
    }
    // Set back only after the block above has ended, so the dialog is destroyed while its engine
    // is still in place.
    MainEngineAdapter = previous;
    ReconnectWaitSeconds = wait;
    WritesAllowed = writes;
    wxRemoveFile(ini);
    wxDir::Remove(dir, wxPATH_RMDIR_RECURSIVE);
}
} // namespace szk
