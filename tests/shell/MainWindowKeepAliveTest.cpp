// The running main window over the real engine: its keep-alive timer with
// the idle and session-length locks and quick messages, closing with the
// question and open dialogs, the windows kept between uses, which must not
// keep the program alive, and the window's size from one start to the next.
#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/LocalConfig.h"
#include "core/MainWindowTimer.h"
#include "core/ProcessExit.h"
#include "core/SessionLoad.h"
#include "core/TSessionOperator.h"
#include "shell/KeepAlive.h"
#include "shell/KeepAliveLockDialog.h"
#include "shell/TLogin.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <functional>
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Runs the toolkit's events until done() or the time is up.
bool RunEventsUntil(const std::function<bool()>& done, int ms = 5000)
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

class MainWindowKeepAliveTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        pingInterval = LocalSettings.pingInterval;
        LocalSettings.pingInterval = 30000;
        previousExit = SetProcessExitHandler([this](int code) { exitCodes.push_back(code); });
        IdleCounter = 0;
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
            SetProcessExitHandler(previousExit);
            LocalSettings.pingInterval = pingInterval;
            IdleLockLimitMs = 0;
            SessionLengthLimit = 0;
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    // As the security options window saves it.
    void SetOption(const char* name, const char* value)
    {
        ASSERT_TRUE(EngineExecuteWrite(
            FormatCommand("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE %s=\"%s\"/></OPCJE>",
                          name, value),
            false));
    }
    // A quick message another operator sends him.
    static void QuickMessage(long to, const char* text)
    {
        ASSERT_TRUE(EngineExecuteWrite(
            FormatCommand("<IM TYP_AKCJI=\"DODAJ\" ID_OPERATOR=\"%ld\" KOMUNIKAT=\"%s\"/>", to, text),
            false));
    }

    // The operator's session as the log-in loads it, and the main window on the screen.
    void Start()
    {
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
        main = new TMain(nullptr, wxID_ANY);
        wxTheApp->SetTopWindow(main);
        main->Show();
    }

    // Plik > Zamknij > Tak inside the running event loop; true when the loop
    // ended by itself (the program would end), false when only the watchdog ended it.
    bool CloseAndRunMainLoop()
    {
        bool watchdogFired = false;
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER,
                      [&watchdogFired](wxTimerEvent&)
                      {
                          watchdogFired = true;
                          wxTheApp->ExitMainLoop();
                      });
        watchdog.StartOnce(5000);
        TMain* window = main;
        window->CallAfter(
            [window]()
            {
                wxCommandEvent quit(wxEVT_MENU, 25);
                wxTEST_DIALOG(
                    window->ProcessWindowEvent(quit),
                    ExpectBox(wxString::FromUTF8("Czy zakończyć pracę programu?"), "Pytanie", wxID_YES));
            });
        wxTheApp->OnRun();
        watchdog.Stop();
        main = nullptr;
        return !watchdogFired;
    }

    test::TempConfigStore config;
    long pingInterval = 0;
    ProcessExitHandler previousExit;
    std::vector<int> exitCodes;
    TMain* main = nullptr;
};
} // namespace

