#include "core/DllCom.h"
#include "core/ActiveProgramWindow.h"
#include "core/BusyCursorUntilLoop.h"
#include "core/DllComOpc.h"
#include "core/EngineLibrary.h"
#include "core/ProgramAllocator.h"
#include "core/ProgressIndicator.h"
#include "core/Reconnect.h"
#include "core/TLightRecord.h"
#include "core/TLightTableRows.h"
#include "core/XmlTextHelpers.h"
#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <wx/utils.h>
#include <wx/window.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Whether a top-level window is on the screen: a busy cursor over none shows
// nowhere, and setting it walks every window of every top-level window.
bool AnyWindowShown()
{
    for (const wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            return true;
    return false;
}

// A pause of a busy wait (the core's hint where it has one).
void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// How long either thread looks for the other's hand-over before it sleeps:
// a sleeping thread takes tens to hundreds of microseconds to wake, more
// than most commands take.
constexpr std::chrono::microseconds kHandOverSpin(250);
// The window's thread, which handles no events during the first wait, looks
// for the answer longer: its wake would cost a quick list a tenth.
constexpr std::chrono::milliseconds kAnswerSpin(2);
// The worker looks for the next command longer while the handler that sent
// the last one runs (a window built between its reads), and sleeps once the
// event loop is back.
constexpr std::chrono::milliseconds kHandlerSpin(20);
std::atomic<bool> handlerRuns{false};
bool handlerEndPosted = false; // user-interface thread only

// Called for each command of the window's thread sent to a worker.
void MarkHandlerRuns()
{
    handlerRuns.store(true, std::memory_order_relaxed);
    if (handlerEndPosted || !wxTheApp)
        return;
    handlerEndPosted = true;
    wxTheApp->CallAfter(
        []
        {
            handlerEndPosted = false;
            handlerRuns.store(false, std::memory_order_relaxed);
        });
}

// The most of the copy of a watched answer kept for the next one.
constexpr size_t kWatchedBytesKept = 1 << 20;

// Marks a wait for the worker for its scope (waits nest in event handlers).
class WorkerWaited
{
public:
    explicit WorkerWaited(bool& flag) : flag(flag), before(flag) { flag = true; }
    ~WorkerWaited() { flag = before; }
    WorkerWaited(const WorkerWaited&) = delete;
    WorkerWaited& operator=(const WorkerWaited&) = delete;

private:
    bool& flag;
    const bool before;
};

DllCom DllComMainInstance;
DllCom DllComPingInstance;
DllComOpc DllComSecondInstance;

// Answers are read without whitespace-only text between elements.
bool IsBlank(const wxXmlNode* node)
{
    return node->GetType() == wxXML_TEXT_NODE && node->GetContent().Strip(wxString::both).empty();
}

wxXmlNode* SkipBlank(wxXmlNode* node)
{
    while (node && IsBlank(node))
        node = node->GetNext();
    return node;
}

wxXmlNode* FirstChild(const wxXmlNode* node)
{
    return SkipBlank(node->GetChildren());
}

wxXmlNode* DllComNext(const wxXmlNode* node)
{
    return SkipBlank(node->GetNext());
}

// Names compared as wide texts: no conversion per test.
bool IsElement(const wxXmlNode* node, const wchar_t* name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

wxString NodeText(const wxXmlNode* element)
{
    const wxXmlNode* child = element->GetChildren();
    return child ? child->GetContent() : wxString();
}

// The root element's name (past a declaration, comments and blanks) and
// where it ends; empty when there is none.
wxString RootName(const wxString& command, size_t& end)
{
    size_t at = 0;
    for (;;)
    {
        at = command.find('<', at);
        if (at == wxString::npos || at + 1 >= command.length())
            return wxString();
        const wxUniChar next = command[at + 1];
        if (next != '?' && next != '!')
            break;
        ++at;
    }
    end = at + 1;
    while (end < command.length() && !wxIsspace(command[end]) && command[end] != '/' && command[end] != '>')
        ++end;
    return command.substr(at + 1, end - at - 1);
}

// Connection and session commands write no data of the school: the engine
// keeps no key for them, so none is sent.
bool IsConnectionCommand(const wxString& command)
{
    static const char* const names[] = {"BAZA_OTWORZ", "BAZA_UTWORZ", "BAZA_ZAMKNIJ", "SESJA_LOGIN",
                                        "SERWER"};
    size_t end = 0;
    const wxString name = RootName(command, end).Upper();
    for (const char* known : names)
    {
        if (name == known)
            return true;
    }
    return false;
}

// The one element of that name in the tree, depth first; null when none.
wxXmlNode* FindElement(wxXmlNode* node, const wchar_t* name)
{
    for (; node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (node->GetName() == name)
            return node;
        if (wxXmlNode* found = FindElement(node->GetChildren(), name))
            return found;
    }
    return nullptr;
}

// Where the text of the first open tag's element lies, up to the last
// closing tag: [from, to); false when either is missing.
bool InnerText(const wxString& raw, std::wstring_view open, std::wstring_view close, size_t& from, size_t& to)
{
    const std::wstring_view view(raw.wx_str(), raw.length());
    // Most tags before it differ in their second character: that is tested
    // before the rest is compared.
    size_t at = 0;
    for (;; ++at)
    {
        at = view.find(open[0], at);
        if (at == std::wstring_view::npos || view.length() - at < open.size())
            return false;
        if (view[at + 1] == open[1] && view.substr(at, open.size()) == open)
            break;
    }
    from = at + open.size();
    to = view.rfind(close);
    return to != std::wstring_view::npos && to >= from;
}

// The answer without [from, to): the envelope around a payload read apart.
wxString Without(const wxString& raw, size_t from, size_t to)
{
    wxString rest(raw, 0, from);
    rest.append(raw, to, wxString::npos);
    return rest;
}

// A table answer parsed with its rows read straight into its TABLE element
// and only the rest (envelope, PAR, DESC) through the general parser. Null
// when the answer holds no such table or rows of an unusual form: the whole
// answer is then parsed as before.
// A copy of the node and all under it, as the toolkit's copy makes it, each
// list built from its end (the toolkit's looks for the end at every child
// and attribute it adds).
wxXmlNode* CopyTree(const wxXmlNode& node)
{
    wxXmlAttribute* attributes = nullptr;
    wxXmlAttribute* lastAttribute = nullptr;
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
    {
        auto* copy = new wxXmlAttribute(a->GetName(), a->GetValue());
        if (lastAttribute)
            lastAttribute->SetNext(copy);
        else
            attributes = copy;
        lastAttribute = copy;
    }
    auto* out = new wxXmlNode(nullptr, node.GetType(), node.GetName(), node.GetContent(), attributes, nullptr,
                              node.GetLineNumber());
    out->SetNoConversion(node.GetNoConversion());
    wxXmlNode* last = nullptr;
    for (const wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
    {
        LinkXmlChild(out, last, CopyTree(*child));
    }
    return out;
}

// A table's envelope (with its PAR and DESC) mostly comes again as the
// same text: the second time its parse is kept, untouched, and a copy of it
// given for each answer of that text after.
std::unique_ptr<wxXmlNode> ParseTableHead(const wxString& head, wxString& keptText,
                                          std::unique_ptr<wxXmlNode>& kept)
{
    const bool same = head == keptText;
    if (same && kept)
        return std::unique_ptr<wxXmlNode>(CopyTree(*kept));
    std::unique_ptr<wxXmlNode> root = ParseXmlText(head);
    if (same && root)
        kept.reset(CopyTree(*root));
    else
    {
        keptText = head;
        kept.reset();
    }
    return root;
}

std::unique_ptr<wxXmlNode> ParseTableAnswer(const wxString& raw, std::shared_ptr<TLightTableRows>* left,
                                            wxString& keptHeadText, std::unique_ptr<wxXmlNode>& keptHead)
{
    size_t from = 0, to = 0;
    if (!InnerText(raw, L"<TABLE>", L"</TABLE>", from, to))
        return nullptr;
    const wxString head = Without(raw, from, to);
    if (head.find(L"<TABLE", from - 6) != wxString::npos)
        return nullptr;
    std::unique_ptr<wxXmlNode> root = ParseTableHead(head, keptHeadText, keptHead);
    wxXmlNode* table = root ? FindElement(root.get(), L"TABLE") : nullptr;
    if (!table || table->GetChildren())
        return nullptr;
    if (left)
    {
        auto rows = std::make_shared<TLightTableRows>();
        if (!rows->Read(raw, from, to, table))
            return nullptr;
        *left = std::move(rows);
        return root;
    }
    if (!AppendTableRows(raw, from, to, table))
        return nullptr;
    return root;
}

// A record answer parsed without its record, which is kept as text and
// read in place; null when the payload is not of that form.
std::unique_ptr<wxXmlNode> ParseRecordAnswer(const wxString& raw, std::unique_ptr<TLightRecord>& left)
{
    size_t from = 0, to = 0;
    if (!InnerText(raw, L"<DATA>", L"</DATA>", from, to) || to == from)
        return nullptr;
    auto record = std::make_unique<TLightRecord>();
    if (!record->Read(raw, from, to))
        return nullptr;
    std::unique_ptr<wxXmlNode> root = ParseXmlText(Without(raw, from, to));
    wxXmlNode* data = root ? FindElement(root.get(), L"DATA") : nullptr;
    if (!data || data->GetChildren())
        return nullptr;
    record->SetData(data);
    left = std::move(record);
    return root;
}

// The window the command being run came from: its message boxes come up
// over it. Main thread only.
wxWindowRef CommandWindow;

// Takes the active window as the command's for the length of a command; a
// command sent while another one waits keeps the outer one's.
class CommandWindowScope
{
public:
    CommandWindowScope() : outer(CommandWindow), mainThread(wxThread::IsMain())
    {
        if (!mainThread)
            return;
        if (wxWindow* active = ActiveProgramWindow())
            CommandWindow = active;
    }
    ~CommandWindowScope()
    {
        if (mainThread)
            CommandWindow = outer.get();
    }
    CommandWindowScope(const CommandWindowScope&) = delete;
    CommandWindowScope& operator=(const CommandWindowScope&) = delete;

private:
    wxWindowRef outer;
    bool mainThread;
};

wxWindow* MessageParent()
{
    return wxThread::IsMain() ? CommandWindow.get() : nullptr;
}

void DllComError(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_ERROR, MessageParent());
}

// Engine-message catalogue: known texts and prefixes shown translated.
struct DllComMessageEntry
{
    bool prefix;
    const wchar_t* text;
};

const DllComMessageEntry DllComMessageCatalogue[] = {
    {false, L"Brak nazwy pliku wyjściowego"},
    {false, L"Brak programu: gbak.exe"},
    {false, L"Brak nazwy pliku wejściowego"},
    {false, L"Dane wersji zostały zapisane"},
    {false, L"Dane operatora zostały usunięte"},
    {false, L"Dane operatora zostały zmienione"},
    {false, L"Dane zostały zapisane"},
    {false, L"Dane konta mail zostały zmienione"},
    {false, L"Dane konta mail zostały usunięte"},
    {false, L"Hasło operatora zostało zmienione"},
    {false, L"Koniec wykonywania kopii"},
    {false, L"Konto mail zostało dodane"},
    {false, L"Lista praw została zarejestrowana"},
    {false, L"Lista praw została zmieniona"},
    {false, L"Lista praw została usunięta"},
    {false, L"Lista została zarejestrowana"},
    {false, L"Lista została zmieniona"},
    {false, L"Lista została usunięta"},
    {true, L"Nie udało się wysłać testowej wiadomości:"},
    {true, L"Przetworzanie zadania: "},
    {false, L"Start wykonywania kopii"},
    {false, L"Start odtwarzania bazy z kopii"},
    {false, L"Status operatora został zmieniony"},
    {false, L"Testowa wiadomość wysłana poprawnie"},
    {false, L"Ustawienia wydruku zostały zarejestrowane"},
    {false, L"Ustawienia wydruku zostały usunięte"},
    {false, L"Ustawienia zostały zapisane"},
    {false, L"Wykonywanie kopii bazy danych"},
    {false, L"Wzorzec został zapisany"},
    {false, L"Wzorzec został zmieniony"},
    {false, L"Wzorzec został usunięty"},
    {false, L"Założony został nowy operator: "},
    {true, L"Zapis danych do pliku, wiersz:"},
};
} // namespace SZK_LOCAL
} // namespace

