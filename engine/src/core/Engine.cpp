#include "core/Engine.h"

#include "admin/ShippedProfessions.h"
#include "core/AnswerArena.h"
#include "core/ChangeCounters.h"
#include "core/CommandOutline.h"
#include "core/Crypto.h"
#include "core/HandlerSupport.h"
#include "core/Outbox.h"
#include "core/PugiPointers.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/ScopeExit.h"
#include "core/SqliteStorage.h"
#include "core/ThreadLocalPlace.h"
#include "templates/ShippedTemplates.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace szk::engine
{

namespace
{

constexpr std::string_view kMarker = "<@_CMD>";

// What the text of the running command holds, noted while it was checked:
// without a counter named or an edit, the counters' checks need not walk it.
// Commands run one at a time (Engine::run's lock).
struct CommandMarkup
{
    bool known = false; // false: nothing noted, every check walks the command
    bool counters = false;
    bool edits = false;
    bool writeKey = false; // the root carries kWriteKeyAttr
};
CommandMarkup gMarkup;

// The parser's blocks of a command (its pages of nodes, the copy of the
// text) kept for the next command of the thread: a large block taken from
// the heap and given back at each command makes the heap sort its small
// free blocks every time. The blocks are the heap's own (malloc and free),
// so documents parsed before the functions were set are freed as before.
constexpr std::size_t kKeptBlock = 16 * 1024;
constexpr int kKeptBlocks = 4;

struct KeptBlocks
{
    void* blocks[kKeptBlocks] = {};
    int count = 0;
    bool closed = false; // the thread ends: a document freed later goes straight back
    ~KeptBlocks()
    {
        for (int i = 0; i < count; ++i)
            std::free(blocks[i]);
        count = 0;
        closed = true;
    }
};

thread_local KeptBlocks tKept;

// A command copy above this size is not kept for the next command.
constexpr std::size_t kKeptParsed = 1 << 20;

void* ParserAllocate(std::size_t size)
{
    if (size >= kKeptBlock)
    {
        KeptBlocks& kept = ThreadLocalPlace(tKept);
        for (int i = kept.count - 1; i >= 0; --i)
            if (malloc_usable_size(kept.blocks[i]) >= size)
            {
                void* block = kept.blocks[i];
                kept.blocks[i] = kept.blocks[--kept.count];
                return block;
            }
    }
    return std::malloc(size);
}

void ParserFree(void* block)
{
    if (block)
    {
        KeptBlocks& kept = ThreadLocalPlace(tKept);
        if (!kept.closed && kept.count < kKeptBlocks && malloc_usable_size(block) >= kKeptBlock)
        {
            kept.blocks[kept.count++] = block;
            return;
        }
    }
    std::free(block);
}

bool Blank(std::string_view s)
{
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::vector<std::string> SplitStatements(std::string_view sql)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i <= sql.size(); ++i)
    {
        if (i < sql.size() && sql[i] == '\'')
            quoted = !quoted;
        if (i == sql.size() || (sql[i] == ';' && !quoted))
        {
            std::string_view part = sql.substr(start, i - start);
            if (!Blank(part))
                out.emplace_back(part);
            start = i + 1;
        }
    }
    return out;
}

void ReplaceAll(std::string& s, std::string_view what, std::string_view with)
{
    std::size_t pos = 0;
    while ((pos = s.find(what, pos)) != std::string::npos)
    {
        s.replace(pos, what.size(), with);
        pos += with.size();
    }
}

// What of the parser's work a command text needs: without a reference the
// parser need not look for one, without "<!" or "<?" for a declaration, a
// document type or a CDATA section, without a return for line ends to join.
struct ParserNeeds
{
    bool references = true;
    bool markup = true;
    bool returns = true;
    unsigned options() const
    {
        // As a fragment, text outside the root element is kept and refused later.
        unsigned o = pugi::parse_fragment;
        if (references)
            o |= pugi::parse_escapes;
        if (markup)
            o |= pugi::parse_cdata | pugi::parse_declaration | pugi::parse_doctype;
        if (returns)
            o |= pugi::parse_eol;
        return o;
    }
};

// Entity and character references outside CDATA sections and comments:
// only the five predefined entities and numeric references are defined
// (the parser would keep any other as text). A DOCTYPE block, or a second
// XML declaration, is refused here too. Notes whether the text holds a
// reference or markup other than elements.
std::string CheckMarkup(std::string_view text, ParserNeeds& needs)
{
    static constexpr std::string_view kEntities[] = {"lt;", "gt;", "amp;", "apos;", "quot;"};
    int declarations = 0;
    // Only "<!", "<?" and '&' start anything to check: the next of each is
    // found by a search of its own ('!' and '?' are rare, '<' is not).
    constexpr std::size_t npos = std::string_view::npos;
    std::size_t bang = text.find('!', 1), query = text.find('?', 1), amp = text.find('&');
    // The '<' of the next "<!" or "<?" from `from` on.
    const auto nextOpen = [&](std::size_t from)
    {
        for (;;)
        {
            if (bang <= from)
                bang = text.find('!', from + 1);
            if (query <= from)
                query = text.find('?', from + 1);
            const std::size_t at = std::min(bang, query);
            if (at == npos || text[at - 1] == '<')
                return at == npos ? npos : at - 1;
            from = at;
        }
    };
    std::size_t lt = nextOpen(0);
    needs.references = amp != npos;
    needs.markup = lt != npos;
    const auto next = [&](std::size_t from)
    {
        if (lt < from)
            lt = nextOpen(from);
        if (amp < from)
            amp = text.find('&', from);
        return std::min(lt, amp);
    };
    for (std::size_t i = next(0); i < text.size(); i = next(i + 1))
    {
        char c = text[i];
        if (c == '<')
        {
            std::string_view rest = text.substr(i);
            auto skipTo = [&](std::string_view end)
            {
                std::size_t e = text.find(end, i);
                i = e == std::string_view::npos ? text.size() : e + end.size() - 1;
            };
            if (rest.starts_with("<![CDATA["))
                skipTo("]]>");
            else if (rest.starts_with("<!--"))
                skipTo("-->");
            else if (rest.starts_with("<!"))
                return "niedozwolona deklaracja typu dokumentu";
            else if (rest.starts_with("<?"))
            {
                std::string target = CanonicalName(rest.substr(2, 4));
                if (target.size() == 4 && target.substr(0, 3) == "XML" &&
                    (target[3] == ' ' || target[3] == '\t' || target[3] == '\r' || target[3] == '\n' ||
                     target[3] == '?') &&
                    ++declarations > 1)
                    return "powtórzona deklaracja XML";
                skipTo("?>");
            }
            continue;
        }
        if (c != '&')
            continue;
        std::string_view ref = text.substr(i + 1, 16);
        bool known = false;
        for (std::string_view e : kEntities)
            known = known || ref.starts_with(e);
        if (!known && !ref.empty() && ref[0] == '#')
        {
            std::size_t j = 1;
            bool hex = ref.size() > 1 && ref[1] == 'x';
            if (hex)
                ++j;
            std::size_t start = j;
            while (j < ref.size() && (hex ? std::isxdigit(static_cast<unsigned char>(ref[j]))
                                          : std::isdigit(static_cast<unsigned char>(ref[j]))))
                ++j;
            known = j > start && j < ref.size() && ref[j] == ';';
            // The character it stands for must be one XML allows (no NUL).
            if (known)
            {
                std::uint32_t code = 0;
                for (std::size_t k = start; k < j && code <= 0x10FFFF; ++k)
                {
                    const int digit = std::isdigit(static_cast<unsigned char>(ref[k]))
                                          ? ref[k] - '0'
                                          : std::tolower(static_cast<unsigned char>(ref[k])) - 'a' + 10;
                    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
                }
                if (!XmlCharAllowed(code))
                    return "niedozwolony znak w odwołaniu &" + std::string(ref.substr(0, j + 1));
            }
        }
        if (!known)
            return "nieznana encja";
    }
    return {};
}

// One pass over the elements: names made canonical, depth bounded, an
// attribute given twice refused (XML forbids it; the parser does not check);
// and what the change counters' checks look for noted.
constexpr int kFewAttributes = 8;

// Whether an element of many attributes gives one twice.
[[gnu::cold, gnu::noinline]] bool AttributeRepeated(const pugi::xml_node& n)
{
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (!seen.insert(a.name()).second)
            return true;
    return false;
}

std::string CheckElements(pugi::xml_node root, CommandMarkup& markup, CommandOutline& outline)
{
    int depth = 0;
    for (pugi::xml_node n = root; Present(n);)
    {
        const bool element = n.type() == pugi::node_element;
        if (element)
        {
            if (depth >= kMaxElementDepth)
                return "zbyt głębokie zagnieżdżenie elementów";
            std::string_view name = n.name();
            if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            {
                n.set_name(CanonicalName(name).c_str());
                name = n.name();
            }
            markup.edits = markup.edits || EditByName(name);
            outline.element(n, name.data(), depth);
            // A few attributes are compared with the earlier ones as they
            // come; many go through a set.
            const char* names[kFewAttributes];
            int count = 0;
            for (pugi::xml_attribute a = n.first_attribute(); Present(a); a = a.next_attribute())
            {
                const char* attrName = a.name();
                if (count == 0)
                    outline.firstAttribute(a, attrName);
                if (depth == 0)
                    outline.rootAttribute(a, attrName);
                // Only these names can name a counter or an edit.
                if (attrName[0] == kChangeCounter[0] || attrName[0] == 'T' || attrName[0] == 'A')
                {
                    markup.counters = markup.counters || NamesChangeCounter(attrName, a.value());
                    markup.edits = markup.edits || EditByAction(attrName, a.value());
                }
                if (depth == 0 && attrName[0] == kWriteKeyAttr[0] &&
                    std::strcmp(attrName, kWriteKeyAttr) == 0)
                    markup.writeKey = true;
                if (count < kFewAttributes)
                    for (int b = 0; b < count; ++b)
                        if (attrName[0] == names[b][0] && std::strcmp(attrName, names[b]) == 0)
                            return "powtórzony atrybut";
                if (count < kFewAttributes)
                    names[count] = attrName;
                ++count;
            }
            if (count > kFewAttributes && AttributeRepeated(n))
                return "powtórzony atrybut";
        }
        if (const pugi::xml_node child = element ? n.first_child() : pugi::xml_node(); Present(child))
        {
            n = child;
            ++depth;
            continue;
        }
        // Up to the next sibling of the node or of its nearest ancestor below the root.
        for (;;)
        {
            if (Same(n, root))
                return {};
            if (const pugi::xml_node next = n.next_sibling(); Present(next))
            {
                n = next;
                break;
            }
            n = n.parent();
            --depth;
        }
    }
    return {};
}

// Commands sent inside a TRANSAKCJA or a ZAPIS batch besides the writes of
// the generic layer (FAMILY_NOWY, _NOWA, _NOWE, _EDYTUJ, _USUN, _SKASUJ,
// _ZAPISZ and the same actions) and nested ZAPIS batches. Connection and
// session commands never run nested.
constexpr std::string_view kNestedCommands[] = {
    "TYP_EDYCJI",
    "KLIENT_ZMIANA_STATUSU",
    "ZMIANA_ID_OSOBA",
    "ZMIEN_KONIEC_NAUKI",
    "KLIENT_ZMIANA_KATEGORII",
    "GRUPA_ALTERNATYWNA",
    "ZAPIS_WWW",
    "PLIKI_POLACZENIE",
    "KLIENT_KTG",
    "SKASUJ_LISTE",
    "DODAJ",
    "KATEGORIA",
    "PARAMETR",
    "PRZEDMIOT",
    "POZYCJA",
    "WYDRUK_UST_DANE",
};

constexpr std::string_view kWriteWords[] = {"NOWY",   "NOWA", "NOWE",   "DODAJ",
                                            "EDYTUJ", "USUN", "SKASUJ", "ZAPISZ"};

bool NestedAllowed(const Request& req, const std::string& action)
{
    std::string_view name = req.name();
    for (std::string_view c : kNestedCommands)
    {
        if (name == c)
            return true;
    }
    if (action == "ZAPIS")
        return true;
    for (std::string_view w : kWriteWords)
    {
        if (action == w)
            return true;
        if (name.size() > w.size() + 1 && name.ends_with(w) && name[name.size() - w.size() - 1] == '_')
            return true;
    }
    return false;
}

// The shipped defaults of an opened database; a database that cannot take
// them (a read-only file) opens without them.
void StoreDefaults(Storage& db)
{
    try
    {
        StoreDefaultTemplates(db);
    }
    catch (const std::exception& e)
    {
        EngineLog(std::string("Nie zapisano domyślnych wzorców wydruku: ") + e.what());
    }
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool FileEmpty(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && st.st_size == 0;
}

// A database path that names something other than a regular file (a
// folder, a FIFO, a device, a link to nothing) is refused before anything
// is made beside it.
void RequireRegularOrMissing(const std::string& path)
{
    struct stat st;
    const bool present = ::lstat(path.c_str(), &st) == 0;
    if (present && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)))
        throw EngineError("Wskazana ścieżka bazy danych nie jest zwykłym plikiem: " + path);
}