TEST_F(MainWindowKeepAliveTest, IdleLockWantsThePasswordAndQuickMessagesArrive)
{
    SetOption("BezpCzasBezczynnosci", "1");
    SetOption("BezpDlugoscSesji", "0");
    SetOption("BezpIloscBlednychLogowan", "3");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(60000, IdleLockLimitMs);
    QuickMessage(SessionOperator.id, "Zebranie o 12");

    // One minute idle with a 30-second interval: the lock comes on the second tick.
    bool lockShown = false;
    bool lockedMeanwhile = false;
    long idleAtLock = 0;
    ASSERT_NE(nullptr, MainWindowTimer);
    MainWindowTimer->Start(40);
    wxTEST_DIALOG(RunEventsUntil([&lockShown]() { return lockShown; }),
                  ExpectAnswered<KeepAliveLockDialog>(
                      [&](KeepAliveLockDialog& lock)
                      {
                          lockShown = true;
                          idleAtLock = IdleCounter;
                          lockedMeanwhile = main->IsLocked();
                          EXPECT_EQ(wxString::FromUTF8("Blokada dostępu"), lock.GetTitle());
                          // Both buttons show their whole captions.
                          for (const int id : {wxID_OK, wxID_CANCEL})
                          {
                              wxWindow* button = lock.FindWindow(id);
                              EXPECT_NE(nullptr, button) << id;
                              if (button)
                                  EXPECT_GE(button->GetSize().x, button->GetBestSize().x)
                                      << button->GetLabel();
                          }
                          // A wrong password keeps the lock, the right one ends it.
                          EXPECT_FALSE(lock.TryPassword("zle"));
                          EXPECT_EQ(1, lock.GetAttempts());
                          EXPECT_TRUE(lock.TryPassword(AdminPassword()));
                          MainWindowTimer->Stop();
                          return lock.GetReturnCode();
                      }));
    ASSERT_TRUE(lockShown);
    EXPECT_EQ(60000, idleAtLock);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_FALSE(main->IsLocked());
    EXPECT_EQ(0, IdleCounter);
    // The message waiting for the operator came with the first PING, once.
    EXPECT_TRUE(main->GetQuickMessagePopup().GetText().Contains("Zebranie o 12"))
        << main->GetQuickMessagePopup().GetText();
    EXPECT_EQ("1", Scalar("SELECT ODEBRANA FROM SZYBKA_WIADOMOSC"));

    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MainWindowKeepAliveTest, SessionLengthEndsTheSessionWithoutTheQuestion)
{
    SetOption("BezpCzasBezczynnosci", "0");
    SetOption("BezpDlugoscSesji", "1");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(1, SessionLengthLimit);
    SessionLoginTime = wxDateTime::Now() - wxTimeSpan::Minutes(2);
    wxWeakRef<TMain> alive(main);

    bool sessionReason = false;
    MainWindowTimer->Start(40);
    // "Koniec pracy programu": the window closes without asking.
    wxTEST_DIALOG(RunEventsUntil([&alive]() { return !alive; }), ExpectAnswered<KeepAliveLockDialog>(
                                                                     [&](KeepAliveLockDialog& lock)
                                                                     {
                                                                         sessionReason = main->IsLocked();
                                                                         return static_cast<int>(wxID_CANCEL);
                                                                     }));
    EXPECT_TRUE(sessionReason);
    EXPECT_FALSE(alive);
    main = nullptr;
    EXPECT_TRUE(exitCodes.empty());
}

// Without a limit of wrong passwords the first wrong one at the lock ends
// the session in the engine and the work, with the warning alone.
TEST_F(MainWindowKeepAliveTest, WrongPasswordPastTheLimitEndsTheWork)
{
    SetOption("BezpCzasBezczynnosci", "1");
    SetOption("BezpDlugoscSesji", "0");
    ASSERT_NO_FATAL_FAILURE(Start());
    wxWeakRef<TMain> alive(main);
    bool lockShown = false;
    MainWindowTimer->Start(40);
    wxTEST_DIALOG(RunEventsUntil([&alive]() { return !alive; }),
                  ExpectAnswered<KeepAliveLockDialog>(
                      [&](KeepAliveLockDialog& lock)
                      {
                          lockShown = true;
                          lock.SetReturnCode(0);
                          wxTEST_DIALOG(
                              EXPECT_FALSE(lock.TryPassword("zle")),
                              BoxStartingWith(wxString::FromUTF8(
                                  "Ilość prób podania hasła operatora przekrocza dopuszczalną ilość")));
                          return lock.GetReturnCode();
                      }));
    EXPECT_TRUE(lockShown);
    EXPECT_FALSE(alive);
    main = nullptr;
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MainWindowKeepAliveTest, ClosingEndsOpenDialogsThenTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    wxWeakRef<TMain> alive(main);
    auto* open = new wxDialog(main, wxID_ANY, "Otwarte okno");
    open->Show();

    // No keeps everything.
    wxCommandEvent quit(wxEVT_MENU, 25);
    wxTEST_DIALOG(main->ProcessWindowEvent(quit),
                  ExpectBox(wxString::FromUTF8("Czy zakończyć pracę programu?"), "Pytanie", wxID_NO));
    EXPECT_TRUE(open->IsShown());
    EXPECT_EQ(KeepAlive::CloseNormal, main->GetCloseMode());

    // Yes: the open dialog ends first; the close timer finishes the close a
    // second later without asking again.
    wxTEST_DIALOG(main->ProcessWindowEvent(quit),
                  ExpectBox(wxString::FromUTF8("Czy zakończyć pracę programu?"), "Pytanie", wxID_YES));
    EXPECT_FALSE(open->IsShown());
    EXPECT_TRUE(alive);
    wxStopWatch watch;
    EXPECT_TRUE(RunEventsUntil([&alive]() { return !alive; }, 4000));
    EXPECT_GE(watch.Time(), 900);
    main = nullptr;
    EXPECT_TRUE(exitCodes.empty());
    // Quitting ended the session on record: no longer "Otwarta" in the log.
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM SESJA WHERE DATA_DO IS NULL"));
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM SESJA WHERE DATA_DO >= DATA_OD"));
}

