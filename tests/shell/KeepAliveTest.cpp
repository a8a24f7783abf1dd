/*
 * Drives a KeepAlive by hand-called ticks against a scripted engine, and checks when it pings,
 * locks, shows messages and closes the program. Its clock, lock window and message display are
 * replaced by callbacks of the fixture, so idle minutes and session hours pass without waiting.
 * The idle count, the limits, the busy flag and the ping adapter are globals, so the fixture sets
 * them before a test and puts them back after it. The later tests leave the fixture and use the
 * real message popup and lock dialog, the password test with a scripted main engine.
 */
#include "shell/KeepAlive.h"
#include "core/DllCom.h"
#include "core/ProcessExit.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "shell/KeepAliveLockDialog.h"
#include "shell/QuickMessagePopup.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace szk
{
namespace
{
// The fixture owns what KeepAlive changes from outside: the lock flag, the close mode and the
// pointer to the close timer are handed over by reference, and the tests read the results from
// these fields.
class KeepAliveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousPing = PingEngineAdapter;
        PingEngineAdapter = &engine;
        // The answer is looked up when a command arrives, so a test can change pingAnswer between
        // two ticks. Commands other than a ping get a plain success.
        engine.SetResponder([this](const wxString& command)
                            { return command.Contains(wxT("<PING")) ? pingAnswer : test::OkAnswer(); });
        frame = new wxFrame(nullptr, wxID_ANY, wxT("main"));
        keepAlive = std::make_unique<KeepAlive>(*frame, locked, closeMode, closeTimer);
        // One tick stands for 30000 ms of idle time, which the limits below are reckoned in: a
        // limit of 600000 is reached on tick 20.
        keepAlive->interval = 30000;
        keepAlive->loginTime = &loginTime;
        keepAlive->now = [this]() { return now; };
        // Stands in for the modal lock window. It records the reason, runs onLock at the point
        // where the window's own event loop would run, and returns lockResult as the user's
        // choice.
        keepAlive->showLockWindow = [this](int reason)
        {
            locks.push_back(reason);
            if (onLock)
                onLock();
            return lockResult;
        };
        keepAlive->pingTick = [this]() { ++pingTicks; };
        keepAlive->showQuickMessage = [this](const wxString& text) { messages.push_back(text); };
        IdleCounter = 0;
        EngineBusy = false;
        IdleLockLimitMs = 0;
        SessionLengthLimit = 0;
    }

    void TearDown() override
    {
        PingEngineAdapter = previousPing;
        IdleLockLimitMs = 0;
        SessionLengthLimit = 0;
        EngineBusy = false;
        // KeepAlive goes before the timer, because it holds a reference to the closeTimer pointer.
        // The timer it made there is the fixture's to delete.
        keepAlive.reset();
        delete closeTimer;
        // A test that closed the frame has already queued it for deletion, so it is not destroyed
        // a second time.
        if (!wxPendingDelete.Member(frame))
            frame->Destroy();
    }

    // Counts from the start of the test, so a caller wanting the pings of one stretch subtracts an
    // earlier count.
    int PingsSent() const
    {
        int n = 0;
        for (const auto& c : engine.Commands())
            n += c.Contains(wxT("<PING")) ? 1 : 0;
        return n;
    }

    test::ScriptedEngine engine;
    DllCom* previousPing = nullptr;
    wxString pingAnswer = test::OkAnswer();
    wxFrame* frame = nullptr;
    bool locked = false;
    int closeMode = 0;
    wxTimer* closeTimer = nullptr;
    wxDateTime loginTime = wxDateTime(1, wxDateTime::Mar, 2026, 8, 0, 0);
    wxDateTime now = wxDateTime(1, wxDateTime::Mar, 2026, 8, 0, 0);
    std::unique_ptr<KeepAlive> keepAlive;
    std::vector<int> locks;
    std::function<void()> onLock;
    // With wxID_OK the lock is lifted when the window returns; wxID_CANCEL means the user ends the
    // work there.
    int lockResult = wxID_OK;
    int pingTicks = 0;
    std::vector<wxString> messages;
};
} // namespace