DllCom* MainEngineAdapter = &SZK_LOCAL::DllComMainInstance;
DllCom* PingEngineAdapter = &SZK_LOCAL::DllComPingInstance;
DllCom* SecondEngineAdapter = &SZK_LOCAL::DllComSecondInstance;

wxString LastEngineMessage;
wxString EngineStopText;
bool EngineBusy = false;
long IdleCounter = 0;
bool WritesAllowed = true;

DllCom::DllCom() : declaration(wxString::Format("<?xml version=\"1.0\" encoding=\"%s\"?>", "windows-1250")) {}

DllCom::~DllCom()
{
    // A command sent ahead is not left running on its own.
    if (!aheadThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(aheadMutex);
        aheadStop = true;
    }
    aheadWake.notify_one();
    aheadThread.join();
}

wxString DllCom::CallProgress()
{
    const EngineEntryPoints& entries = MainEngineEntryPoints();
    if (!entries.progress)
        return wxString();
    return FromEngineBytes(entries.progress(ToEngineBytes(EngineStopText).data()));
}

wxString DllCom::CallCommand(const wxString& request)
{
    const wxCharBuffer bytes = ToEngineBytes(request);
    // A call made while another one is on the worker (from an event handled
    // during its wait) waits on this thread, behind it.
    if (!wxThread::IsMain() || !waitsWatched || workerWaited || aheadAnswer.valid())
        return FromEngineBytes(CallLibrary(bytes.data()));
    return CallWatched(bytes.data());
}