constexpr std::int64_t kWriteKeyLifetimeSeconds = 2 * 24 * 3600;
// The most of an answer kept under a write key (its DESC and DATA); a
// larger one keeps only that it was given, and its key still stops the
// command from running again.
constexpr std::size_t kMostKeptAnswerBytes = 64 * 1024;
constexpr int kAnswerNotKept = -1;
constexpr const char* kMsgAnswerNotKept =
    "Polecenie zostało już wykonane; jego odpowiedź była za duża, aby ją zachować";
// An operator's newest keys keep their answers; older ones keep only that
// their command ran, so that sent again it is refused, never run twice.
constexpr std::int64_t kMostKeptAnswers = 100;
constexpr int kAnswerDropped = -2;
constexpr const char* kMsgAnswerDropped =
    "Polecenie zostało już wykonane; jego odpowiedź nie jest już przechowywana";
constexpr int kKeysBetweenThinning = 16;

bool WriteKeyValid(std::string_view key)
{
    if (key.empty() || key.size() > kMaxWriteKeyLength)
        return false;
    for (char c : key)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    }
    return true;
}

void ThinWriteKeys(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "UPDATE SZK_KLUCZ_ZAPISU SET RODZAJ = ?3, ID_WYNIK = 0, OPIS = '', DANE = '' "
                 "WHERE ID_OPERATOR = ?1 AND RODZAJ >= 0 AND KLUCZ NOT IN (SELECT KLUCZ FROM "
                 "SZK_KLUCZ_ZAPISU WHERE ID_OPERATOR = ?1 AND RODZAJ >= 0 ORDER BY CZAS DESC, KLUCZ DESC "
                 "LIMIT ?2)");
    q.bind(1, operatorId).bind(2, kMostKeptAnswers).bind(3, kAnswerDropped).exec();
}

} // namespace

