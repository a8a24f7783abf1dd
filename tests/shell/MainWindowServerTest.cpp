// The running main window on a database of a PostgreSQL server (the one
// SZK_PG_HOST, SZK_PG_PORT and SZK_PG_USER name; skipped without it) while a
// second workstation, a process with its own engine and server connection,
// works on the same database: its quick message reaches this window's
// operator, and its change is seen here.
#include "BuildPaths.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/Reconnect.h"
#include "core/SessionLoad.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/KeepAlive.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/TempConfigStore.h"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/timer.h>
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

    // What a query of the test database prints, one value a line.
    std::vector<std::string> Psql(const std::string& sql) const
    {
        std::vector<std::string> out;
        FILE* pipe =
            ::popen(("psql -X -A -t -q " + Server() + " -d " + database + " -c " + Quoted(sql)).c_str(), "r");
        if (!pipe)
            return out;
        char line[512];
        while (std::fgets(line, sizeof line, pipe))
        {
            std::string value(line);
            while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
                value.pop_back();
            if (!value.empty())
                out.push_back(value);
        }
        ::pclose(pipe);
        return out;
    }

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
                          szk::test::TakeFilePath(d, local);
                          return wxID_OK;
                      }),
                  test::BoxContaining(wxString::FromUTF8("szkola.ini stacji roboczej, we wpisie tej bazy "
                                                         "danych, w wierszu pliki=folder")));
    std::remove(local.c_str());
}

namespace
{
wxMyProgressDialog* ShownProgress(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxMyProgressDialog*>(window);
            dialog && dialog->IsShown() && dialog->GetTitle() == title)
            return dialog;
    return nullptr;
}

// "Anuluj" of the progress window clicked as the user does.
void ClickCancel(wxMyProgressDialog& dialog)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}
} // namespace

// A group saved from its dialog while the server process of this desk's
// connection is frozen (stopped: its socket takes what is sent, nothing
// answers, no keep-alive fails): after a few quiet seconds the progress
// window shows over a main window that keeps handling its events, "Anuluj"
// gives the connection up, the desk attaches again and the save goes once
// more under its write key; once the frozen process runs on, the group is
// stored once.
TEST_F(MainWindowServerTest, SaveOnAFrozenServerEndsAtCancelAndIsStoredOnce)
{
    ASSERT_TRUE(LoadOperatorSession("admin", 0));
    main = new TMain(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(main);
    main->Show();
    struct Restore
    {
        TLocalSettings settings = LocalSettings;
        long threadId = ServerThreadId;
        ~Restore()
        {
            LocalSettings = settings;
            ServerThreadId = threadId;
        }
    } restore;
    // The entry of this database, which the reconnect opens again.
    LocalSettings.dbFile = database;
    LocalSettings.dbServer = ServerEnv("SZK_PG_HOST");
    LocalSettings.dbPort = ServerEnv("SZK_PG_PORT");
    LocalSettings.dbUser = ServerEnv("SZK_PG_USER");
    LocalSettings.dbPassword.clear();
    ReconnectWaitSeconds = 60;
    // Running as after the start-up (the reconnect stops it and starts it again).
    ASSERT_NE(nullptr, MainWindowTimer);
    MainWindowTimer->Start(static_cast<int>(LocalSettings.pingInterval));
    ASSERT_TRUE(EngineGetId("<SERWER AKCJA=\"THREAD_ID\"/>", ServerThreadId));

    // Every server process of the desk (none other works on the database).
    std::vector<pid_t> frozen;
    for (const std::string& pid : Psql("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                                       "AND pid <> pg_backend_pid()"))
        frozen.push_back(static_cast<pid_t>(std::stol(pid)));
    ASSERT_FALSE(frozen.empty());
    struct Thaw
    {
        std::vector<pid_t>& pids;
        void operator()()
        {
            for (pid_t pid : pids)
                ::kill(pid, SIGCONT);
            pids.clear();
        }
        ~Thaw() { (*this)(); }
    } thaw{frozen};
    for (pid_t pid : frozen)
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);

    const wxString processing = wxString::FromUTF8("Przetwarzanie danych - proszę czekać...");
    wxStopWatch clock;
    long shownAt = -1, cancelledAt = -1;
    int ticksWhileShown = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   wxMyProgressDialog* dialog = ShownProgress(processing);
                   if (!dialog || cancelledAt >= 0)
                       return;
                   if (shownAt < 0)
                       shownAt = clock.Time();
                   // The main window's events are handled meanwhile.
                   ++ticksWhileShown;
                   if (clock.Time() - shownAt > 1000)
                   {
                       cancelledAt = clock.Time();
                       ClickCancel(*dialog);
                   }
               });
    watch.Start(50);
    const long group = test::AddGroupThroughDialog(1, wxString::FromUTF8("Zamrożona"));
    const long endedAt = clock.Time();
    watch.Stop();
    ASSERT_NE(nullptr, MainWindowTimer);
    EXPECT_TRUE(MainWindowTimer->IsRunning()) << "the re-attach starts the timer again";
    MainWindowTimer->Stop();

    EXPECT_GE(shownAt, 2500) << "the progress window opened before the quiet wait ended";
    EXPECT_LE(shownAt, 5000) << "no progress window within a few seconds";
    EXPECT_GE(ticksWhileShown, 10);
    ASSERT_GE(cancelledAt, 0) << "never cancelled";
    EXPECT_LT(endedAt - cancelledAt, 20000);
    EXPECT_GT(group, 0) << LastEngineMessage;
    EXPECT_EQ(ShownProgress(processing), nullptr);

    // The frozen processes run on what they were sent.
    thaw();
    wxMilliSleep(1500);
    EXPECT_EQ(Psql("SELECT count(*) FROM KATEGORIA WHERE NAZWA = 'Zamrożona'"),
              std::vector<std::string>{"1"});
    // The desk works on.
    TEngineQuery list;
    EXPECT_TRUE(list.Execute("<OPERATOR_LISTA USER_NAME=\"admin\"/>", false)) << LastEngineMessage;
    EXPECT_TRUE(main->IsShown());
}