const char* DllCom::CallLibrary(const char* request)
{
    if (!IsEngineLibraryLoaded() && !LoadEngineLibrary())
        return nullptr;
    return MainEngineEntryPoints().command(request);
}

wxString DllCom::CallWatched(const char* request)
{
    {
        std::lock_guard<std::mutex> lock(watchedMutex);
        watchedFinished = false;
        watchedReady.store(false, std::memory_order_relaxed);
    }
    SZK_LOCAL::MarkHandlerRuns();
    // The request outlives the job: its answer is waited for to the end.
    const bool queued = QueueJob(
        [this, request]
        {
            const char* answer = nullptr;
            try
            {
                answer = CallLibrary(request);
            }
            catch (...)
            {
                answer = nullptr;
            }
            {
                // Copied out of the library's buffer, which a command sent
                // ahead meanwhile would fill anew; widened on the window's
                // thread, which reads it next.
                std::lock_guard<std::mutex> lock(watchedMutex);
                if (answer)
                    watchedBytes.assign(answer);
                else
                    watchedBytes.clear();
                watchedFinished = true;
                watchedReady.store(true, std::memory_order_release);
            }
            // The adapter outlives its thread (its end joins it).
            watchedDone.notify_all();
        });
    // One named result on every path, so the answer is never copied on
    // its way out (a string has no move constructor).
    wxString answer;
    if (!queued)
    {
        wxString direct = FromEngineBytes(CallLibrary(request));
        answer.swap(direct);
        return answer;
    }
    // Most answers come within the busy look, then waited for asleep.
    for (const auto until = std::chrono::steady_clock::now() + SZK_LOCAL::kAnswerSpin;
         !watchedReady.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until;)
        SZK_LOCAL::SpinPause();
    {
        const SZK_LOCAL::WorkerWaited waited(workerWaited);
        AwaitWatched(
            [this](std::chrono::milliseconds within)
            {
                std::unique_lock<std::mutex> lock(watchedMutex);
                return watchedDone.wait_for(lock, within, [this] { return watchedFinished; });
            });
    }
    std::lock_guard<std::mutex> lock(watchedMutex);
    wxString widened = FromEngineBytes(watchedBytes.c_str());
    answer.swap(widened);
    // The copy of a long answer is not kept for the next one.
    if (watchedBytes.capacity() > SZK_LOCAL::kWatchedBytesKept)
        std::string().swap(watchedBytes);
    return answer;
}