void PurgeWriteKeys(Context& ctx)
{
    Query q(ctx, "DELETE FROM SZK_KLUCZ_ZAPISU WHERE CZAS < ?");
    q.bind(1, std::int64_t(std::time(nullptr)) - kWriteKeyLifetimeSeconds).exec();
    if (ctx.session().loggedIn())
        ThinWriteKeys(ctx, ctx.session().operatorId);
    Outbox::Purge(ctx, kSentMessageDays);
}

void EngineLog(std::string_view line)
{
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    char stamp[32];
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::string text = std::string(stamp) + " szkengine: " + std::string(line) + "\n";
    const char* path = std::getenv("SZK_ENGINE_LOG");
    int fd = path && *path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    ssize_t written = ::write(fd >= 0 ? fd : 2, text.data(), text.size());
    (void)written;
    if (fd >= 0)
        ::close(fd);
}

// ---------------------------------------------------------------- context

Context::Context(Engine& engine, Storage* db) : engine_(engine), db_(db)
{
    static std::atomic<std::uint64_t> commands{0};
    serial_ = ++commands;
}

void Context::runAfterCommit(Answer& answer)
{
    if (afterCommit_.empty())
        return;
    std::vector<AfterCommit> steps = std::move(afterCommit_);
    afterCommit_.clear();
    engine_.shieldStop(true);
    ScopeExit unshield([this] { engine_.shieldStop(false); });
    for (AfterCommit& step : steps)
        step(*this, answer);
}

Storage& Context::db()
{
    if (!db_)
        throw EngineError(kMsgNotOpen);
    return *db_;
}

void LocalStamp(char (&out)[kStampSize])
{
    // Made once a second: the writes of the same second share it.
    thread_local std::time_t made = -1;
    thread_local char buf[kStampSize];
    const std::time_t t = std::time(nullptr);
    if (t != made)
    {
        std::tm tm{};
        localtime_r(&t, &tm);
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
        made = t;
    }
    std::memcpy(out, buf, sizeof buf);
}

std::string LocalStamp()
{
    char stamp[kStampSize];
    LocalStamp(stamp);
    return stamp;
}

std::int64_t LogKeyOf(std::string_view stamp)
{
    // The writes of one second ask for the same stamp's key.
    thread_local char last[kStampSize] = "";
    thread_local std::size_t lastSize = 0;
    thread_local std::int64_t lastKey = 0;
    if (stamp.size() == lastSize && lastSize != 0 && std::memcmp(stamp.data(), last, lastSize) == 0)
        return lastKey;
    std::int64_t digits = 0;
    int taken = 0;
    for (char c : stamp)
    {
        if (c >= '0' && c <= '9' && taken < 14)
        {
            digits = digits * 10 + (c - '0');
            ++taken;
        }
    }
    for (; taken < 14; ++taken)
        digits *= 10;
    const std::int64_t key = digits * kLogWritesPerSecond;
    if (stamp.size() < kStampSize)
    {
        std::memcpy(last, stamp.data(), stamp.size());
        lastSize = stamp.size();
        lastKey = key;
    }
    return key;
}

namespace
{

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the log says the write did: its action, and the first record id the
// root names ("ZAPIS ID_KLIENT=12").
std::string LoggedAction(const Request& req, std::string_view action)
{
    std::string text(action);
    for (pugi::xml_attribute a : req.node().attributes())
    {
        std::string_view name = a.name();
        if (name.size() > 3 && name.starts_with("ID_") && *a.value())
        {
            if (!text.empty())
                text += ' ';
            text += std::string(name) + "=" + std::string(a.value()).substr(0, 20);
            break;
        }
    }
    return text.substr(0, 200);
}

} // namespace

void Context::expectLoggedWrite(const Request& req)
{
    expected_ =
        ExpectedWrite{std::string(req.name()), LoggedAction(req, req.action()), LocalStamp(), SteadyMs()};
}

