#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/ProgressIndicator.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

using namespace szk;
using namespace szk::test;

namespace
{
wxMyProgressDialog* OpenProgressDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxMyProgressDialog*>(window))
            return dialog;
    return nullptr;
}

// Clicks the dialog's "Anuluj" button the way the user would.
bool ClickCancel()
{
    wxMyProgressDialog* dialog = OpenProgressDialog();
    if (!dialog)
        return false;
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    if (!button)
        return false;
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    return true;
}
} // namespace

TEST(BackgroundCommand, MainAdapterSendsMarkerAndWaitsForSlowEngine)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.SetDelay(500);
    engine.SetProgressTexts({L"Przetworzanie zadania: 1", ""});
    engine.Answer(OkData("<R><A>5</A></R>"));
    bool dialogSeen = false;
    engine.SetProgressHook(
        [&](int)
        {
            dialogSeen = dialogSeen || OpenProgressDialog() != nullptr;
            EXPECT_TRUE(EngineBusy);
            return wxString();
        });

    wxString command = "<RAPORT/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    ASSERT_TRUE(engine.Execute(command, answer, text, true, true));
    EXPECT_FALSE(EngineBusy);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(OpenProgressDialog(), nullptr);
    ASSERT_TRUE(answer);
    EXPECT_EQ(text, "<R><A>5</A></R>");
    EXPECT_GE(engine.StopTexts().size(), 2u);

    const auto requests = engine.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].StartsWith("<@_CMD><?xml version=\"1.0\" encoding=\"windows-1250\"?><RAPORT/>"));
    EXPECT_TRUE(command.StartsWith("<@_CMD><?xml"));
    EXPECT_EQ(engine.GetLastCommand(), "<RAPORT/>");
}

TEST(BackgroundCommand, OtherAdapterSendsNoMarker)
{
    ScriptedEngine main;
    ScopedMainEngine scope(main);
    ScriptedEngine other;
    other.Answer(OkAnswer());
    wxString command = "<X/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    EXPECT_TRUE(other.Execute(command, answer, text, true, true));
    ASSERT_EQ(other.Requests().size(), 1u);
    EXPECT_TRUE(other.Requests()[0].StartsWith("<?xml"));
    EXPECT_TRUE(main.Requests().empty());
}

TEST(BackgroundCommand, CancelPassesStopWithEveryLaterProgressCall)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.SetDelay(900);
    engine.Answer(ErrAnswer("Przerwano na polecenie operatora"));
    engine.SetProgressHook(
        [&](int call)
        {
            if (call == 2)
            {
                EXPECT_TRUE(ClickCancel());
                // A second press changes nothing.
                EXPECT_TRUE(ClickCancel());
            }
            return wxString();
        });

    wxString command = "<RAPORT/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    // The answer after a stop is handled like any other.
    wxTEST_DIALOG(EXPECT_FALSE(engine.Execute(command, answer, text, true, true)),
                  ExpectBox("Przerwano na polecenie operatora", L"Błąd"));
    const auto stops = engine.StopTexts();
    ASSERT_GE(stops.size(), 5u);
    EXPECT_EQ(stops[0], "");
    EXPECT_EQ(stops[1], "");
    // The pulse of call 2 reports the cancel, so call 3 on carry "STOP".
    for (size_t i = 2; i < stops.size(); ++i)
        EXPECT_EQ(stops[i], "STOP") << i;
    EXPECT_EQ(EngineStopText, "STOP");
}

TEST(BackgroundCommand, EmptyAnswerEndsTheWaitAndFailsInParsing)
{
    ScriptedEngine engine;
    ScopedMainEngine scope(engine);
    engine.SetDelay(150);
    engine.Answer(wxString());
    LogCapture log;
    wxString command = "<X/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    EXPECT_FALSE(engine.Execute(command, answer, text, true, true));
    EXPECT_TRUE(log.Contains(L"Niepoprawny format odpowiedzi z modułu danych"));
    EXPECT_FALSE(EngineBusy);
}

TEST(BackgroundCommand, ProgressDialogCancelButton)
{
    {
        wxMyProgressDialog plain("t", "m", 100, nullptr, wxPD_AUTO_HIDE);
        EXPECT_EQ(plain.FindWindow(wxID_CANCEL), nullptr);
    }
    wxMyProgressDialog dialog("t", "m", 100, nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxMYPD_CANCEL_BUTTON);
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetLabel(), "Anuluj");
    EXPECT_TRUE(button->GetContainingSizer());
    EXPECT_TRUE(dialog.Pulse("a"));
    dialog.RequestCancel();
    EXPECT_FALSE(dialog.Pulse("b"));
    EXPECT_FALSE(dialog.Pulse());
    EXPECT_TRUE(button->IsEnabled());
}