TEST_F(KeepAliveTest, TickAndLockRules)
{
    struct Case
    {
        // The lock reasons expected are 1 for idling and 2 for session length. Session values are
        // in minutes, idle limits in milliseconds, and ticks is the most that are made.
        const char* name;
        long idleLimitMs;
        long sessionLimit;
        int sessionMinutes;
        bool busy;
        int ticks;
        std::vector<int> locks;
        int pings;
    };
    // Limits are reached at equality: 60 minutes of 60 lock, 59 do not. The tick that locks has
    // pinged too, hence 20 pings for 20 ticks. With both limits passed, one tick locks twice, idle
    // first, as the first lock ended with wxID_OK.
    const Case cases[] = {
        {"idle lock on the 20th tick", 600000, 0, 0, false, 20, {1}, 20},
        {"19 ticks stay unlocked", 600000, 0, 0, false, 19, {}, 19},
        {"session length reached", 0, 60, 60, false, 1, {2}, 1},
        {"session length not reached", 0, 60, 59, false, 1, {}, 1},
        {"both limits: idle first", 30000, 60, 61, false, 1, {1, 2}, 1},
        {"zero limits never lock", 0, 0, 10000, false, 100, {}, 100},
        {"busy engine: no ping, no lock", 30000, 60, 61, true, 3, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        locks.clear();
        const int before = PingsSent();
        IdleCounter = 0;
        IdleLockLimitMs = c.idleLimitMs;
        SessionLengthLimit = c.sessionLimit;
        EngineBusy = c.busy;
        now = loginTime + wxTimeSpan::Minutes(c.sessionMinutes);
        // Stops at the first lock, so the ping count also proves on which tick it came: a lock on
        // tick 15 would leave 15 pings, not 20.
        for (int i = 0; i < c.ticks && locks.empty(); ++i)
            keepAlive->Tick();
        EXPECT_EQ(c.locks, locks);
        EXPECT_EQ(c.pings, PingsSent() - before);
        EXPECT_FALSE(locked);
        EngineBusy = false;
    }
}

TEST_F(KeepAliveTest, TheScheduledTasksAreRunOnceAMinute)
{
    const auto runs = [this]
    {
        int n = 0;
        for (const auto& c : engine.Commands())
            n += c.Contains(wxT("<HARMONOGRAM TYP_AKCJI=\"WYKONAJ\"/>")) ? 1 : 0;
        return n;
    };
    // At 30000 ms a tick, a minute is two ticks: none run after the first, one after the second,
    // three after the sixth.
    keepAlive->Tick();
    EXPECT_EQ(0, runs());
    keepAlive->Tick();
    EXPECT_EQ(1, runs());
    for (int i = 0; i < 4; ++i)
        keepAlive->Tick();
    EXPECT_EQ(3, runs());
}

TEST_F(KeepAliveTest, CommandInBetweenRestartsTheIdleCount)
{
    IdleLockLimitMs = 600000;
    for (int i = 0; i < 19; ++i)
        keepAlive->Tick();
    IdleCounter = 0; // a command through the main adapter
    // 19 ticks make 570000 ms, one short of the limit. Without the reset the first tick of this
    // second run would lock.
    for (int i = 0; i < 19; ++i)
        keepAlive->Tick();
    EXPECT_TRUE(locks.empty());
    keepAlive->Tick();
    EXPECT_EQ(std::vector<int>{1}, locks);
}

TEST_F(KeepAliveTest, TickInsideTheLockWindowDoesNotLockAgain)
{
    IdleLockLimitMs = 30000;
    onLock = [this]()
    {
        EXPECT_TRUE(locked);
        const int ticksBefore = pingTicks;
        // The outer tick is still waiting for the lock window here. The nested one pings the
        // engine, so the total is two, but does not call pingTick or open a second lock.
        keepAlive->Tick(); // nested tick from the lock window's event loop
        EXPECT_EQ(ticksBefore, pingTicks);
    };
    keepAlive->Tick();
    EXPECT_EQ(std::vector<int>{1}, locks);
    EXPECT_FALSE(locked);
    EXPECT_EQ(2, PingsSent());
}

TEST_F(KeepAliveTest, PingTextShownAsQuickMessage)
{
    keepAlive->Tick();
    EXPECT_TRUE(messages.empty());
    pingAnswer = test::OkData(wxT("<![CDATA[Zebranie o 12]]>"));
    keepAlive->Tick();
    keepAlive->Tick();
    // The same text coming with two pings is shown twice; repeats are not dropped. The first tick,
    // whose answer had no text, still counted in pingTicks.
    EXPECT_EQ((std::vector<wxString>{wxT("Zebranie o 12"), wxT("Zebranie o 12")}), messages);
    EXPECT_EQ(3, pingTicks);
}

TEST_F(KeepAliveTest, EndingTheWorkInTheLockWindowClosesWithoutTheQuestion)
{
    // KeepAlive does its closing in the frame's close event, so the bare test frame has to pass
    // that event on.
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) { keepAlive->OnClose(e); });
    IdleLockLimitMs = 30000;
    lockResult = wxID_CANCEL;
    keepAlive->Tick();
    // The lock stays on when the work is ended, unlike after wxID_OK.
    EXPECT_TRUE(locked);
    EXPECT_EQ(KeepAlive::Closing, closeMode);
    ASSERT_NE(nullptr, closeTimer);
    EXPECT_TRUE(closeTimer->IsRunning());
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    closeTimer->Stop();
}