void DllCom::AwaitWatched(const std::function<bool(std::chrono::milliseconds)>& answeredWithin)
{
    constexpr std::chrono::milliseconds kPass(100);
    if (watchedPass)
    {
        while (!answeredWithin(kPass))
            watchedPass();
        return;
    }
    // Most answers come within the first look, which asks for no progress.
    if (answeredWithin(kQuietWithProgress))
        return;
    // A stop asked for an earlier command is not passed to this one.
    EngineStopText.clear();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < kQuietWait - kQuietWithProgress &&
           CallProgress().empty())
    {
        if (answeredWithin(kPass))
            return;
    }
    AwaitInBackground([&answeredWithin] { return answeredWithin(std::chrono::milliseconds(0)); },
                      [&answeredWithin, kPass](std::chrono::milliseconds most)
                      { answeredWithin(std::min(most, kPass)); },
                      [] {});
}

bool DllCom::TellsProgress()
{
    wxString stop;
    stop.swap(EngineStopText);
    const bool told = !CallProgress().empty();
    stop.swap(EngineStopText);
    return told;
}

void DllCom::ReturnWorkerFreedMemory()
{
    if (aheadThread.joinable())
        QueueJob([] { ReturnThreadFreedMemory(); });
}

bool DllCom::QueueJob(std::function<void()> job)
{
    try
    {
        if (!aheadThread.joinable())
            aheadThread = std::thread([this] { RunAheadCommands(); });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(aheadMutex);
        aheadJobs.push_back(std::move(job));
        jobsQueued.fetch_add(1, std::memory_order_release);
    }
    aheadWake.notify_one();
    return true;
}

bool DllCom::Execute(wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text, bool showMessages,
                     bool background)
{
    const SZK_LOCAL::CommandWindowScope from;
    // Commands of the re-attach itself carry no key.
    const bool write = nextIsWrite && !IsReconnecting() && !SZK_LOCAL::IsConnectionCommand(command);
    nextIsWrite = false;
    // The answer sent for ahead, when this is its command.
    std::optional<wxString> fetched;
    // Sent ahead as background: waited for below with its progress.
    bool takenOver = false;
    if (aheadAnswer.valid())
    {
        takenOver = !write && background && aheadInBackground && command == aheadCommand;
        // Another command's answer is dropped: it is not waited for to the end.
        if (command != aheadCommand)
            StopAhead(aheadCommand);
        if (!takenOver)
        {
            // Waited for as a command of this thread.
            if (wxThread::IsMain() && waitsWatched && !workerWaited)
                AwaitWatched([this](std::chrono::milliseconds within)
                             { return aheadAnswer.wait_for(within) == std::future_status::ready; });
            const std::shared_ptr<wxString> answered = aheadAnswer.get();
            if (!write && !background && command == aheadCommand)
                fetched.emplace().swap(*answered);
        }
        aheadCommand.clear();
        aheadInBackground = false;
    }
    deferringText = deferNextTableText;
    deferringPage = deferNextPageText;
    deferringRecord = deferNextRecordText;
    deferNextRecordText = false;
    deferNextPageText = false;
    leavingRows = leaveNextTableRows;
    leaveNextTableRows = false;
    leavingRecord = leaveNextRecord;
    leaveNextRecord = false;
    deferNextTableText = false;
    textDeferred = false;
    if (!IsAvailable())
        return false;
    if (write)
    {
        lastWriteKey = NewWriteKey();
        command = WithWriteKey(command, lastWriteKey);
    }
    // Kept only for the one resending of a write.
    const wxString sent = write ? command : wxString();
    for (bool resent = false;; resent = true)
    {
        std::unique_ptr<wxXmlNode> root;
        {
            // The busy cursor for the call and the parsing, and held on
            // until the program is back in its loop: the calls of one handler
            // share one change of it.
            std::optional<wxBusyCursor> busy;
            if (busyCursorShown && SZK_LOCAL::AnyWindowShown())
            {
                BusyCursorUntilLoop::Hold();
                busy.emplace();
            }
            answerKind = 1;
            lastCommand = command;
            LastEngineMessage.clear();
            description.clear();
            command.Prepend(declaration);
            if (background)
            {
                if (!RunInBackground(command, takenOver))
                    return false;
            }
            else
            {
                EngineBusy = true;
                // Swapped in: a string has no move assignment.
                wxString answered = fetched ? wxString() : CallCommand(command);
                if (fetched)
                    answered.swap(*fetched);
                fetched.reset();
                rawAnswer.swap(answered);
                EngineBusy = false;
            }
            // The rows of a text-row answer are cut out first: the kept
            // sent text holds the rest.
            root = ParseAnswer(text);
            // Error reports and logs need no more than the beginning of a
            // long answer; a deferred payload's caller takes the raw answer
            // and adds it itself.
            if (!textDeferred)
                AppendSentAnswer(command);
        }
        reattached = false;
        const bool ok = ProcessAnswer(std::move(root), answer, text, showMessages, false);
        // A payload not handed over with its element is copied as before.
        if (textDeferred && !dataHandedOver)
        {
            text.assign(rawAnswer, deferredFrom, deferredLength);
            textDeferred = false;
            AppendSentAnswer(command);
        }
        // A write whose connection was lost goes once more under its key.
        if (ok || !write || !reattached || resent)
            return ok;
        command = sent;
    }
}