namespace
{

// The log row of an operator's write, in the write's transaction.
void InsertLogRow(Context& ctx, std::string_view name, std::string_view action, std::string_view startText,
                  std::int64_t startMs)
{
    const Session& s = ctx.session();
    Storage& db = ctx.db();
    const std::int64_t spent = std::max<std::int64_t>(0, SteadyMs() - startMs);
    auto bindRow = [&](Query& q)
    {
        q.bind(1, s.sessionRow).bind(2, s.operatorId);
        // The texts outlive the statement.
        q.statement().bindTextView(3, name);
        q.statement().bindTextView(4, action);
        q.statement().bindTextView(5, startText);
        q.bind(6, spent);
    };
    // The server numbers its rows itself.
    if (db.isServer())
    {
        Query q(ctx, "INSERT INTO SZK_LOG_OPERACJI (ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, "
                     "CZAS_MS) VALUES (?, ?, ?, ?, ?, ?)");
        bindRow(q);
        q.execLater();
        return;
    }
    // A file numbers the row in time order: past the last write of its
    // second, else the second's key (LogKeyOf).
    const std::int64_t key = LogKeyOf(startText);
    const std::int64_t end = key + kLogWritesPerSecond;
    // The writes of one second mostly come one after another: the row then
    // takes the number past the table's last one, which is the number due
    // whenever it falls in the second (the last row is then the second's
    // last, or the one just before its key).
    thread_local const Storage* lastDb = nullptr;
    thread_local std::int64_t lastKey = 0;
    if (lastDb == &db && lastKey == key)
    {
        {
            Query q(ctx, "INSERT INTO SZK_LOG_OPERACJI (ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, "
                         "CZAS_MS) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            bindRow(q);
            q.exec();
        }
        const std::int64_t taken = db.lastInsertId();
        if (taken >= key && taken < end)
            return;
        // Another second's row was the last: the row goes to its own second.
        Query q(ctx,
                "UPDATE SZK_LOG_OPERACJI SET ID_LOG = coalesce((SELECT ID_LOG + 1 FROM SZK_LOG_OPERACJI "
                "WHERE ID_LOG >= ?1 AND ID_LOG < ?2 ORDER BY ID_LOG DESC LIMIT 1), ?1) WHERE ID_LOG = ?3");
        q.bind(1, key).bind(2, end).bind(3, taken);
        q.exec();
        return;
    }
    Query q(ctx,
            "INSERT INTO SZK_LOG_OPERACJI (ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, CZAS_MS, "
            "ID_LOG) VALUES (?1, ?2, ?3, ?4, ?5, ?6, coalesce((SELECT ID_LOG + 1 FROM SZK_LOG_OPERACJI "
            "WHERE ID_LOG >= ?7 AND ID_LOG < ?8 ORDER BY ID_LOG DESC LIMIT 1), ?7))");
    bindRow(q);
    q.bind(7, key).bind(8, end);
    q.exec();
    lastDb = &db;
    lastKey = key;
}

} // namespace

void Context::logExpectedWrite()
{
    if (!expected_)
        return;
    const ExpectedWrite w = std::move(*expected_);
    expected_.reset();
    InsertLogRow(*this, w.name, w.action, w.startText, w.startMs);
}

void Context::writeFetched(const std::function<void()>& write)
{
    Transaction tx(*this, Transaction::kWriteTx);
    write();
    logExpectedWrite();
    tx.commit();
}

void Context::logWrite(const Request& req, std::int64_t startMs, std::string_view startText,
                       std::string_view action)
{
    expected_.reset();
    const std::string logged = LoggedAction(req, action);
    InsertLogRow(*this, req.name(), logged, startText, startMs);
}

Session& Context::session()
{
    return engine_.session();
}

bool Context::writesBlocked() const
{
    return engine_.writesBlocked();
}

void Context::progress(std::string text)
{
    engine_.setProgress(std::move(text));
}

void Context::checkStop()
{
    if (engine_.stopRequested())
        throw Stopped();
}

void Context::requireWrite(const Request& req, std::string_view family, Access access)
{
    std::string action = req.action();
    requireWrite(AccessCheck{req.name(), family, access, req, action});
}

void Context::requireWrite(const AccessCheck& check)
{
    if (engine_.writesBlocked())
        throw EngineError(kMsgWriteBlocked);
    if (!engine_.session().loggedIn())
        throw EngineError(kMsgNotLoggedIn);
    if (RightsHook hook = Registry::instance().rightsHook())
    {
        std::string refusal = hook(*this, check);
        if (!refusal.empty())
            throw EngineError(refusal);
    }
}

void Context::requireRead(const AccessCheck& check)
{
    if (!engine_.session().loggedIn())
        throw EngineError(kMsgNotLoggedIn);
    if (RightsHook hook = Registry::instance().rightsHook())
    {
        std::string refusal = hook(*this, check);
        if (!refusal.empty())
            throw EngineError(refusal);
    }
}

void Context::rememberId(std::string_view key, std::int64_t id)
{
    lastId_ = id;
    for (auto& [name, value] : ids_)
    {
        if (name == key)
        {
            value = id;
            return;
        }
    }
    if (ids_.empty())
        ids_.reserve(8);
    ids_.emplace_back(key, id);
}

std::int64_t Context::createdId(std::string_view key) const
{
    for (const auto& [name, value] : ids_)
    {
        if (name == key)
            return value;
    }
    return 0;
}

std::int64_t Context::resolveId(const Request& req, std::string_view key) const
{
    std::int64_t id = req.attrInt(key, 0);
    return id != 0 ? id : createdId(key);
}

Answer Context::run(const Request& child)
{
    checkStop();
    if (depth_ >= kMaxElementDepth)
        throw EngineError("Zbyt głębokie zagnieżdżenie poleceń");
    ++depth_;
    ScopeExit leave([this] { --depth_; });
    return engine_.dispatch(*this, child, true);
}

Answer Context::generic(const Request& req, const Fields& overrides, bool sentRead)
{
    return GenericCommand(*this, req, overrides, true, sentRead);
}

// ---------------------------------------------------------------- engine

namespace
{
// A peer that closed its end of a socket or pipe fails the write (EPIPE)
// instead of ending the process; a handler the program set stays.
bool IgnoreBrokenPipes()
{
    struct sigaction now
    {
    };
    if (::sigaction(SIGPIPE, nullptr, &now) == 0 && now.sa_handler == SIG_DFL && !(now.sa_flags & SA_SIGINFO))
    {
        struct sigaction ignore
        {
        };
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, nullptr);
    }
    return true;
}
} // namespace

Engine& Engine::instance()
{
    [[maybe_unused]] static const bool pipes = IgnoreBrokenPipes();
    static Engine engine;
    return engine;
}

void Engine::setProgress(std::string text)
{
    std::lock_guard lock(progressMutex_);
    progress_ = std::move(text);
}

std::string Engine::progressText()
{
    std::lock_guard lock(progressMutex_);
    return running_.load() ? progress_ : std::string();
}

void Engine::requestStop()
{
    // A server process that leaves a stop unanswered this long is frozen
    // (stopped, hung): neither keep-alives nor a local socket ever tell.
    constexpr auto kStopAnswerTime = std::chrono::seconds(10);
    std::lock_guard lock(stopMutex_);
    if (!running_.load())
        return;
    if (shields_ > 0)
        heldStop_.store(true);
    else
        stop_.store(true);
    const auto now = std::chrono::steady_clock::now();
    if (!stopAskedAt_)
        stopAskedAt_ = now;
    else if (now - *stopAskedAt_ > kStopAnswerTime)
    {
        // Its connection is given up: the command fails as a lost one.
        if (const int socket = runningSocket_.exchange(-1); socket >= 0)
        {
            EngineLog("PostgreSQL: serwer nie odpowiada na przerwanie polecenia; połączenie zamknięte");
            ::shutdown(socket, SHUT_RDWR);
        }
    }
}

