// Adapter around the data-engine library: sends one command text, checks the
// answer envelope, shows engine messages and hands back the answer's data.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TLightRecord;
class TLightTableRows;

class DllCom
{
public:
    DllCom();
    virtual ~DllCom();
    DllCom(const DllCom&) = delete;
    DllCom& operator=(const DllCom&) = delete;

    // Progress text of the running command; passes EngineStopText.
    virtual wxString CallProgress();
    // One request text to the engine library, the whole answer back. Called
    // on the user-interface thread, the library call runs on the worker
    // thread meanwhile, as a watched wait (below).
    virtual wxString CallCommand(const wxString& request);
    // The worker thread, once it has run the jobs queued before, gives back
    // the memory its heap holds free (it keeps it while it waits); nothing
    // when it has not started.
    void ReturnWorkerFreedMemory();

    // A wait of the user-interface thread for the engine handles no events
    // at first, as a call on this thread would; when the engine has not
    // answered within kQuietWait, or reports progress after
    // kQuietWithProgress, it shows the progress window with "Anuluj" until
    // the answer comes (a frozen server is given up on by the stop).
    static constexpr std::chrono::milliseconds kQuietWait{3000};
    static constexpr std::chrono::milliseconds kQuietWithProgress{300};
    // Whether the running command tells its progress (asked with no stop):
    // its wait shows the progress window.
    bool TellsProgress();
    // Off: the library is called on the calling thread.
    void SetWaitsWatched(bool watched) { waitsWatched = watched; }
    // While set, a watched wait shows no window of its own: pass runs on
    // this thread between its looks (for a caller whose own window shows
    // the wait).
    void SetWatchedPass(std::function<void()> pass) { watchedPass = std::move(pass); }
    // False when the library behind this adapter is not there (no call is made).
    virtual bool IsAvailable() const { return true; }

    // Whether the busy cursor shows while a command runs (not for the quiet
    // refreshes of the timer, which would make it flicker).
    void SetBusyCursorShown(bool shown) { busyCursorShown = shown; }

    // Runs one command. The command text is extended in place: afterwards it
    // holds what was sent followed by the raw answer (of a long answer its
    // beginning only). The answer node is replaced only by an answer that
    // carries DATA or SDATA (handed over, not copied); text receives the text
    // payload.
    bool Execute(wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                 bool showMessages = true, bool background = false);
    // Sends a read command to the engine on another thread at once, while
    // this thread goes on; the next Execute of the same command text takes
    // its answer as if it had called then (any other Execute drops it, after
    // waiting for it). One sent as background is sent as a background
    // Execute sends it (it can be stopped); a background Execute of it waits
    // for it as for its own, with its progress shown.
    void FetchAhead(const wxString& command, bool background = false);
    // Waits up to within for the answer of the command sent ahead; true once
    // it has come (false when none was sent).
    bool AheadAnswered(std::chrono::milliseconds within) const;
    // Whether command is the one sent ahead, its answer not taken yet.
    bool IsAhead(const wxString& command) const { return aheadAnswer.valid() && aheadCommand == command; }
    // Whether a command was sent ahead and its answer not taken yet.
    bool HasAhead() const { return aheadAnswer.valid(); }
    // Whether a command sent ahead is still running.
    bool IsAheadRunning() const
    {
        return aheadAnswer.valid() && !AheadAnswered(std::chrono::milliseconds(0));
    }
    // Stops command when it is the one sent ahead as background and still
    // runs; its answer (refused) is dropped by the next command.
    void StopAhead(const wxString& command);
    // A ready XML fragment treated as the DATA of an OK answer; no engine call.
    bool ExecuteText(const wxString& ready, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                     bool showMessages = true);

    const wxString& GetLastCommand() const { return lastCommand; }
    // 1: rows in the answer node, 2: rows as text inside STRD.
    int GetAnswerKind() const { return answerKind; }
    const wxString& GetRawAnswer() const { return rawAnswer; }
    const wxString& GetDeclaration() const { return declaration; }
    // DESC of the latest answer's header (an error or a message); empty
    // without one.
    const wxString& GetDescription() const { return description; }