TEST_F(MainWindowKeepAliveTest, CloseTimerEndsTheProcessWithCodeThreeWhenTheWindowStays)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    wxCommandEvent quit(wxEVT_MENU, 25);
    wxTEST_DIALOG(main->ProcessWindowEvent(quit),
                  ExpectBox(wxString::FromUTF8("Czy zakończyć pracę programu?"), "Pytanie", wxID_YES));
    // The window is to be destroyed; its close timer fires before it is gone.
    EXPECT_EQ(KeepAlive::Closing, main->GetCloseMode());
    wxTimer closeTimer(main, KeepAlive::CloseTimerId);
    wxTimerEvent tick(closeTimer);
    main->ProcessWindowEvent(tick);
    EXPECT_EQ(std::vector<int>{3}, exitCodes);
    wxTheApp->ProcessIdle();
    main = nullptr;
}

TEST_F(MainWindowKeepAliveTest, KeptWindowsDoNotKeepTheProgramRunning)
{
    struct Case
    {
        const char* name;
        long command;
    };
    const Case cases[] = {
        {"Grupa > Operacje", 11},           {"Grupa przedszkolna > Operacje", 78},
        {"Zakwaterowanie > Operacje", 110}, {"Student > Operacje", 2},
        {"Wychowanek > Operacje", 73},      {"Mieszkaniec > Operacje", 103},
        {"Opiekun > Operacje", 76},         {"nothing opened", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start());
        wxWeakRef<wxDialog> kept;
        if (c.command != 0)
        {
            wxCommandEvent open(wxEVT_MENU, c.command);
            // The chooser is closed with Escape.
            wxTEST_DIALOG(main->ProcessWindowEvent(open), ExpectAnswered<wxDialog>(
                                                              [&kept](wxDialog& dialog)
                                                              {
                                                                  kept = &dialog;
                                                                  return static_cast<int>(wxID_CANCEL);
                                                              }));
            ASSERT_TRUE(kept);
        }
        EXPECT_TRUE(CloseAndRunMainLoop());
        EXPECT_FALSE(kept);
    }

    // A quick message on the screen does not keep it either.
    QuickMessage(1, "Na koniec dnia");
    ASSERT_NO_FATAL_FAILURE(Start());
    main->GetKeepAlive().interval = LocalSettings.pingInterval;
    main->GetKeepAlive().Tick();
    wxWeakRef<wxWindow> message(main->GetQuickMessagePopup().GetLastWindow());
    ASSERT_TRUE(message);
    EXPECT_TRUE(CloseAndRunMainLoop());
    EXPECT_FALSE(message);
    EXPECT_TRUE(exitCodes.empty());
}

TEST_F(MainWindowKeepAliveTest, WindowKeepsItsSizeFromStartToStart)
{
    // A first start fills most of the work area.
    ASSERT_NO_FATAL_FAILURE(Start());
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_GE(main->GetSize().x, area.width * 8 / 10);
    EXPECT_GE(main->GetSize().y, area.height * 8 / 10);

    // The operator sizes it; each start with its menus and tools keeps that size.
    main->SetSize(100, 80, 1000, 640);
    std::vector<wxSize> sizes;
    for (int start = 0; start < 3; ++start)
    {
        main->BuildMenuBar(main->GetMenuBar());
        main->BuildToolBar(main->GetToolBar());
        main->GetToolBar()->Realize();
        RunEventsUntil([]() { return false; }, 100);
        main->SetCloseMode(KeepAlive::Closing);
        main->Destroy();
        wxTheApp->ProcessIdle();
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        sizes.push_back(main->GetSize());
    }
    EXPECT_EQ((std::vector<wxSize>(3, wxSize(1000, 640))), sizes);

    // A maximised window comes back maximised (where the screen has a
    // window manager that maximises).
    main->Maximize();
    if (!RunEventsUntil([this]() { return main->IsMaximized(); }, 1000))
        return;
    main->SetCloseMode(KeepAlive::Closing);
    main->Destroy();
    wxTheApp->ProcessIdle();
    long maximised = 0;
    wxConfigBase::Get()->Read("/MainFrame/zmaksymalizowane", &maximised);
    EXPECT_EQ(1, maximised);
    main = new TMain(nullptr, wxID_ANY);
    main->Show();
    EXPECT_TRUE(RunEventsUntil([this]() { return main->IsMaximized(); }, 1000));
}