void Engine::shieldStop(bool on)
{
    std::lock_guard lock(stopMutex_);
    shields_ += on ? 1 : -1;
    if (on && stop_.exchange(false))
        heldStop_.store(true);
    if (shields_ == 0)
        heldStop_.store(false);
}

void Engine::setWritesBlocked(bool blocked)
{
    writesBlocked_ = blocked;
    if (storage_)
        storage_->setReadOnly(blocked);
}

void Engine::close()
{
    rightsMemo_ = RightsMemo();
    storage_.reset();
    server_.reset();
    pendingPath_.clear();
    opened_ = false;
    hasSchema_ = false;
}

void Engine::endSession()
{
    session_ = Session();
    rightsMemo_ = RightsMemo();
    ++sessionGeneration_;
}

std::string Engine::filesFolder() const
{
    if (!opened_)
        return {};
    if (server_)
    {
        const std::filesystem::path folder(server_->filesFolder);
        return folder.is_absolute() ? folder.string() : std::string();
    }
    // Beside the database whatever the form of its path: a bare name is a
    // file of the working directory.
    std::error_code ec;
    const std::filesystem::path database = std::filesystem::absolute(currentPath(), ec);
    return !ec && database.has_parent_path() ? (database.parent_path() / "pliki").string() : std::string();
}

std::string Engine::currentPath() const
{
    if (!opened_)
        return {};
    return storage_ ? storage_->path() : pendingPath_;
}

void Engine::open(const std::string& path)
{
    RequireRegularOrMissing(path);
    bool same = opened_ && currentPath() == path;
    close();
    serverTried_.clear();
    // An operator of another database is nobody here.
    if (!same)
        endSession();
    opened_ = true;
    if (!FileExists(path) || FileEmpty(path))
    {
        pendingPath_ = path;
        return;
    }
    ScopeExit failed(
        [this]
        {
            opened_ = false;
            hasSchema_ = false;
        });
    auto storage = std::make_unique<SqliteStorage>(path, false, &stop_);
    storage->setFileMapped(fileMapped_.load());
    hasSchema_ = HasSchema(*storage);
    if (hasSchema_)
    {
        UpgradeSchema(*storage, [this](std::string text) { setProgress(std::move(text)); });
        StoreDefaults(*storage);
    }
    storage_ = std::move(storage);
    failed.release();
    if (writesBlocked_)
        storage_->setReadOnly(true);
}

void Engine::create(const std::string& pathIn, const std::string& adminUser, const std::string& adminDigest)
{
    std::string path = pathIn;
    if (path.empty())
        path = storage_ ? storage_->path() : !pendingPath_.empty() ? pendingPath_ : "baza.fdb";
    if (storage_ && storage_->path() == path && hasSchema_)
        return;
    RequireRegularOrMissing(path);
    std::string previous = storage_ ? storage_->path() : pendingPath_;
    if (FileExists(path) && !FileEmpty(path))
    {
        open(path);
        if (hasSchema_)
            return;
    }
    if (adminUser.empty())
        throw EngineError("Brak nazwy administratora bazy danych");
    if (adminDigest.size() != 32 ||
        adminDigest.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw EngineError("Niepoprawne hasło administratora bazy danych");
    static constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};
    bool existed = FileExists(path);
    std::vector<bool> journalExisted;
    for (const char* suffix : kJournals)
        journalExisted.push_back(FileExists(path + suffix));
    close();
    // A file made here goes again when it could not be made a database.
    ScopeExit failed(
        [&]
        {
            storage_.reset();
            std::error_code ec;
            if (!existed)
                std::filesystem::remove(path, ec);
            for (std::size_t i = 0; i < journalExisted.size(); ++i)
            {
                if (!journalExisted[i])
                    std::filesystem::remove(path + kJournals[i], ec);
            }
            opened_ = false;
        });
    auto storage = std::make_unique<SqliteStorage>(path, true, &stop_);
    storage->setFileMapped(fileMapped_.load());
    {
        Transaction tx(*storage);
        CreateSchema(*storage);
        StoreDefaultTemplates(*storage);
        StoreShippedProfessions(*storage);
        Query q(*storage,
                "INSERT INTO OPERATOR (USER_NAME, HASLO, IMIE, NAZWISKO, STATUS, TYP, DATA_ZM_HASLA) "
                "VALUES (?, ?, 'Administrator', 'Administrator', 1, 2, ?)");
        q.bind(1, adminUser).bind(2, StoreSecret(adminDigest)).bind(3, TodayText()).exec();
        tx.commit();
    }
    storage->invalidateCache();
    storage_ = std::move(storage);
    opened_ = true;
    hasSchema_ = true;
    // An operator of another database is nobody here.
    if (previous != path)
        endSession();
    if (writesBlocked_)
        storage_->setReadOnly(true);
    failed.release();
}

void Engine::openServer(const PgLocation& location)
{
    // A failed attempt while the server was away (the client's reconnect
    // loop) keeps the session for its re-attach.
    // Another files folder is another place too: the session ends.
    bool same =
        (opened_ ? currentPath() : serverTried_) == location.key() && folderTried_ == location.filesFolder;
    close();
    if (!same)
        endSession();
    serverTried_ = location.key();
    folderTried_ = location.filesFolder;
    opened_ = true;
    ScopeExit failed(
        [this]
        {
            opened_ = false;
            hasSchema_ = false;
        });
    auto storage = std::make_unique<PgStorage>(location, &stop_);
    hasSchema_ = HasSchema(*storage);
    if (hasSchema_)
    {
        UpgradePgSchema(*storage);
        StoreDefaults(*storage);
    }
    storage_ = std::move(storage);
    server_ = location;
    failed.release();
    if (writesBlocked_)
        storage_->setReadOnly(true);
}

