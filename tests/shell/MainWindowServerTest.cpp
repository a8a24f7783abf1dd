// The running main window on a database of a PostgreSQL server (the one
// SZK_PG_HOST, SZK_PG_PORT and SZK_PG_USER name; skipped without it) while a
// second workstation, a process with its own engine and server connection,
// works on the same database: its quick message reaches this window's
// operator, and its change is seen here.
#include "BuildPaths.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/Reconnect.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/KeepAlive.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempConfigStore.h"
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/xml/xml.h>

using namespace szk;

namespace
{
std::string ServerEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A command line's word in single quotes.
std::string Quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class MainWindowServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ServerEnv("SZK_PG_HOST").empty())
            GTEST_SKIP() << "no PostgreSQL server (SZK_PG_HOST)";
        if (!LoadEngineLibrary(SZK_ENGINE_LIBRARY))
            GTEST_SKIP() << "engine library not available";
        database = "szk_gui_" + std::to_string(::getpid());
        ASSERT_EQ(0, Shell("dropdb --if-exists " + Server() + " " + database + " 2>/dev/null; createdb " +
                           Server() + " " + database));
        engine = std::make_unique<DllCom>();
        previous = MainEngineAdapter;
        MainEngineAdapter = engine.get();
        waitSeconds = ReconnectWaitSeconds;
        ReconnectWaitSeconds = -1;
        const wxString where =
            FormatCommand("PLIK_BAZY=\"%s\" SERWER=\"%s\" PORT=\"%s\" SERWER_USER=\"%s\" SERWER_HASLO=\"\"",
                          wxString(database), wxString(ServerEnv("SZK_PG_HOST")),
                          wxString(ServerEnv("SZK_PG_PORT")), wxString(ServerEnv("SZK_PG_USER")));
        for (const wxString& step :
             {"<BAZA_OTWORZ " + where + "/>",
              "<BAZA_UTWORZ " + where +
                  FormatCommand(" ADMIN_USER=\"admin\" ADMIN_HASLO=\"%s\"/>", EngineMd5Digest("admin")),
              FormatCommand("<SESJA_LOGIN USER_NAME=\"admin\" HASLO=\"%s\"/>", EngineMd5Digest("admin"))})
        {
            TEngineQuery q;
            ASSERT_TRUE(q.Execute(step, false)) << step.BeforeFirst(' ') << ": " << LastEngineMessage;
        }
        config.Open();
        pingInterval = LocalSettings.pingInterval;
        LocalSettings.pingInterval = 30000;
    }

    void TearDown() override
    {
        if (main)
        {
            main->SetCloseMode(KeepAlive::Closing);
            main->Destroy();
            wxTheApp->ProcessIdle();
        }
        if (config.IsOpen())
        {
            LocalSettings.pingInterval = pingInterval;
            config.Close();
        }
        if (engine)
        {
            TEngineQuery q;
            q.Execute("<BAZA_ZAMKNIJ/>", false);
            MainEngineAdapter = previous;
            ReconnectWaitSeconds = waitSeconds;
            engine.reset();
        }
        if (!database.empty())
            Shell("dropdb --force " + Server() + " " + database + " 2>/dev/null");
    }

    static std::string Server()
    {
        return "-h " + Quoted(ServerEnv("SZK_PG_HOST")) + " -p " + Quoted(ServerEnv("SZK_PG_PORT")) + " -U " +
               Quoted(ServerEnv("SZK_PG_USER"));
    }
    static int Shell(const std::string& command) { return std::system(command.c_str()); }

    // One command of the second workstation: a process of its own logging in
    // as admin; its answer's status is the exit code.
    int SecondWorkstation(const std::string& command)
    {
        const std::string line = "SZKENGINE_SERVER=" + Quoted(ServerEnv("SZK_PG_HOST")) +
                                 " SZKENGINE_PORT=" + Quoted(ServerEnv("SZK_PG_PORT")) +
                                 " SZKENGINE_SERVER_USER=" + Quoted(ServerEnv("SZK_PG_USER")) +
                                 " SZKENGINE_USER=admin SZKENGINE_PASSWORD=admin " + SZK_BUILD_DIR +
                                 "/engine/szkengine-cli " + database + " " + Quoted(command) + " >/dev/null";
        return Shell(line);
    }

    static bool RunEventsUntil(const std::function<bool()>& done, int ms = 10000)
    {
        wxStopWatch watch;
        while (!done() && watch.Time() < ms)
        {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(5);
        }
        return done();
    }

    std::string database;
    std::unique_ptr<DllCom> engine;
    DllCom* previous = nullptr;
    long waitSeconds = 0;
    long pingInterval = 0;
    test::TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(MainWindowServerTest, SecondWorkstationsMessageAndChangeReachTheWindow)
{
    ASSERT_TRUE(LoadOperatorSession("admin", 0));
    main = new TMain(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(main);
    main->Show();

    // The other workstation, while this window's session stays open.
    ASSERT_EQ(0, SecondWorkstation("<SZYBKA_WIADOMOSC_NOWY ID_OPERATOR=\"" +
                                   std::to_string(SessionOperator.id) + "\" TEKST=\"Zebranie o 12\"/>"));
    ASSERT_EQ(0,
              SecondWorkstation(
                  FormatCommand("<OPERATOR_NOWY USER_NAME=\"kowalska\" IMIE=\"Anna\" NAZWISKO=\"Kowalska\" "
                                "HASLO=\"%s\"/>",
                                EngineMd5Digest("Kowalska1"))
                      .ToStdString()));

    ASSERT_NE(nullptr, MainWindowTimer);
    MainWindowTimer->Start(40);
    EXPECT_TRUE(
        RunEventsUntil([this]() { return main->GetQuickMessagePopup().GetText().Contains("Zebranie o 12"); }))
        << main->GetQuickMessagePopup().GetText();
    MainWindowTimer->Stop();

    TEngineQuery list;
    ASSERT_TRUE(list.Execute("<OPERATOR_LISTA USER_NAME=\"kowalska\"/>", false)) << LastEngineMessage;
    EXPECT_TRUE(list.GetSentText().Contains("Kowalska")) << list.GetSentText();
}

// A server database whose entry names no files folder: "Wyślij plik" says
// where the folder is set and sends nothing.
TEST_F(MainWindowServerTest, SendFileWithoutAFilesFolderSaysWhereItIsSet)
{
    ASSERT_TRUE(LoadOperatorSession("admin", 0));
    main = new TMain(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(main);
    main->Show();
    main->BuildCommandBars();
    main->GetSideTree()->ShowBranch(BranchAdministration, 0);

    const std::string local = "/tmp/szk_gui_" + std::to_string(::getpid()) + ".txt";
    std::system(("echo ceny > " + local).c_str());
    wxTEST_DIALOG(EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), TreeAdminSendFile)),
                  test::ExpectAnswered<wxFileDialog>(
                      [&local](wxFileDialog& d)
                      {
                          d.SetPath(local);
                          for (int i = 0; i < 100 && d.GetPath().empty(); ++i)
                          {
                              wxYield();
                              wxMilliSleep(10);
                          }
                          return wxID_OK;
                      }),
                  test::BoxContaining(wxString::FromUTF8("szkola.ini stacji roboczej, we wpisie tej bazy "
                                                         "danych, w wierszu pliki=folder")));
    std::remove(local.c_str());
}