void DllCom::FetchAhead(const wxString& command, bool background)
{
    // One at a time: an earlier one is stopped, waited for and dropped.
    if (aheadAnswer.valid())
    {
        if (command != aheadCommand)
            StopAhead(aheadCommand);
        if (wxThread::IsMain() && waitsWatched && !workerWaited)
            AwaitWatched([this](std::chrono::milliseconds within)
                         { return aheadAnswer.wait_for(within) == std::future_status::ready; });
        aheadAnswer.get();
    }
    aheadCommand.clear();
    aheadInBackground = false;
    if (!IsAvailable())
        return;
    // The thread gets its own copy of the text it sends.
    wxString sent = declaration + command;
    if (background)
        sent = BackgroundRequest(sent);
    const std::wstring request = sent.ToStdWstring();
    auto task = std::make_shared<std::packaged_task<std::shared_ptr<wxString>()>>(
        [this, request]
        {
            auto answer = std::make_shared<wxString>();
            try
            {
                wxString answered = CallCommand(wxString(request));
                answer->swap(answered);
            }
            catch (...)
            {
                answer->clear();
            }
            return answer;
        });
    std::future<std::shared_ptr<wxString>> answer = task->get_future();
    // Not sent without a thread: the command's own Execute sends it.
    if (!QueueJob([task] { (*task)(); }))
        return;
    aheadAnswer = std::move(answer);
    aheadCommand = command;
    aheadInBackground = background;
}

void DllCom::StopAhead(const wxString& command)
{
    if (!aheadInBackground || this != MainEngineAdapter || !IsAhead(command) ||
        AheadAnswered(std::chrono::milliseconds(0)))
        return;
    EngineStopText = "STOP";
    CallProgress();
    EngineStopText.clear();
}

bool DllCom::AheadAnswered(std::chrono::milliseconds within) const
{
    return aheadAnswer.valid() && aheadAnswer.wait_for(within) == std::future_status::ready;
}

wxString DllCom::BackgroundRequest(const wxString& request)
{
    // The main engine's background commands can be stopped.
    EngineStopText.clear();
    return this == MainEngineAdapter ? "<@_CMD>" + request : request;
}

void DllCom::RunAheadCommands()
{
    unsigned taken = 0;
    std::unique_lock<std::mutex> lock(aheadMutex);
    for (;;)
    {
        if (aheadJobs.empty() && !aheadStop)
        {
            // The window's thread sends its next command soon after an
            // answer: looked for busily a while before sleeping.
            lock.unlock();
            const auto start = std::chrono::steady_clock::now();
            for (auto now = start; jobsQueued.load(std::memory_order_acquire) == taken;
                 now = std::chrono::steady_clock::now())
            {
                if (now - start > SZK_LOCAL::kHandOverSpin &&
                    (now - start > SZK_LOCAL::kHandlerSpin ||
                     !SZK_LOCAL::handlerRuns.load(std::memory_order_relaxed)))
                    break;
                SZK_LOCAL::SpinPause();
            }
            lock.lock();
        }
        aheadWake.wait(lock, [this] { return aheadStop || !aheadJobs.empty(); });
        if (aheadStop)
            return;
        const std::function<void()> job = std::move(aheadJobs.front());
        aheadJobs.pop_front();
        ++taken;
        lock.unlock();
        job();
        lock.lock();
    }
}

void DllCom::AppendSentAnswer(wxString& command) const
{
    command.append(rawAnswer, 0, std::min(rawAnswer.length(), kSentAnswerKept));
}