void Engine::createServer(const PgLocation& location, const std::string& adminUser,
                          const std::string& adminDigest)
{
    if (storage_ && storage_->path() == location.key() && hasSchema_)
        return;
    openServer(location);
    if (hasSchema_)
        return;
    if (adminUser.empty())
        throw EngineError("Brak nazwy administratora bazy danych");
    if (adminDigest.size() != 32 ||
        adminDigest.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw EngineError("Niepoprawne hasło administratora bazy danych");
    Storage& db = *storage_;
    {
        ScopeExit forget([&db] { db.invalidateCache(); });
        Transaction tx(db);
        // Another workstation may have made it while this one waited.
        if (!HasSchema(db))
        {
            CreatePgSchema(db);
            StoreDefaultTemplates(db);
            StoreShippedProfessions(db);
            Query q(db, "INSERT INTO OPERATOR (USER_NAME, HASLO, IMIE, NAZWISKO, STATUS, TYP, DATA_ZM_HASLA) "
                        "VALUES (?, ?, 'Administrator', 'Administrator', 1, 2, ?)");
            q.bind(1, adminUser).bind(2, StoreSecret(adminDigest)).bind(3, TodayText()).exec();
        }
        tx.commit();
    }
    hasSchema_ = true;
}

Answer Engine::runNamedQuery(Context& ctx, const NamedQuery& q, const Request& req)
{
    std::string sql = q.sql;
    std::vector<Value> extra;
    bool wantsCond = sql.find("$WARUNEK") != std::string::npos;
    bool wantsOrder = sql.find("$KOLEJNOSC") != std::string::npos;
    if (wantsCond || wantsOrder)
    {
        ColumnSet cols;
        cols.addQualifiersOf(sql);
        if (q.table)
        {
            for (const ColumnInfo& c : ctx.table(q.table))
            {
                if (!IsHiddenColumn(q.table, c.name))
                    cols.add(c.name, c.name, c.kind == ColumnKind::Text);
            }
        }
        else
        {
            std::string probe = sql;
            ReplaceAll(probe, "$WARUNEK", "");
            ReplaceAll(probe, "$KOLEJNOSC", "");
            Query p(ctx, probe);
            for (int i = 0; i < p.columns(); ++i)
                cols.add(p.name(i), {}, p.kind(i) == ColumnKind::Text);
        }
        std::string cond;
        std::string where = req.attr("WARUNEK_SQL");
        if (wantsCond && !Blank(where))
        {
            SqlFragment f = ParseCondition(where, cols);
            std::string s;
            int n = 0;
            for (char c : f.sql)
            {
                if (c == '?')
                    s += ":_W" + std::to_string(++n);
                else
                    s += c;
            }
            cond = " AND (" + s + ")";
            extra = std::move(f.binds);
        }
        std::string order;
        std::string by = req.attr("KOLEJNOSC");
        if (!Blank(by))
            order = " ORDER BY " + ParseOrder(by, cols, ctx.db().textCollation());
        else if (q.orderDefault)
            order = std::string(" ORDER BY ") + q.orderDefault;
        ReplaceAll(sql, "$WARUNEK", cond);
        ReplaceAll(sql, "$KOLEJNOSC", wantsOrder ? order : "");
    }
    auto prepare = [&](std::string_view text)
    {
        Query query(ctx, text);
        query.bindRequest(req, &session_);
        for (std::size_t i = 0; i < extra.size(); ++i)
            query.statement().bindNamed("_W" + std::to_string(i + 1), extra[i]);
        return query;
    };
    bool textRows = req.attr("FORMAT") == "XMLSTR";
    switch (q.shape)
    {
    case Shape::Record:
    {
        Query query = prepare(sql);
        return RecordFromQuery(query, q.title ? q.title : q.command);
    }
    case Shape::Table:
    {
        Query query = prepare(sql);
        return TableFromQuery(query, textRows, &ctx);
    }
    case Shape::Id:
    {
        Query query = prepare(sql);
        return IdFromQuery(query);
    }
    case Shape::Html:
    {
        Query query = prepare(sql);
        return HtmlFromQuery(query, q.title ? q.title : q.command);
    }
    case Shape::Text:
    {
        Query query = prepare(sql);
        return Answer::Text(query.step() ? query.text(0) : std::string());
    }
    case Shape::Status:
        for (const std::string& part : SplitStatements(sql))
        {
            Query query = prepare(part);
            query.exec();
        }
        return Answer::Ok();
    }
    return Answer::Ok();
}

Answer Engine::dispatch(Context& ctx, const Request& req, bool nested)
{
    const std::string action = req.action();
    const RegistryEntry* e = Registry::instance().find(req, action);
    unsigned flags = e ? e->flags() : 0;
    if (nested && ((flags & (kPublic | kNoSchema)) || !NestedAllowed(req, action)))
        throw EngineError("Polecenie " + std::string(req.name()) +
                          " nie może być wykonane wewnątrz transakcji");
    if (!nested)
    {
        if (!(flags & kNoSchema) || !e)
        {
            if (!opened_)
                throw EngineError(kMsgNotOpen);
            if (!hasSchema_ || !storage_)
                throw EngineError(kMsgNoSchema);
        }
        if (!(flags & kPublic) && !session_.loggedIn())
            throw EngineError(kMsgNotLoggedIn);
    }
    // An operator's write goes into the operations log inside its own
    // transaction; reads leave no trace.
    const bool logged = !nested && session_.loggedIn() && !writesBlocked_ && hasSchema_;
    if (!e)
    {
        if (logged)
            ctx.expectLoggedWrite(req);
        return GenericCommand(ctx, req, {});
    }
    auto checkRights = [&]
    {
        AccessCheck check{req.name(), {}, flags & kWrite ? Access::Write : Access::Read, req, action};
        check.rule = &e->rule();
        if (flags & kWrite)
        {
            check.family = req.name();
            ctx.requireWrite(check);
        }
        else if (!(flags & kPublic))
            ctx.requireRead(check);
    };
    // Who may run it first, then whether its edits name their counters.
    auto checkAccess = [&]
    {
        checkRights();
        if (!nested && session_.loggedIn())
            RequireCountersNamed(req, &e->rule(), !gMarkup.known || gMarkup.edits);
    };
    // A refusal a handler returns is thrown where the caller could miss it:
    // a write's and a nested command's refusal has the one road of a throw.
    auto handled = [&]
    {
        Answer a = e->handler->fn(ctx, req);
        if (!a.ok() && ((flags & kWrite) || nested))
            throw EngineError(a.desc());
        return a;
    };
    if ((flags & kFetchesFirst) && e->handler)
    {
        // Nothing is held while the outside server answers: the rights are
        // read in a read of their own, the handler writes in its own short
        // write, the log's row with it.
        if (nested || ctx.db().inTransaction())
            throw EngineError("Polecenie " + std::string(req.name()) +
                              " nie może być wykonane wewnątrz transakcji");
        {
            Transaction read(ctx, Transaction::kReadTx);
            checkAccess();
            read.commit();
        }
        if (logged && (flags & kWrite))
            ctx.expectLoggedWrite(req);
        return handled();
    }
    bool transactional =
        !(flags & kNoSchema) && (e->handler || (flags & kWrite) || e->query->shape == Shape::Status);
    if (!transactional)
    {
        checkAccess();
        return e->handler ? handled() : runNamedQuery(ctx, *e->query, req);
    }
    // Commands that only read take no write lock.
    bool writes = (flags & (kWrite | kLocksForWrite)) || (e->query && e->query->shape == Shape::Status);
    // An operator's write is logged with when it began.
    const bool logsWrite = logged && (flags & kWrite);
    const std::int64_t startMs = logsWrite ? SteadyMs() : 0;
    char startText[kStampSize] = "";
    if (logsWrite)
        LocalStamp(startText);
    // A command nested in another's SQLite transaction takes no savepoint:
    // no caller of a nested command goes on after its failure, which undoes
    // the whole transaction (a server keeps its savepoints).
    std::optional<Transaction> tx;
    if (!nested || !ctx.db().inTransaction() || ctx.db().isServer())
        tx.emplace(ctx, writes ? Transaction::kWriteTx : Transaction::kReadTx);
    // The rights are read in the command's transaction (with its first
    // statement on a server).
    checkAccess();
    Answer a = e->handler ? handled() : runNamedQuery(ctx, *e->query, req);
    // A read's returned refusal: its transaction rolled back as a thrown one's.
    if (!a.ok())
        return a;
    if (startText[0] && !writesBlocked_ && session_.loggedIn())
        ctx.logWrite(req, startMs, startText, action);
    if (tx)
        tx->commit();
    return a;
}

Answer Engine::answerKeyed(Context& ctx, const Request& req)
{
    const std::string key = req.attr(kWriteKeyAttr);
    // Handlers see the command as it was before the key was added.
    CommandOutline::running().clear();
    req.node().remove_attribute(kWriteKeyAttr);
    if (!WriteKeyValid(key))
        throw EngineError("Niepoprawny klucz zapisu");
    const RegistryEntry* e = Registry::instance().find(req);
    const unsigned flags = e ? e->flags() : 0;
    // Session and connection commands, and whatever is refused anyway, keep no key.
    if ((flags & (kPublic | kNoSchema)) || !opened_ || !hasSchema_ || !storage_ || !session_.loggedIn() ||
        writesBlocked_)
        return dispatch(ctx, req, false);
    // A registered read runs again harmlessly: it keeps no key.
    if (e && !(flags & (kWrite | kLocksForWrite | kFetchesFirst)) &&
        !(e->query && e->query->shape == Shape::Status))
        return dispatch(ctx, req, false);
    auto stored = [&](Answer& a)
    {
        Query q(ctx, "SELECT RODZAJ, ID_WYNIK, OPIS, DANE FROM SZK_KLUCZ_ZAPISU "
                     "WHERE ID_OPERATOR = ? AND KLUCZ = ?");
        q.bind(1, session_.operatorId).bind(2, key);
        if (!q.step())
            return false;
        if (q.integer(0) == kAnswerNotKept)
            throw EngineError(kMsgAnswerNotKept);
        if (q.integer(0) == kAnswerDropped)
            throw EngineError(kMsgAnswerDropped);
        a.kind_ = static_cast<Answer::Kind>(q.integer(0));
        a.id_ = q.integer(1);
        a.desc_ = q.text(2);
        a.data_ = q.text(3);
        return true;
    };
    auto keepKey = [&](const Answer& answered)
    {
        const bool kept = answered.desc().size() + answered.dataSize() <= kMostKeptAnswerBytes;
        Query keep(ctx,
                   "INSERT INTO SZK_KLUCZ_ZAPISU (ID_OPERATOR, KLUCZ, CZAS, RODZAJ, ID_WYNIK, OPIS, DANE) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");
        keep.bind(1, session_.operatorId)
            .bind(2, key)
            .bind(3, std::int64_t(std::time(nullptr)))
            .bind(4, kept ? static_cast<int>(answered.kind()) : kAnswerNotKept)
            .bind(5, answered.id())
            .bind(6, kept ? answered.desc() : std::string())
            .bind(7, kept ? answered.data() : std::string())
            .execLater();
    };
    // On a server the key is looked up before the write begins (a key is
    // committed with its write): a look-up inside a serializable write
    // would make every other workstation's key written meanwhile a
    // conflict. The same key stored meanwhile makes this write's own key a
    // duplicate, and it is refused whole.
    ctx.setWriteKey(key);
    Answer a;
    if (flags & kFetchesFirst)
    {
        // Run with no transaction open; its key is kept after its own write.
        if (stored(a))
            return a;
        a = dispatch(ctx, req, false);
        Transaction tx(ctx);
        Answer seen;
        if (!stored(seen))
            keepKey(a);
        tx.commit();
        thinKeysNowAndThen(ctx);
        return a;
    }
    // A write answered from its key delivers on what it queued.
    if (storage_->isServer() && stored(a))
    {
        Outbox::ResumeKeyedWrite(ctx);
        return a;
    }
    Transaction tx(ctx);
    if (!storage_->isServer() && stored(a))
    {
        Outbox::ResumeKeyedWrite(ctx);
        tx.commit();
        return a;
    }
    const bool recordGone = RequireUnchangedRecords(ctx, req);
    a = RunNamingRecords(recordGone, [&] { return dispatch(ctx, req, false); });
    keepKey(a);
    tx.commit();
    thinKeysNowAndThen(ctx);
    return a;
}

void Engine::thinKeysNowAndThen(Context& ctx)
{
    if (++keysSinceThinning_ < kKeysBetweenThinning)
        return;
    keysSinceThinning_ = 0;
    // The write before has been answered: a thinning that loses a conflict
    // is left to the next one.
    try
    {
        Transaction tx(ctx);
        ThinWriteKeys(ctx, session_.operatorId);
        tx.commit();
    }
    catch (const EngineError& err)
    {
        EngineLog(std::string("Klucze zapisu: ") + err.what());
    }
}

bool Engine::rerunnable(const Request& req) const
{
    if (!opened_ || !hasSchema_ || !storage_ || !storage_->isServer() || writesBlocked_ ||
        !session_.loggedIn())
        return false;
    try
    {
        const RegistryEntry* e = Registry::instance().find(req);
        return !e || !(e->flags() & (kPublic | kNoSchema | kOneWriter | kFetchesFirst));
    }
    catch (const EngineError&)
    {
        return false;
    }
}

Answer Engine::answer(const Request& req)
{
    // A write key is taken off the command while it runs: put back for a re-run.
    const bool keyed = gMarkup.known ? gMarkup.writeKey : req.has(kWriteKeyAttr);
    const std::string key = keyed ? req.attr(kWriteKeyAttr) : std::string();
    const auto started = std::chrono::steady_clock::now();
    for (int run = 1;; ++run)
    {
        // A run again walks the command as its first run left it.
        if (run > 1)
        {
            gMarkup.known = false;
            CommandOutline::running().clear();
        }
        Context ctx(*this, storage_.get());
        Storage* const db = storage_.get();
        const bool reruns = rerunnable(req);
        const std::uint64_t committed = db ? db->writesCommitted() : 0;
        const std::uint64_t generation = sessionGeneration_;
        const std::int64_t operatorId = session_.operatorId;
        if (db)
        {
            db->clearConflicts();
            db->setOneWriter(!reruns);
            if (run > 1)
                db->awaitWritesInFlight();
        }
        ScopeExit oneWriter(
            [&]
            {
                if (db && storage_.get() == db)
                    db->setOneWriter(true);
            });
        std::optional<Answer> done;
        try
        {
            Answer a = [&]
            {
                // A write sent again under its key is answered from the key
                // before anything else (its counters have moved on with it).
                if (keyed)
                    return answerKeyed(ctx, req);
                if (!opened_ || !hasSchema_ || !storage_ || writesBlocked_ || !session_.loggedIn() ||
                    (gMarkup.known && !gMarkup.counters) || !CarriesChangeCounter(req))
                    return dispatch(ctx, req, false);
                // The counters are compared in the write transaction (under
                // the records' locks on a server), before the command writes
                // anything of its own.
                Transaction tx(ctx, Transaction::kWriteTx);
                const bool recordGone = RequireUnchangedRecords(ctx, req);
                Answer checked = RunNamingRecords(recordGone, [&] { return dispatch(ctx, req, false); });
                tx.commit();
                return checked;
            }();
            oneWriter.release();
            if (db && storage_.get() == db)
                db->setOneWriter(true);
            ctx.writeAttempts();
            done = std::move(a);
        }
        catch (const EngineError&)
        {
            // Lost a conflict with another workstation's write: nothing of
            // it stays, so it runs again on what that one wrote.
            const bool again = reruns && storage_.get() == db && db->conflicted() &&
                               db->writesCommitted() == committed && sessionGeneration_ == generation &&
                               session_.operatorId == operatorId && !stop_.load();
            if (again && run < kMaxRuns && std::chrono::steady_clock::now() - started < kRerunTime)
            {
                if (keyed && !req.has(kWriteKeyAttr))
                    req.node().append_attribute(kWriteKeyAttr) = key.c_str();
                thread_local std::minstd_rand random(std::random_device{}());
                // Up to a quarter of a second apart: a server busy with long
                // transactions (of any of its databases) may refuse for
                // seconds; the runs end at kRerunTime.
                const int spread = 2 << std::min(run, 7);
                std::this_thread::sleep_for(std::chrono::microseconds(
                    std::uniform_int_distribution<int>(500, spread * 1000)(random)));
                continue;
            }
            if (again)
                EngineLog("PostgreSQL: polecenie " + std::string(req.name()) + " przegrało konflikt zapisu " +
                          std::to_string(run) + " razy");
            oneWriter.release();
            if (db && storage_.get() == db)
                db->setOneWriter(true);
            ctx.writeAttempts();
            throw;
        }
        // Committed: what acts outside the database runs now (never after
        // a refusal, as after a thrown one).
        if (done->ok())
            ctx.runAfterCommit(*done);
        return std::move(*done);
    }
}

std::string Engine::execute(std::string_view text)
{
    return run(text).envelope();
}

void Engine::setFileMapped(bool mapped)
{
    fileMapped_.store(mapped);
    std::unique_lock lock(runMutex_, std::try_to_lock);
    if (lock.owns_lock() && storage_)
        storage_->setFileMapped(mapped);
}

Answer Engine::run(std::string_view text)
{
    std::lock_guard lock(runMutex_);
    ReleaseAnswerArena();
    if (storage_)
        storage_->setFileMapped(fileMapped_.load());
    stop_.store(false);
    {
        std::lock_guard plock(progressMutex_);
        progress_.clear();
    }
    {
        std::lock_guard slock(stopMutex_);
        stopAskedAt_.reset();
    }
    runningSocket_.store(storage_ ? storage_->connectionSocket() : -1);
    running_.store(true);
    Answer result;
    try
    {
        static constexpr const char* kBadFormat = "Niepoprawny format polecenia: ";
        if (text.size() > kMaxCommandBytes)
            throw EngineError(std::string(kBadFormat) + "polecenie jest zbyt długie");
        std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start != std::string_view::npos && text.substr(start, kMarker.size()) == kMarker)
            text.remove_prefix(start + kMarker.size());
        ParserNeeds needs;
        if (std::string bad = ForbiddenCharacter(text, &needs.returns); !bad.empty())
            throw EngineError(kBadFormat + bad);
        if (std::string bad = CheckMarkup(text, needs); !bad.empty())
            throw EngineError(kBadFormat + bad);
        static std::once_flag parserBlocks;
        std::call_once(parserBlocks,
                       [] { pugi::set_memory_management_functions(&ParserAllocate, &ParserFree); });
        pugi::xml_document doc;
        // The same document as with every option the text could need.
        const unsigned options = needs.options();
        // The parser works in place on a copy (no buffer of its own to take and give back).
        if (parsed_.capacity() > kKeptParsed)
            std::string().swap(parsed_);
        parsed_.assign(text);
        pugi::xml_parse_result pr =
            doc.load_buffer_inplace(parsed_.data(), parsed_.size(), options, pugi::encoding_utf8);
        if (!pr)
            throw EngineError(kBadFormat + std::string(pr.description()));
        pugi::xml_node root;
        int elements = 0;
        for (pugi::xml_node n = doc.first_child(); Present(n); n = n.next_sibling())
        {
            switch (n.type())
            {
            case pugi::node_element:
                root = n;
                ++elements;
                break;
            case pugi::node_declaration:
                // Only in front of everything else.
                if (n != doc.first_child())
                    elements = 2;
                break;
            case pugi::node_comment:
            case pugi::node_pi:
                break;
            default:
                elements = 2;
                break;
            }
        }
        if (elements != 1)
            throw EngineError(std::string(kBadFormat) + "oczekiwany jeden element główny");
        CommandMarkup markup;
        CommandOutline& outline = CommandOutline::running();
        outline.begin();
        if (std::string bad = CheckElements(root, markup, outline); !bad.empty())
            throw EngineError(kBadFormat + bad);
        markup.known = true;
        gMarkup = markup;
        outline.finish();
        ScopeExit forget(
            [&outline]
            {
                gMarkup = CommandMarkup();
                outline.clear();
            });
        result = answer(Request(root));
    }
    catch (const Stopped&)
    {
        result = Answer::Error(kMsgStopped);
    }
    catch (const EngineError& e)
    {
        result = Answer::Error(e.what());
    }
    catch (const std::bad_alloc&)
    {
        result = Answer::Error("Brak pamięci do wykonania polecenia");
    }
    catch (const std::exception&)
    {
        result = Answer::Error("Błąd wewnętrzny modułu danych");
    }
    // A stop that came while the command finished still cancels it when it
    // left nothing written; a finished write stays.
    running_.store(false);
    runningSocket_.store(-1);
    stop_.store(false);
    return result;
}

} // namespace szk::engine