    // The next Execute sends a write: its root element carries a new write key
    // (KLUCZ_ZAPISU), and when its connection was lost and re-attached it is
    // sent once more under the same key, which the engine answers from the
    // key when the first one was committed.
    void MarkNextWrite() { nextIsWrite = true; }
    // The key of the latest write sent; empty before any.
    const wxString& GetLastWriteKey() const { return lastWriteKey; }

    // The next Execute leaves the payload of a table answer (DATA holding a
    // TABLE, or PAR, DESC and TABLE) in the raw answer rather than copying it
    // into text: the caller takes it with TakeDeferredText and copies it only
    // when asked for. The command then comes back without the answer after it.
    void DeferNextTableText() { deferNextTableText = true; }
    // After such an Execute: true when the payload was left there; raw then
    // receives the raw answer (moved) and from, length where the payload is.
    bool TakeDeferredText(wxString& raw, size_t& from, size_t& length);
    // The next Execute leaves a payload holding a result page (STRONA) out
    // of the answer's tree too: its DATA comes back empty and the caller
    // reads the payload it takes with TakeDeferredText.
    void DeferNextPageText() { deferNextPageText = true; }
    // The same for a payload holding a record (REKORD).
    void DeferNextRecordText() { deferNextRecordText = true; }
    // The next Execute keeps the rows of a table answer as text
    // (TLightTableRows): its TABLE holds childless rows until built.
    void LeaveNextTableRows() { leaveNextTableRows = true; }
    // After such an Execute: the rows kept, or null when it built them.
    std::shared_ptr<TLightTableRows> TakeLeftRows() { return std::move(leftRows); }
    // The next Execute keeps a record answer (DATA holding one element of
    // leaf fields) as text (TLightRecord): its DATA stays childless.
    void LeaveNextRecordAsText() { leaveNextRecord = true; }
    // After such an Execute: the record kept, or null when it was parsed.
    std::unique_ptr<TLightRecord> TakeLeftRecord();
    // Whether the latest Execute replaced the caller's answer node.
    bool AnswerHandedOver() const { return dataHandedOver; }
    // Characters of the raw answer kept after the sent text.
    static constexpr size_t kSentAnswerKept = 65536;

    // Wait for a lost connection to come back (may end the process); true
    // when this client is attached again.
    bool Reconnect();

    // Called by the worker thread of a background command.
    void HandOverWorkerResult(wxString&& answer);

protected:
    // The engine library's command call itself, on the calling thread: the
    // answer stays in the library's buffer of this thread until its next
    // call; null without a library.
    virtual const char* CallLibrary(const char* request);
    // Runs the engine call on a worker thread while the caller's thread shows
    // progress; leaves the answer in rawAnswer. False when no thread started.
    // sentAhead: the command is the one FetchAhead sent as background.
    bool RunInBackground(wxString& command, bool sentAhead);
    // Shows the progress and keeps the windows painting until finished,
    // waiting by wait (at most the time it is given) between looks; take
    // then takes the answer.
    bool AwaitInBackground(const std::function<bool()>& finished,
                           const std::function<void(std::chrono::milliseconds)>& wait,
                           const std::function<void()>& take);
    // A background command's request as sent (its stop text cleared).
    wxString BackgroundRequest(const wxString& request);
    bool IsWorkerFinished();

private:
    // The library call on the worker thread, waited for as a watched wait.
    wxString CallWatched(const char* request);
    // Waits while answeredWithin(time) tells the answer has not come,
    // quietly first, then with the progress window.
    void AwaitWatched(const std::function<bool(std::chrono::milliseconds)>& answeredWithin);
    // A job for the worker thread (started when there is none yet); false
    // when no thread could be made.
    bool QueueJob(std::function<void()> job);