bool DllCom::ExecuteText(const wxString& ready, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                         bool showMessages)
{
    const SZK_LOCAL::CommandWindowScope from;
    answerKind = 1;
    description.clear();
    deferringText = false;
    deferringPage = false;
    deferringRecord = false;
    leavingRows = false;
    leavingRecord = false;
    textDeferred = false;
    rawAnswer =
        declaration + "<RESULT><HEADER><STATUS>OK</STATUS></HEADER><DATA>" + ready + "</DATA></RESULT>";
    std::unique_ptr<wxXmlNode> root;
    {
        BusyCursorUntilLoop::Hold();
        wxBusyCursor busy;
        root = ParseAnswer(text);
    }
    return ProcessAnswer(std::move(root), answer, text, showMessages, true);
}

// The answer's payload element: where the envelope's header ends, or found
// anywhere in the answer as before when the header is unusual.
void DllCom::CutPayload(wxString& text)
{
    textDeferred = false;
    pageDeferred = false;
    const std::wstring_view raw(rawAnswer.wx_str(), rawAnswer.length());
    size_t head = raw.find(L"</HEADER>");
    if (head != std::wstring_view::npos)
    {
        head += 9;
        while (head < raw.length() && wxIsspace(raw[head]))
            ++head;
    }
    const auto startsAt = [&](const wchar_t* tag)
    { return head != std::wstring_view::npos && raw.substr(head).starts_with(tag); };
    size_t data = startsAt(L"<DATA>") ? head : wxString::npos;
    const bool sdata = startsAt(L"<SDATA>");
    if (data == wxString::npos && !sdata)
        data = rawAnswer.find("<DATA>");
    if (data != wxString::npos)
    {
        const size_t from = data + 6;
        // The payload's end tag is the envelope's last but one: looked for
        // from the end, not across the payload.
        size_t to = raw.rfind(L"</DATA>");
        if (to == std::wstring_view::npos || to < from)
            to = rawAnswer.length();
        if (raw.substr(from, to - from).starts_with(L"<![CDATA["))
        {
            const size_t length = to - from;
            const bool closed = length >= 12 && raw.substr(from, length).ends_with(L"]]>");
            const size_t start = from + 9;
            const size_t end = start + (closed ? length - 12 : length - 9);
            // The section is taken out of the answer, not copied: a long page
            // is moved within its own text, with no second one made.
            text.swap(rawAnswer);
            rawAnswer.assign(text, 0, from);
            rawAnswer.append(text, to, wxString::npos);
            text.erase(end);
            text.erase(0, start);
        }
        else if (deferringText && (raw.substr(from, to - from).starts_with(L"<TABLE") ||
                                   raw.substr(from, to - from).starts_with(L"<PAR")))
        {
            text.clear();
            deferredFrom = from;
            deferredLength = to - from;
            textDeferred = true;
        }
        else if ((deferringPage && raw.substr(from, to - from).starts_with(L"<STRONA")) ||
                 (deferringRecord && raw.substr(from, to - from).starts_with(L"<REKORD")))
        {
            text.clear();
            deferredFrom = from;
            deferredLength = to - from;
            textDeferred = pageDeferred = true;
        }
        else
            text.assign(rawAnswer, from, to - from);
        return;
    }
    if (sdata || rawAnswer.find("<SDATA>") != wxString::npos)
    {
        answerKind = 2;
        const size_t strd = rawAnswer.find("<STRD>");
        if (strd == wxString::npos)
        {
            text.clear();
            return;
        }
        const size_t from = strd + 6;
        // Rows are escaped text: the first end tag after them is the last.
        size_t to = raw.rfind(L"</STRD>");
        if (to == std::wstring_view::npos || to < from)
            to = rawAnswer.length();
        // The rows are taken out of the answer, not copied.
        text.swap(rawAnswer);
        rawAnswer.assign(text, 0, from);
        rawAnswer.append(text, to, wxString::npos);
        text.erase(to);
        text.erase(0, from);
        return;
    }
    // An empty DATA written as one tag carries no payload.
    if (rawAnswer.find("<DATA/>") != wxString::npos)
        text.clear();
    else
        text = rawAnswer;
}

std::unique_ptr<wxXmlNode> DllCom::ParseAnswer(wxString& text)
{
    leftRows.reset();
    leftRecord.reset();
    CutPayload(text);
    if (std::all_of(rawAnswer.wx_str(), rawAnswer.wx_str() + rawAnswer.length(),
                    [](wchar_t c) { return wxIsspace(c); }))
        return nullptr;
    if (pageDeferred)
    {
        // The envelope alone: the page is read by its caller.
        return ParseXmlText(SZK_LOCAL::Without(rawAnswer, deferredFrom, deferredFrom + deferredLength));
    }
    if (std::unique_ptr<wxXmlNode> root =
            SZK_LOCAL::ParseTableAnswer(rawAnswer, leavingRows ? &leftRows : nullptr, keptHeadText, keptHead))
        return root;
    if (leavingRecord)
    {
        if (std::unique_ptr<wxXmlNode> root = SZK_LOCAL::ParseRecordAnswer(rawAnswer, leftRecord))
            return root;
    }
    return ParseXmlText(rawAnswer);
}