TEST(BackgroundCommand, ProgressWindowComesFromTheRegisteredFactory)
{
    // Without a registered window the core's progress goes nowhere.
    ProgressIndicatorHook().Set(nullptr);
    std::unique_ptr<ProgressIndicator> silent = OpenProgress("t", "m");
    EXPECT_EQ(OpenProgressDialog(), nullptr);
    EXPECT_TRUE(silent->ShowActivity("a"));
    EXPECT_TRUE(silent->ShowStep(50, "b"));
    silent.reset();

    // The shell's dialog, cancellable or not, answers through the interface.
    RegisterProgressDialog();
    std::unique_ptr<ProgressIndicator> plain = OpenProgress("t", "m", 7, false);
    ASSERT_NE(OpenProgressDialog(), nullptr);
    EXPECT_EQ(OpenProgressDialog()->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_TRUE(plain->ShowStep(3, "c"));
    plain.reset();
    std::unique_ptr<ProgressIndicator> window = OpenProgress("t", "m");
    ASSERT_TRUE(ClickCancel());
    EXPECT_FALSE(window->ShowActivity("d"));
}

namespace
{
// An engine whose call of the window's thread takes its time: it may tell
// progress after 100 ms, and it ends early on a stop.
class SlowEngine : public DllCom
{
public:
    SlowEngine(int milliseconds, bool progress) : milliseconds(milliseconds), progress(progress) {}

    wxString CallProgress() override
    {
        // The window's thread: what the user sees at this pass.
        if (EngineStopText == "STOP")
            stopped = true;
        if (const wxMyProgressDialog* dialog = OpenProgressDialog())
        {
            if (shownAt < 0)
                shownAt = clock.Time();
            shownMessage = dialog->GetMessage();
        }
        if (cancelWhenShown && shownAt >= 0)
            ClickCancel();
        if (whenShown && shownAt >= 0)
            wxTheApp->CallAfter(std::exchange(whenShown, nullptr));
        return progress && clock.Time() > 100 ? L"Aktualizacja bazy danych: tabela 2 z 89" : L"";
    }

    const int milliseconds;
    const bool progress;
    bool cancelWhenShown = false;
    // Handled as an event of the window's thread once the window shows.
    std::function<void()> whenShown;
    wxStopWatch clock;
    long shownAt = -1;
    wxString shownMessage; // the latest one shown
    std::atomic<bool> stopped{false};
    std::atomic<bool> onOtherThread{false};

protected:
    // The command <Y/> is answered with its own row.
    const char* CallLibrary(const char* request) override
    {
        onOtherThread = !wxThread::IsMain();
        while (clock.Time() < milliseconds && !stopped)
            wxMilliSleep(10);
        const wxString row = std::strstr(request, "<Y/>") ? "<R>Y</R>" : "<R>1</R>";
        answered = ToEngineBytes(stopped ? ErrAnswer("Przerwano na polecenie operatora") : OkData(row));
        return answered.data();
    }

private:
    wxCharBuffer answered;
};
} // namespace

// A command of the window's thread runs on the worker: answered at once it
// shows no window; one telling progress shows it after a short quiet time,
// one telling nothing after three seconds, with the engine's text.
TEST(WatchedCommand, ProgressWindowOnlyForALastingCommand)
{
    struct Case
    {
        int milliseconds;
        bool progress;
        long shownFrom, shownTo; // -1: never shown
        const wchar_t* message;
    };
    for (const Case& c : {Case{50, false, -1, -1, L""},
                          Case{1200, true, 250, 900, L"Aktualizacja bazy danych: tabela 2 z 89"},
                          Case{3600, false, 2900, 3500, L"Proszę czekać..."}})
    {
        SlowEngine engine(c.milliseconds, c.progress);
        ScopedMainEngine scope(engine);
        wxString command = "<X/>";
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        EXPECT_TRUE(engine.Execute(command, answer, text)) << c.milliseconds;
        EXPECT_EQ(text, "<R>1</R>");
        EXPECT_TRUE(engine.onOtherThread);
        EXPECT_EQ(OpenProgressDialog(), nullptr);
        EXPECT_FALSE(EngineBusy);
        if (c.shownFrom < 0)
        {
            EXPECT_EQ(engine.shownAt, -1) << c.milliseconds;
            continue;
        }
        EXPECT_GE(engine.shownAt, c.shownFrom) << c.milliseconds;
        EXPECT_LE(engine.shownAt, c.shownTo) << c.milliseconds;
        EXPECT_TRUE(engine.shownMessage.StartsWith(c.message)) << engine.shownMessage;
    }
}

// "Anuluj" of that window asks the engine to stop; its answer is handled as
// any other.
TEST(WatchedCommand, CancelAsksTheEngineToStop)
{
    SlowEngine engine(60000, false);
    engine.cancelWhenShown = true;
    ScopedMainEngine scope(engine);
    wxString command = "<X/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    wxTEST_DIALOG(EXPECT_FALSE(engine.Execute(command, answer, text)),
                  ExpectBox("Przerwano na polecenie operatora", L"Błąd"));
    EXPECT_TRUE(engine.stopped);
    EXPECT_LT(engine.clock.Time(), 10000);
}

