/*
 * Builds a whole program start in a temporary folder: settings file, engine, log-in and main
 * window. SetUp swaps process-wide state as it goes (log target, working directory, main engine
 * adapter, reconnect wait) and keeps the values that TearDown needs. TearDown closes the window
 * and the database first, and only then puts the globals back and removes the folder.
 */
#include "tests/support/FreshProgramTest.h"
#include "BuildPaths.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "shell/TLogin.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TestMainWindow.h"
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace szk::test
{
void FreshProgramTest::SetUp()
{
    if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
        GTEST_SKIP() << "engine library not available";
    // Replacing the log target flushes the old one, which may show its pending entries in a
    // dialog; the optional expectation answers that dialog if it comes.
    wxTEST_DIALOG(delete wxLog::SetActiveTarget(new wxLogStderr),
                  test::ExpectAnswered<wxDialog>([](wxDialog&) { return wxID_OK; })
                      .Optional()
                      .Describe("earlier log entries"));
    logReplaced = true;
    previousDirectory = wxGetCwd();
    directory = wxFileName::CreateTempFileName("szk-program");
    // CreateTempFileName leaves an empty file behind, which has to go before a directory can take
    // its unique name.
    wxRemoveFile(directory);
    wxFileName::Mkdir(directory, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxSetWorkingDirectory(directory);
    wxFFile ini(directory + "/szkola.ini", "w");
    ini.Write(wxString::FromUTF8("[baza]\nplik=test.fdb\nopis=Szkoła\n[ustawienia]\nsprawdz_wersje=0\n"));
    ini.Close();
    ReadLocalConfig(directory + "/szkola.ini", directory + "/store.ini");
    LocalSettings.updateCheck = 0;
    PrepareFolder();
    engine = std::make_unique<DllCom>();
    previousAdapter = MainEngineAdapter;
    MainEngineAdapter = engine.get();
    WritesAllowed = true;
    waitSeconds = ReconnectWaitSeconds;
    ReconnectWaitSeconds = -1;

    TLogin login(nullptr, wxID_ANY);
    int accepted = 0;
    // Expectations are met in order: the log-in dialog gets OK with its fields left as they are,
    // then the administrator dialog is filled in. ShowLogin has to return 1.
    wxTEST_DIALOG(accepted = login.ShowLogin(), LogInAs(), FirstAdministrator());
    ASSERT_EQ(1, accepted);
    main = new TMain(nullptr, wxID_ANY);
    bool initialised = false;
    wxTEST_DIALOG(initialised = main->InitAfterLogin(login),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("booking date"));
    ASSERT_TRUE(initialised);
    main->Show();
}

void FreshProgramTest::TearDown()
{
    if (main)
        CloseTestMainWindow(main);
    // Passing null hands back the stderr target set in SetUp, which the caller owns and deletes.
    if (logReplaced)
        delete wxLog::SetActiveTarget(nullptr);
    // A skipped SetUp made no engine and changed none of the state put back below.
    if (!engine)
        return;
    WritesAllowed = true;
    TEngineQuery close;
    close.Execute("<BAZA_ZAMKNIJ/>", false);
    // The global pointer is moved off this engine before reset destroys it, so it does not dangle.
    MainEngineAdapter = previousAdapter;
    ReconnectWaitSeconds = waitSeconds;
    engine.reset();
    SessionOperator = TSessionOperator();
    SessionRights = TRights();
    RightsControl = false;
    delete wxConfigBase::Set(nullptr);
    // The process leaves the folder before the folder is deleted.
    wxSetWorkingDirectory(previousDirectory);
    wxDir::Remove(directory, wxPATH_RMDIR_RECURSIVE);
}
} // namespace szk::test