bool DllCom::ProcessAnswer(std::unique_ptr<wxXmlNode> root, std::unique_ptr<wxXmlNode>& answer,
                           wxString& text, bool showMessages, bool logWhole)
{
    dataHandedOver = false;
    if (!root)
    {
        if (logWhole || rawAnswer.length() < 2000)
            wxLogError("%s", rawAnswer);
        wxLogError("%s", _(L"Niepoprawny format odpowiedzi z modułu danych"));
        return false;
    }

    // Envelope checks; each failure is reported whatever showMessages says.
    if (root->GetName() != L"RESULT")
    {
        SZK_LOCAL::DllComError(_(L"Niepoprawny format odpowiedzi z modułu danych-oczekiwany tag RESULT"));
        return false;
    }
    wxXmlNode* header = SZK_LOCAL::FirstChild(root.get());
    if (!header)
    {
        SZK_LOCAL::DllComError(_(L"Niepoprawny format odpowiedzi z modułu danych-brak nagłówka odpowiedzi"));
        return false;
    }
    if (!SZK_LOCAL::IsElement(header, L"HEADER"))
    {
        SZK_LOCAL::DllComError(_(L"Niepoprawny format odpowiedzi z modułu danych-oczekiwany tag HEADER"));
        return false;
    }
    wxXmlNode* status = SZK_LOCAL::FirstChild(header);
    if (!status)
    {
        SZK_LOCAL::DllComError(_(L"Niepoprawny format odpowiedzi z modułu danych-brak statusu odpowiedzi"));
        return false;
    }
    if (!SZK_LOCAL::IsElement(status, L"STATUS"))
    {
        SZK_LOCAL::DllComError(_(L"Niepoprawny format odpowiedzi z modułu danych-oczekiwany tag STATUS"));
        return false;
    }
    const wxString statusText = SZK_LOCAL::NodeText(status);
    if (statusText.empty())
    {
        SZK_LOCAL::DllComError(
            _(L"Niepoprawny format odpowiedzi z modułu danych-status odpowiedzi nie jest podany"));
        return false;
    }

    if (statusText == L"ERR")
    {
        wxXmlNode* desc = SZK_LOCAL::DllComNext(status);
        if (!desc)
        {
            SZK_LOCAL::DllComError(
                _(L"W module danych wystąpił błąd. Brak opisu błędu (oczekiwany tag DESC)"));
            return false;
        }
        if (!SZK_LOCAL::IsElement(desc, L"DESC"))
        {
            SZK_LOCAL::DllComError(_(L"W module danych wystąpił błąd. Brak opisu błędu (tag inny niż DESC)"));
            return false;
        }
        LastEngineMessage = description = SZK_LOCAL::NodeText(desc);
        if (LastEngineMessage.StartsWith("TCP:"))
            reattached = Reconnect();
        else if (showMessages)
            SZK_LOCAL::DllComError(LastEngineMessage);
        return false;
    }
    if (statusText != L"OK")
    {
        SZK_LOCAL::DllComError(_("Nieznany status odpowiedzi: ") + statusText);
        return false;
    }

    wxXmlNode* desc = SZK_LOCAL::DllComNext(status);
    if (SZK_LOCAL::IsElement(desc, L"DESC"))
    {
        LastEngineMessage = description = SZK_LOCAL::NodeText(desc);
        if (!LastEngineMessage.empty() && showMessages)
            wxMessageBox(EngineMessageText(LastEngineMessage), _("Komunikat"), wxOK | wxICON_INFORMATION,
                         SZK_LOCAL::MessageParent());
    }
    wxXmlNode* data = SZK_LOCAL::DllComNext(header);
    if (SZK_LOCAL::IsElement(data, L"DATA") || SZK_LOCAL::IsElement(data, L"SDATA"))
    {
        // The element is handed over, not copied: answers may be large.
        root->RemoveChild(data);
        answer.reset(data);
        dataHandedOver = true;
    }
    else
    {
        text.clear();
        textDeferred = false;
    }
    return true;
}

std::unique_ptr<TLightRecord> DllCom::TakeLeftRecord()
{
    return std::move(leftRecord);
}

bool DllCom::TakeDeferredText(wxString& raw, size_t& from, size_t& length)
{
    if (!textDeferred)
        return false;
    textDeferred = false;
    raw.swap(rawAnswer);
    rawAnswer.clear();
    from = deferredFrom;
    length = deferredLength;
    return true;
}

bool DllCom::IsWorkerFinished()
{
    std::lock_guard<std::mutex> lock(workerMutex);
    return workerFinished;
}

void DllCom::HandOverWorkerResult(wxString&& answer)
{
    {
        // Large answers are moved, never copied.
        std::lock_guard<std::mutex> lock(workerMutex);
        workerResult.swap(answer);
        workerFinished = true;
    }
    workerDone.notify_all();
}

