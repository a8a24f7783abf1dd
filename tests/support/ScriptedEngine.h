// Test stand-in for the data engine: a DllCom whose engine calls answer from
// a script, recording what was sent.
#pragma once
#include "core/DllCom.h"
#include <deque>
#include <functional>
#include <mutex>
#include <vector>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace szk::test
{
// Answer envelopes.
wxString OkAnswer(const wxString& rest = wxString());
wxString OkData(const wxString& inner);
wxString ErrAnswer(const wxString& desc);

class ScriptedEngine : public DllCom
{
public:
    using Responder = std::function<wxString(const wxString& command)>;

    // Next answer; the command sent must contain commandPart (empty: any).
    ScriptedEngine& Expect(const wxString& commandPart, const wxString& answer);
    ScriptedEngine& Answer(const wxString& answer) { return Expect(wxString(), answer); }
    // Answers every command not covered by the queue.
    void SetResponder(Responder responder);
    // Each engine call waits this long before it answers.
    void SetDelay(int milliseconds);
    // Texts of the successive progress calls (the last one repeats).
    void SetProgressTexts(std::vector<wxString> texts);
    // Called on each progress call with its number (from 1); its text wins when set.
    void SetProgressHook(std::function<wxString(int call)> hook);

    // Request texts as the engine received them, without the write key
    // (KLUCZ_ZAPISU), which goes to WriteKeys.
    std::vector<wxString> Requests() const;
    // The write key of each request; empty for a request without one.
    std::vector<wxString> WriteKeys() const;
    // The same without the marker and the declaration.
    std::vector<wxString> Commands() const;
    // Stop text passed by each progress call.
    std::vector<wxString> StopTexts() const;
    bool ScriptDone() const;

    wxString CallCommand(const wxString& sentRequest) override;
    wxString CallProgress() override;

private:
    struct Step
    {
        wxString commandPart;
        wxString answer;
    };
    mutable std::mutex mutex;
    std::deque<Step> script;
    Responder responder;
    int delay = 0;
    std::vector<wxString> requests;
    std::vector<wxString> writeKeys;
    std::vector<wxString> progressTexts;
    std::function<wxString(int)> progressHook;
    std::vector<wxString> stopTexts;
};

// Puts an adapter in place of MainEngineAdapter for one scope.
class ScopedMainEngine
{
public:
    explicit ScopedMainEngine(DllCom& engine);
    ~ScopedMainEngine();
    ScopedMainEngine(const ScopedMainEngine&) = delete;
    ScopedMainEngine& operator=(const ScopedMainEngine&) = delete;

private:
    DllCom* previous;
    bool writesAllowed;
    long waitSeconds;
};

// A message box with exactly this text (and title, when given).
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    explicit ExpectBox(const wxString& message, const wxString& title = wxString(), int result = wxID_OK)
        : message(message), title(title), result(result)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* box) const override;

private:
    wxString message;
    wxString title;
    int result;
};

// Answers every modal dialog of one scope with OK and counts them.
class AcceptAllDialogs : public wxModalDialogHook
{
public:
    AcceptAllDialogs() { Register(); }
    ~AcceptAllDialogs() override { Unregister(); }
    int count = 0;
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// Collects the toolkit's log messages of one scope instead of showing them.
class LogCapture : public wxLog
{
public:
    LogCapture();
    ~LogCapture() override;
    const std::vector<wxString>& Messages() const { return messages; }
    bool Contains(const wxString& part) const;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override;

private:
    std::vector<wxString> messages;
    wxLog* previous;
};
} // namespace szk::test