// A window that comes back each time the close hides it (one a nested loop
// keeps showing) does not keep the program alive once the lock ended the
// work; the time behind the lock window is not counted as idle.
TEST_F(KeepAliveTest, LockEndingTheWorkEndsTheProgramEvenWhenAWindowHoldsTheClose)
{
    std::vector<int> codes;
    // The handler records the exit code instead of letting the process end, which would take the
    // test run with it.
    ProcessExitHandler previous = SetProcessExitHandler([&codes](int code) { codes.push_back(code); });
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) { keepAlive->OnClose(e); });
    auto* stubborn = new wxDialog(frame, wxID_ANY, wxT("stubborn"));
    stubborn->Show();
    bool comesBack = true;
    stubborn->Bind(wxEVT_SHOW,
                   [stubborn, &comesBack](wxShowEvent& e)
                   {
                       e.Skip();
                       if (comesBack && !e.IsShown())
                           stubborn->Show();
                   });
    IdleLockLimitMs = 30000;
    long idleBehindLock = -1;
    onLock = [this, &idleBehindLock]
    {
        keepAlive->Tick();
        idleBehindLock = IdleCounter;
    };
    lockResult = wxID_CANCEL;
    keepAlive->Tick();
    // The outer tick added its 30000 before locking, and the nested tick added nothing.
    EXPECT_EQ(30000, idleBehindLock);
    EXPECT_TRUE(keepAlive->IsEndOrdered());
    ASSERT_NE(nullptr, closeTimer);
    for (int i = 0; i < 10 && codes.empty(); ++i)
    {
        wxTheApp->ProcessPendingEvents();
        EXPECT_TRUE(closeTimer->IsRunning());
        // Called directly in place of waiting for the timer. Each round gives the close another
        // chance, and the process must be ended within ten.
        keepAlive->OnCloseTimer();
    }
    SetProcessExitHandler(previous);
    closeTimer->Stop();
    EXPECT_EQ(std::vector<int>{3}, codes);
    // Destroying the dialog hides it, so it must stop coming back first. The pending events are
    // then run while comesBack, which its handler refers to, still exists.
    comesBack = false;
    stubborn->Destroy();
    wxTheApp->ProcessPendingEvents();
}

TEST_F(KeepAliveTest, AnsweringNoLeavesEverythingAsItWas)
{
    frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) { keepAlive->OnClose(e); });
    // Close(false) sends a close that may be vetoed, so the question is asked and the answer No
    // can keep the window.
    wxTEST_DIALOG(frame->Close(false),
                  test::ExpectBox(wxT("Czy zakończyć pracę programu?"), wxT("Pytanie"), wxID_NO));
    EXPECT_EQ(KeepAlive::CloseNormal, closeMode);
    EXPECT_EQ(nullptr, closeTimer);
    EXPECT_FALSE(wxPendingDelete.Member(frame));
}