    // The raw answer's payload cut into text and the rest parsed (null when
    // empty or unreadable).
    std::unique_ptr<wxXmlNode> ParseAnswer(wxString& text);
    // The parsed answer's envelope checked and its data handed over.
    bool ProcessAnswer(std::unique_ptr<wxXmlNode> root, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                       bool showMessages, bool logWhole);
    void CutPayload(wxString& text);
    // The raw answer's beginning after the sent command.
    void AppendSentAnswer(wxString& command) const;

    wxString lastCommand;
    wxString declaration;
    wxString rawAnswer;
    wxString description;
    int answerKind = 1;
    bool nextIsWrite = false;
    bool deferNextTableText = false;
    bool deferNextPageText = false;
    bool deferNextRecordText = false;
    bool leaveNextTableRows = false;
    bool leavingRows = false;
    std::shared_ptr<TLightTableRows> leftRows;
    bool leaveNextRecord = false;
    bool leavingRecord = false;
    std::unique_ptr<TLightRecord> leftRecord;
    // The last table answer's envelope text and, when it came twice in a
    // row, its parse kept unchanged.
    wxString keptHeadText;
    std::unique_ptr<wxXmlNode> keptHead;
    // Whether this Execute defers the table payload, and where it lies.
    bool deferringText = false;
    bool deferringPage = false;
    bool deferringRecord = false;
    bool pageDeferred = false; // the deferred payload is not in the tree
    size_t deferredFrom = 0;
    size_t deferredLength = 0;
    bool textDeferred = false;
    bool dataHandedOver = false;
    bool busyCursorShown = true;
    bool reattached = false;
    wxString lastWriteKey;

    // Runs the commands sent ahead, one after another, until the adapter goes.
    void RunAheadCommands();

    // The command sent ahead (without the declaration) and its answer to come
    // (held apart: a string is copied, not moved, out of a future).
    wxString aheadCommand;
    std::future<std::shared_ptr<wxString>> aheadAnswer;
    bool aheadInBackground = false;
    // One thread sends them all: what the engine keeps for a thread stays
    // warm from one to the next.
    std::thread aheadThread;
    std::mutex aheadMutex;
    std::condition_variable aheadWake;
    std::deque<std::function<void()>> aheadJobs;
    std::atomic<unsigned> jobsQueued{0};
    bool aheadStop = false;
    bool waitsWatched = true;
    std::function<void()> watchedPass;
    // This thread waits for a call on the worker (user-interface thread only).
    bool workerWaited = false;
    std::mutex watchedMutex;
    std::condition_variable watchedDone;
    std::string watchedBytes;
    bool watchedFinished = false;
    std::atomic<bool> watchedReady{false};

    std::mutex workerMutex;
    std::condition_variable workerDone;
    wxString workerResult;
    bool workerFinished = false;
};

// Process-wide adapters; pointers so that tests can put their own in place.
extern DllCom* MainEngineAdapter;
extern DllCom* PingEngineAdapter;
extern DllCom* SecondEngineAdapter;

// DESC text of the latest answer (error or information).
extern wxString LastEngineMessage;
// Passed to every progress call; "STOP" after the user cancelled.
extern wxString EngineStopText;
// True while any adapter waits for the engine.
extern bool EngineBusy;
// Milliseconds since the last command on the main adapter.
extern long IdleCounter;
// Database writes allowed.
extern bool WritesAllowed;

// A new write key: 128 random bits as 32 hexadecimal digits.
wxString NewWriteKey();
// The command with KLUCZ_ZAPISU="key" added to its root element.
wxString WithWriteKey(const wxString& command, const wxString& key);

// Engine texts through the message catalogue (translated when known).
wxString EngineMessageText(const wxString& text);
// Last command text of the main adapter, secrets hidden.
wxString GetLastEngineCommand();
// The command with the values of password attributes (names holding "PASS"
// or "HASLO") replaced by "***", for showing and logging.
wxString HideCommandSecrets(const wxString& command);
} // namespace szk