// A background command sent by an event handled during that window runs on
// the worker behind the watched one: each gets its own answer.
TEST(WatchedCommand, CommandSentDuringTheWaitKeepsItsOwnAnswer)
{
    SlowEngine engine(1200, true);
    ScopedMainEngine scope(engine);
    wxString nestedText;
    bool nestedOk = false;
    engine.whenShown = [&]
    {
        wxString command = "<Y/>";
        std::unique_ptr<wxXmlNode> answer;
        nestedOk = engine.Execute(command, answer, nestedText, true, true);
    };
    wxString command = "<X/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    EXPECT_TRUE(engine.Execute(command, answer, text));
    EXPECT_TRUE(nestedOk);
    EXPECT_EQ(nestedText, "<R>Y</R>");
    EXPECT_EQ(text, "<R>1</R>");
}

// A caller showing the wait in its own window (the reconnect's) gets no
// second one: its pass runs between the looks until the answer comes.
TEST(WatchedCommand, CallersPassInPlaceOfTheProgressWindow)
{
    SlowEngine engine(1200, true);
    ScopedMainEngine scope(engine);
    int passes = 0;
    engine.SetWatchedPass([&] { ++passes; });
    wxString command = "<X/>";
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    EXPECT_TRUE(engine.Execute(command, answer, text));
    engine.SetWatchedPass(nullptr);
    EXPECT_EQ(text, "<R>1</R>");
    EXPECT_EQ(engine.shownAt, -1) << "a progress window of its own";
    EXPECT_GE(passes, 8);
}

// The progress and the engine's message of a command come up over the window
// the command came from, not over the main window behind it.
TEST(BackgroundCommand, ProgressAndMessageTakeTheWindowTheCommandCameFrom)
{
    RegisterProgressDialog();
    auto* main = new wxFrame(nullptr, wxID_ANY, L"Główne");
    wxWindow* const previousTop = wxTheApp->GetTopWindow();
    wxTheApp->SetTopWindow(main);
    main->Show();
    auto* web = new wxFrame(nullptr, wxID_ANY, L"Obsługa zapisów ze strony WWW");
    auto* field = new wxTextCtrl(web, wxID_ANY);
    web->Show();
    web->Raise();
    field->SetFocus();
    wxStopWatch watch;
    while (!web->IsActive() && watch.Time() < 2000)
    {
        wxMilliSleep(10);
        wxYield();
    }
    ASSERT_TRUE(web->IsActive());

    const struct
    {
        wxString answer;
        const char* kind;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>OK</STATUS>"
         "<DESC>Pobrano 3 zapisy</DESC></HEADER></RESULT>",
         "message"},
        {ErrAnswer("Brak połączenia z witryną"), "error"},
    };
    for (const auto& entry : cases)
    {
        ScriptedEngine engine;
        ScopedMainEngine scope(engine);
        engine.SetDelay(300);
        engine.Answer(entry.answer);
        wxWindow* progressParent = nullptr;
        engine.SetProgressHook(
            [&](int)
            {
                if (const wxMyProgressDialog* dialog = OpenProgressDialog())
                    progressParent = dialog->GetParent();
                return wxString();
            });
        wxWindow* boxParent = nullptr;
        wxString command = "<WWW_POBIERZ/>";
        std::unique_ptr<wxXmlNode> answer;
        wxString text;
        wxTEST_DIALOG(engine.Execute(command, answer, text, true, true), ExpectAnswered<wxMessageDialog>(
                                                                             [&](wxMessageDialog& box)
                                                                             {
                                                                                 boxParent = box.GetParent();
                                                                                 return wxID_OK;
                                                                             }));
        EXPECT_EQ(progressParent, web) << entry.kind;
        EXPECT_EQ(boxParent, web) << entry.kind;
    }
    wxTheApp->SetTopWindow(previousTop);
    web->Destroy();
    main->Destroy();
    wxYield();
}