TEST_F(KeepAliveTest, OpenDialogsEndOneAtATimeMostRecentFirst)
{
    auto* older = new wxDialog(frame, wxID_ANY, wxT("older"));
    auto* newer = new wxDialog(frame, wxID_ANY, wxT("newer"));
    older->Show();
    newer->Show();
    // False means a dialog was ended and the caller has to come back for the next; true means none
    // was left open. The first call also creates the timer.
    EXPECT_FALSE(keepAlive->EndOpenModalDialog());
    EXPECT_FALSE(newer->IsShown());
    EXPECT_TRUE(older->IsShown());
    ASSERT_NE(nullptr, closeTimer);
    EXPECT_FALSE(keepAlive->EndOpenModalDialog());
    EXPECT_FALSE(older->IsShown());
    EXPECT_TRUE(keepAlive->EndOpenModalDialog());
    closeTimer->Stop();
}

TEST_F(KeepAliveTest, CloseTimerEndsTheProcessWhenTheWindowStayed)
{
    std::vector<int> codes;
    ProcessExitHandler previous = SetProcessExitHandler([&codes](int code) { codes.push_back(code); });
    // Sets the state of a close under way with the frame still there, which is when the timer ends
    // the process with code 3.
    closeMode = KeepAlive::Closing;
    keepAlive->OnCloseTimer();
    SetProcessExitHandler(previous);
    EXPECT_EQ(std::vector<int>{3}, codes);
}

TEST(QuickMessagePopup, DisplayTimeFixedByTheFirstMessage)
{
    struct Case
    {
        const char* option;
        int ms;
    };
    // The option is in seconds, so 5 gives 5000 ms. An absent, zero or unreadable value falls back
    // to 60000 ms.
    const Case cases[] = {{"5", 5000}, {"", 60000}, {"0", 60000}, {"abc", 60000}};
    for (const auto& c : cases)
    {
        SystemOptions.LoadFromText(wxString::Format(wxT("<SzybkaWiadomoscCzas>%s</SzybkaWiadomoscCzas>"),
                                                    wxString::FromUTF8(c.option)),
                                   false);
        EXPECT_EQ(c.ms, QuickMessageDisplayMs()) << c.option;
    }

    SystemOptions.LoadFromText(wxT("<SzybkaWiadomoscCzas>5</SzybkaWiadomoscCzas>"), false);
    QuickMessagePopup popup;
    // An empty text opens nothing and does not fix the display time; the first real message does.
    // The 10 loaded later therefore leaves it at 5000.
    popup.Show(wxString());
    EXPECT_FALSE(popup.IsConfigured());
    popup.Show(wxT("Pierwsza"));
    ASSERT_TRUE(popup.GetLastWindow());
    QuickMessageWindow* first = popup.GetLastWindow();
    SystemOptions.LoadFromText(wxT("<SzybkaWiadomoscCzas>10</SzybkaWiadomoscCzas>"), false);
    popup.Show(wxT("Druga"));
    EXPECT_EQ(5000, popup.GetDisplayMs());
    EXPECT_NE(first, popup.GetLastWindow());
    EXPECT_EQ(wxT("Druga"), popup.GetLastWindow()->GetText());
    // Each message got a window of its own, so both are destroyed here.
    first->Destroy();
    popup.GetLastWindow()->Destroy();
    SystemOptions.LoadFromText(wxString(), false);
}
} // namespace szk