bool DllCom::RunInBackground(wxString& command, bool sentAhead)
{
    if (sentAhead)
    {
        // As it was sent (its stop text cleared then).
        if (this == MainEngineAdapter)
            command.Prepend("<@_CMD>");
        return AwaitInBackground(
            [this] { return aheadAnswer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            [this](std::chrono::milliseconds most) { aheadAnswer.wait_for(most); },
            [this] { rawAnswer.swap(*aheadAnswer.get()); });
    }
    {
        std::lock_guard<std::mutex> lock(workerMutex);
        workerResult.clear();
        workerFinished = false;
    }
    command = BackgroundRequest(command);
    // The thread of the commands sent ahead runs it: what the engine keeps
    // for a thread (its answer's buffer) stays warm from one to the next,
    // where a new thread would build it anew for every answer.
    const bool queued = QueueJob(
        [this, request = std::wstring(command.wc_str())]
        {
            wxString answer;
            try
            {
                // Swapped in: assigning would copy the whole answer.
                wxString answered = CallCommand(wxString(request));
                answer.swap(answered);
            }
            catch (...)
            {
                answer.clear();
            }
            // Nothing of the adapter is touched after the hand-over.
            HandOverWorkerResult(std::move(answer));
        });
    if (!queued)
    {
        wxMessageBox(_(L"Nie można utworzyć nowego wątku"), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                     SZK_LOCAL::MessageParent());
        return false;
    }
    const SZK_LOCAL::WorkerWaited waited(workerWaited);
    return AwaitInBackground([this] { return IsWorkerFinished(); },
                             [this](std::chrono::milliseconds most)
                             {
                                 // Woken as soon as the worker hands its answer over.
                                 std::unique_lock<std::mutex> lock(workerMutex);
                                 workerDone.wait_for(lock, most, [this] { return workerFinished; });
                             },
                             [this]
                             {
                                 std::lock_guard<std::mutex> lock(workerMutex);
                                 rawAnswer.swap(workerResult);
                                 workerResult.clear();
                             });
}

bool DllCom::AwaitInBackground(const std::function<bool()>& finished,
                               const std::function<void(std::chrono::milliseconds)>& wait,
                               const std::function<void()>& take)
{
    std::unique_ptr<ProgressIndicator> dialog = OpenProgress(_(L"Przetwarzanie danych - proszę czekać..."),
                                                             _(L"Proszę czekać...") + wxString(' ', 93));
    EngineBusy = true;
    // Short looks at first, so that progress shown after a moment comes up
    // then; then a look every tenth of a second.
    constexpr std::chrono::milliseconds kFirstLooks(200), kFirstLook(20), kLook(100);
    const auto started = std::chrono::steady_clock::now();
    auto focused = started;
    while (!finished())
    {
        const auto now = std::chrono::steady_clock::now();
        const wxString progress = CallProgress();
        if (!dialog->ShowActivity(EngineMessageText(progress)))
            EngineStopText = "STOP";
        if (now - focused >= 5 * kLook)
        {
            dialog->TakeFocus();
            focused = now;
        }
        if (wxTheApp)
            wxTheApp->Yield(true);
        wait(now - started < kFirstLooks ? kFirstLook : kLook);
    }
    EngineBusy = false;
    if (wxTheApp)
        wxTheApp->Yield(true);
    take();
    dialog.reset();
    return true;
}

wxString NewWriteKey()
{
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard<std::mutex> lock(mutex);
    wxString key;
    for (int i = 0; i < 4; ++i)
        key += wxString::Format("%08x", unsigned(device()));
    return key;
}

wxString WithWriteKey(const wxString& command, const wxString& key)
{
    size_t end = 0;
    if (SZK_LOCAL::RootName(command, end).empty())
        return command;
    return command.substr(0, end) + " KLUCZ_ZAPISU=\"" + key + "\"" + command.substr(end);
}

wxString EngineMessageText(const wxString& text)
{
    if (text.empty())
        return text;
    for (const SZK_LOCAL::DllComMessageEntry& entry : SZK_LOCAL::DllComMessageCatalogue)
    {
        const wxString known(entry.text);
        if (!entry.prefix && text == known)
            return wxGetTranslation(known);
        if (entry.prefix && text.StartsWith(known))
            return wxGetTranslation(known) + text.AfterFirst(':');
    }
    return text;
}

wxString GetLastEngineCommand()
{
    return MainEngineAdapter ? HideCommandSecrets(MainEngineAdapter->GetLastCommand()) : wxString();
}

wxString HideCommandSecrets(const wxString& command)
{
    wxString out;
    out.reserve(command.length());
    size_t pos = 0;
    for (;;)
    {
        const size_t quote = command.find("=\"", pos);
        if (quote == wxString::npos)
            break;
        size_t nameStart = quote;
        while (nameStart > 0 && (wxIsalnum(command[nameStart - 1]) || command[nameStart - 1] == '_'))
            --nameStart;
        const wxString name = command.substr(nameStart, quote - nameStart).Upper();
        const size_t valueStart = quote + 2;
        size_t valueEnd = command.find('"', valueStart);
        if (valueEnd == wxString::npos)
            valueEnd = command.length();
        out += command.substr(pos, valueStart - pos);
        if (name.Contains("PASS") || name.Contains("HASLO"))
            out += "***";
        else
            out += command.substr(valueStart, valueEnd - valueStart);
        pos = valueEnd;
    }
    out += command.substr(pos);
    return out;
}
} // namespace szk
