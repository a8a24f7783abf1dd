/*
 * Answers engine calls from prepared texts, so that code above DllCom runs without an engine.
 * CallCommand records the request, then uses the next script step, else the responder, else adds a
 * test failure. ScopedMainEngine makes such an adapter the program's main one for a scope.
 * ExpectBox, AcceptAllDialogs and LogCapture deal with the boxes, dialogs and log messages that
 * the tested code brings up meanwhile.
 */
#include "tests/support/ScriptedEngine.h"
#include "core/Reconnect.h"
#include <gtest/gtest.h>
#include <wx/utils.h>

namespace szk::test
{
wxString OkAnswer(const wxString& rest)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>OK</STATUS></HEADER>" +
           rest + "</RESULT>";
}

wxString OkData(const wxString& inner)
{
    return OkAnswer("<DATA>" + inner + "</DATA>");
}

// The description goes into the XML as given, so a caller must escape characters such as an
// ampersand.
wxString ErrAnswer(const wxString& desc)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\"?><RESULT><HEADER><STATUS>ERR</STATUS><DESC>" +
           desc + "</DESC></HEADER></RESULT>";
}

ScriptedEngine& ScriptedEngine::Expect(const wxString& commandPart, const wxString& answer)
{
    // Steps are used in the order they were added; returning the object lets calls be chained.
    std::lock_guard<std::mutex> lock(mutex);
    script.push_back({commandPart, answer});
    return *this;
}

void ScriptedEngine::SetResponder(Responder r)
{
    std::lock_guard<std::mutex> lock(mutex);
    responder = std::move(r);
}

void ScriptedEngine::SetDelay(int milliseconds)
{
    std::lock_guard<std::mutex> lock(mutex);
    delay = milliseconds;
}

void ScriptedEngine::SetProgressTexts(std::vector<wxString> texts)
{
    progressTexts = std::move(texts);
}

void ScriptedEngine::SetProgressHook(std::function<wxString(int)> hook)
{
    progressHook = std::move(hook);
}

std::vector<wxString> ScriptedEngine::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

std::vector<wxString> ScriptedEngine::WriteKeys() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return writeKeys;
}

std::vector<wxString> ScriptedEngine::Commands() const
{
    std::vector<wxString> out;
    // Requests() returns a copy made under the lock, so the cutting below neither holds the lock
    // nor changes the record.
    for (wxString r : Requests())
    {
        // The marker is 7 characters long and is cut first, because the declaration is recognised
        // only at the start of the text.
        if (r.StartsWith("<@_CMD>"))
            r.erase(0, 7);
        if (r.StartsWith("<?xml"))
            r.erase(0, r.find("?>") + 2);
        out.push_back(r);
    }
    return out;
}

std::vector<wxString> ScriptedEngine::StopTexts() const
{
    return stopTexts;
}

bool ScriptedEngine::ScriptDone() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return script.empty();
}

// May run on a worker thread: everything shared is under the lock.
wxString ScriptedEngine::CallCommand(const wxString& sentRequest)
{
    // The write key is kept apart: the script sees the command as it was made.
    wxString request = sentRequest;
    wxString key;
    // For X KLUCZ_ZAPISU="k1" B="2" the mark is 15 characters long and found at 1, and the closing
    // quote is at 18. The key is then the 2 characters from 16, k1, and erasing 18 characters from
    // 1 leaves X B="2".
    const wxString mark = " KLUCZ_ZAPISU=\"";
    const size_t at = request.find(mark);
    if (at != wxString::npos)
    {
        const size_t end = request.find('"', at + mark.length());
        key = request.substr(at + mark.length(), end - at - mark.length());
        request.erase(at, end + 1 - at);
    }
    wxString answer;
    bool found = false;
    int wait = 0;
    Responder respond;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Built from the raw characters, so the record shares no buffer with a string of the
        // calling thread.
        requests.push_back(wxString(request.wc_str()));
        // Added even when empty, so that WriteKeys and Requests match index by index.
        writeKeys.push_back(key);
        wait = delay;
        if (!script.empty())
        {
            Step step = script.front();
            script.pop_front();
            // A mismatch fails the test, but the step is used up and its answer still returned.
            EXPECT_TRUE(step.commandPart.empty() || request.Contains(step.commandPart))
                << "expected a command with " << step.commandPart << " got " << request;
            answer = wxString(step.answer.wc_str());
            found = true;
        }
        else
            respond = responder;
    }
    // The lock is released by now: a slow answer does not block other threads, and the responder
    // may itself call Expect or Requests.
    if (wait > 0)
        wxMilliSleep(wait);
    if (found)
        return answer;
    if (respond)
        return respond(request);
    ADD_FAILURE() << "unexpected engine command " << request;
    return wxString();
}

wxString ScriptedEngine::CallProgress()
{
    stopTexts.push_back(EngineStopText);
    // The stop text was just added, so the first call is number 1.
    const int call = int(stopTexts.size());
    wxString text;
    // With two texts, calls 1, 2 and 3 take indexes 0, 1 and 1.
    if (!progressTexts.empty())
        text = progressTexts[std::min<size_t>(call - 1, progressTexts.size() - 1)];
    if (progressHook)
    {
        // An empty text from the hook keeps the one chosen above.
        wxString hooked = progressHook(call);
        if (!hooked.empty())
            text = hooked;
    }
    return text;
}

// ReconnectWaitSeconds is saved though not changed here, so a test may set it freely within the
// scope. The message and stop text are cleared and not restored.
ScopedMainEngine::ScopedMainEngine(DllCom& engine)
    : previous(MainEngineAdapter), writesAllowed(WritesAllowed), waitSeconds(ReconnectWaitSeconds)
{
    MainEngineAdapter = &engine;
    WritesAllowed = true;
    LastEngineMessage.clear();
    EngineStopText.clear();
}

ScopedMainEngine::~ScopedMainEngine()
{
    MainEngineAdapter = previous;
    WritesAllowed = writesAllowed;
    ReconnectWaitSeconds = waitSeconds;
    EngineBusy = false;
}

int ExpectBox::OnInvoked(wxMessageDialog* box) const
{
    // A wrong text fails the test without stopping it; the box still gets its result, so the
    // tested code runs on.
    EXPECT_EQ(box->GetMessage().utf8_string(), message.utf8_string());
    if (!title.empty())
    {
        EXPECT_EQ(box->GetTitle().utf8_string(), title.utf8_string());
    }
    return result;
}

// Returning an id other than wxID_NONE makes wxWidgets take it as the dialog's result without
// showing the dialog. Message boxes are recorded by their message, other dialogs by their title.
int AcceptAllDialogs::Enter(wxDialog* dialog)
{
    ++count;
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        messages.push_back(box->GetMessage());
    else
        messages.push_back(dialog->GetTitle());
    return wxID_OK;
}

// SetActiveTarget returns the target it replaces, which the destructor puts back; messages is
// declared before previous, so it exists once logging can reach this object.
LogCapture::LogCapture() : previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(previous);
}

bool LogCapture::Contains(const wxString& part) const
{
    for (const wxString& m : messages)
        if (m.Contains(part))
            return true;
    return false;
}

void LogCapture::DoLogTextAtLevel(wxLogLevel, const wxString& msg)
{
    messages.push_back(msg);
}
} // namespace szk::test