namespace szk
{
TEST(KeepAliveLockWindow, PasswordCheckedByTheEngine)
{
    test::ScriptedEngine engine;
    test::ScopedMainEngine scope{engine};
    SessionOperator.id = 7;
    // ZGODNE tells whether the password matches and KONIEC whether the work must end; the dialog
    // acts on the two separately.
    const wxString match = test::OkData(wxT("<REKORD><ZGODNE>1</ZGODNE><KONIEC>0</KONIEC></REKORD>"));
    const wxString wrong = test::OkData(wxT("<REKORD><ZGODNE>0</ZGODNE><KONIEC>0</KONIEC></REKORD>"));
    const wxString ended = test::OkData(wxT("<REKORD><ZGODNE>0</ZGODNE><KONIEC>1</KONIEC></REKORD>"));
    wxDateTime loginTime(1, wxDateTime::Mar, 2026, 8, 0, 0);
    {
        KeepAliveLockDialog dialog(nullptr);
        dialog.SetReason(KeepAlive::LockSessionLength);
        dialog.SetLoginTime(&loginTime);
        // Zero is neither wxID_OK nor wxID_CANCEL, so a later value shows that TryPassword itself
        // ended the dialog.
        dialog.SetReturnCode(0);
        IdleCounter = 5000;
        engine.Expect(wxT("<OPERATOR_HASLO_SPRAWDZ ID_OPERATOR=\"7\" HASLO=\""), match);
        EXPECT_TRUE(dialog.TryPassword(wxT("tajne")));
        EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
        // A right password starts both limits anew: the idle count is zeroed and the login time
        // moved on, or the next tick would lock again.
        EXPECT_EQ(0, IdleCounter);
        EXPECT_GT(loginTime, wxDateTime(1, wxDateTime::Mar, 2026, 8, 0, 0));
        // The password must not appear in the command as typed.
        EXPECT_FALSE(engine.Commands().back().Contains(wxT("tajne")));
    }
    {
        // A wrong password empties the field without a message; a failed
        // command is shown and ends nothing; the engine's end of the session
        // ends the work.
        KeepAliveLockDialog dialog(nullptr);
        dialog.SetReturnCode(0);
        dialog.GetPasswordField()->ChangeValue(wxT("zle"));
        engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"), wrong);
        EXPECT_FALSE(dialog.TryPassword(wxT("zle")));
        EXPECT_TRUE(dialog.GetPasswordField()->IsEmpty());
        EXPECT_EQ(0, dialog.GetReturnCode());
        engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"), test::ErrAnswer(wxT("Brak połączenia")));
        wxTEST_DIALOG(EXPECT_FALSE(dialog.TryPassword(wxT("zle"))),
                      test::BoxStartingWith(wxT("Brak połączenia")));
        EXPECT_EQ(0, dialog.GetReturnCode());
        engine.Expect(wxT("OPERATOR_HASLO_SPRAWDZ"), ended);
        wxTEST_DIALOG(EXPECT_FALSE(dialog.TryPassword(wxT("zle"))),
                      test::ExpectBox(wxT("Ilość prób podania hasła operatora przekrocza dopuszczalną ilość\n"
                                          "Program zostanie zamknięty"),
                                      wxT("Ostrzeżenie")));
        EXPECT_EQ(wxID_CANCEL, dialog.GetReturnCode());
        // The failed command counts as an attempt too, along with the wrong password and the
        // refusal that ended the work.
        EXPECT_EQ(3, dialog.GetAttempts());
    }
}

// The lock window comes over a main window whose field has the focus; the
// password is typed into the lock window's field at once.
TEST(KeepAliveLockWindow, PasswordFieldHasTheFocusWhenShown)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("Główne"));
    auto* other = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();
    other->SetFocus();
    // Lets the main window's field really take the focus first; otherwise the dialog would have
    // nothing to take it from.
    for (int i = 0; i < 20; ++i)
        wxYield();
    {
        KeepAliveLockDialog dialog(frame);
        dialog.Show();
        // Focus arrives through window system events, so it is polled for, up to about half a
        // second.
        for (int i = 0; i < 50 && wxWindow::FindFocus() != dialog.GetPasswordField(); ++i)
        {
            wxMilliSleep(10);
            wxYield();
        }
        EXPECT_EQ(dialog.GetPasswordField(), wxWindow::FindFocus());
        // The dialog lives on the stack and is the frame's child, so its block ends before the
        // frame is destroyed.
        dialog.Hide();
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace szk
