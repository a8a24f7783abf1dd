// SQL > TRESC: the statements a client sends as text. For an operator who
// is no administrator none runs as it stands: the text must take the one form
//   SELECT column, ... FROM source [WHERE condition] [ORDER BY order]
// where the source is one of the fixed views below (written as the client
// writes it), the columns are names of that view ([alias.]NAME), the
// condition and the order go through the engine's condition grammar (values
// bound) and the view itself is the engine's own SQL.
// An administrator's text of another form runs as one statement: a text
// beginning with SELECT or WITH is a query, run read-only whatever it holds;
// on a file any other is a change of data, run only while writes are
// allowed; on a server a query runs under the database's role for direct
// SQL (Schema.h), which reads the school's tables and nothing else.
#include "core/Engine.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/Schema.h"
#include "core/SqliteStorage.h"

#include <cctype>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgRefused = "Niedozwolone zapytanie: ";
constexpr std::size_t kMaxStatement = 8000;
constexpr int kMaxDepth = 1000;

// The groups of the group tree with their course data ("grupa", joined to
// the categories "ktgoria" as one view).
constexpr const char* kGroupView =
    "(SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.WYZEJ AS WYZEJ, k.POZIOM AS POZIOM, k.NAZWA AS NAZWA, "
    "k.PELNA_NAZWA AS PELNA_NAZWA, k.SYMBOL AS SYMBOL, k.STATUS AS STATUS, k.TYP AS TYP, "
    "k.JEDNOSTKA_NAUKI AS JEDNOSTKA_NAUKI, k.DLUGOSC_NAUKI AS DLUGOSC_NAUKI, k.ROK_SEMESTR AS ROK_SEMESTR, "
    "CASE WHEN EXISTS (SELECT 1 FROM KATEGORIA c WHERE c.WYZEJ = k.ID_KATEGORIA) THEN 1 ELSE 0 END "
    "AS MA_POTOMKA FROM KATEGORIA k WHERE k.PRZESTRZEN = 'GRUPA') v";

// The FROM texts accepted, lower case with single blanks and no blank
// around "=".
constexpr std::string_view kGroupSources[] = {
    "grupa",
    "grupa g",
    "grupa g join ktgoria k on k.id_kategoria=g.id_kategoria",
    "grupa g join ktgoria k on g.id_kategoria=k.id_kategoria",
};

enum class Computed
{
    None,
    Path,        // SCIEZKA: names from the top of the tree, "/"-separated
    Subordinates // LISTA_PODRZEDNYCH: ids of every element below, comma-separated
};

struct ViewColumn
{
    std::string_view name;
    int type;
    Computed computed = Computed::None;
};

constexpr ViewColumn kGroupColumns[] = {
    {"ID_KATEGORIA", kTypeInteger},
    {"WYZEJ", kTypeInteger},
    {"POZIOM", kTypeInteger},
    {"NAZWA", kTypeText},
    {"PELNA_NAZWA", kTypeText},
    {"SYMBOL", kTypeText},
    {"STATUS", kTypeInteger},
    {"TYP", kTypeInteger},
    {"JEDNOSTKA_NAUKI", kTypeText},
    {"DLUGOSC_NAUKI", kTypeInteger},
    {"ROK_SEMESTR", kTypeInteger},
    {"MA_POTOMKA", kTypeInteger},
    {"SCIEZKA", kTypeText, Computed::Path},
    {"LISTA_PODRZEDNYCH", kTypeText, Computed::Subordinates},
};

[[noreturn]] void Refuse(std::string_view what)
{
    throw EngineError(kMsgRefused + std::string(what));
}

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && Blank(s[b]))
        ++b;
    while (e > b && Blank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lower case, blanks collapsed to one, none around "=".
std::string Normalized(std::string_view s)
{
    std::string out;
    for (char c : Lower(Trim(s)))
    {
        if (Blank(c))
        {
            if (!out.empty() && out.back() != ' ' && out.back() != '=')
                out += ' ';
            continue;
        }
        if (c == '=' && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += c;
    }
    return out;
}

bool WordAt(const std::string& lower, std::size_t at, std::string_view word)
{
    if (lower.compare(at, word.size(), word) != 0)
        return false;
    const bool before = at == 0 || Blank(lower[at - 1]);
    const std::size_t end = at + word.size();
    const bool after = end == lower.size() || Blank(lower[end]);
    return before && after;
}

std::size_t FindWord(const std::string& lower, std::string_view word, std::size_t from)
{
    for (std::size_t at = lower.find(word, from); at != std::string::npos; at = lower.find(word, at + 1))
        if (WordAt(lower, at, word))
            return at;
    return std::string::npos;
}

// The last "ORDER BY" after from; npos when none.
std::size_t FindOrderBy(const std::string& lower, std::size_t from, std::size_t& byEnd)
{
    for (std::size_t at = lower.rfind("order"); at != std::string::npos && at >= from;
         at = at == 0 ? std::string::npos : lower.rfind("order", at - 1))
    {
        if (!WordAt(lower, at, "order"))
            continue;
        std::size_t b = at + 5;
        while (b < lower.size() && Blank(lower[b]))
            ++b;
        if (WordAt(lower, b, "by"))
        {
            byEnd = b + 2;
            return at;
        }
    }
    return std::string::npos;
}

struct Statement
{
    std::string select, from, where, order;
};

Statement Split(const std::string& text)
{
    if (text.size() > kMaxStatement)
        Refuse("zbyt długi tekst");
    const std::string lower = Lower(text);
    std::size_t start = 0;
    while (start < lower.size() && Blank(lower[start]))
        ++start;
    if (!WordAt(lower, start, "select"))
        Refuse("oczekiwane SELECT");
    const std::size_t from = FindWord(lower, "from", start + 6);
    if (from == std::string::npos)
        Refuse("brak FROM");
    std::size_t byEnd = 0;
    const std::size_t where = FindWord(lower, "where", from + 4);
    std::size_t order = FindOrderBy(lower, from + 4, byEnd);
    if (order != std::string::npos && where != std::string::npos && order < where)
        order = std::string::npos;
    Statement s;
    s.select = text.substr(start + 6, from - start - 6);
    const std::size_t fromEnd = where != std::string::npos ? where : order;
    s.from = text.substr(from + 4, fromEnd == std::string::npos ? std::string::npos : fromEnd - from - 4);
    if (where != std::string::npos)
        s.where =
            Trim(text.substr(where + 5, order == std::string::npos ? std::string::npos : order - where - 5));
    if (order != std::string::npos)
        s.order = Trim(text.substr(byEnd));
    return s;
}

// The columns of the select list, in order.
std::vector<const ViewColumn*> SelectList(std::string_view list)
{
    std::vector<const ViewColumn*> out;
    std::size_t at = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', at);
        std::string item =
            Trim(list.substr(at, comma == std::string::npos ? std::string_view::npos : comma - at));
        const std::size_t dot = item.find('.');
        std::string name = dot == std::string::npos ? item : item.substr(dot + 1);
        std::string qualifier = dot == std::string::npos ? std::string() : Lower(item.substr(0, dot));
        if (qualifier != "" && qualifier != "g" && qualifier != "k" && qualifier != "grupa")
            Refuse(item);
        const ViewColumn* found = nullptr;
        for (const ViewColumn& c : kGroupColumns)
            if (CanonicalName(name) == c.name)
                found = &c;
        if (!found)
            Refuse(item.empty() ? "brak nazwy kolumny" : item);
        out.push_back(found);
        if (comma == std::string::npos)
            return out;
        at = comma + 1;
    }
}

std::string Subordinates(Context& ctx, std::int64_t id)
{
    Query q(ctx, "WITH RECURSIVE sub(ID, LVL) AS (SELECT ID_KATEGORIA, CAST(1 AS BIGINT) FROM KATEGORIA "
                 "WHERE WYZEJ = ?1 AND ID_KATEGORIA <> ?1 UNION ALL SELECT k.ID_KATEGORIA, sub.LVL + 1 "
                 "FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID WHERE sub.LVL < ?2) "
                 "SELECT DISTINCT ID FROM sub ORDER BY ID");
    q.bind(1, id).bind(2, std::int64_t(kMaxDepth));
    std::string out;
    while (q.step())
        out += (out.empty() ? "" : ",") + std::to_string(q.integer(0));
    return out;
}

Answer ViewStatement(Context& ctx, const std::string& text)
{
    const Statement s = Split(text);
    const std::string from = Normalized(s.from);
    bool known = false;
    for (std::string_view source : kGroupSources)
        known = known || from == source;
    if (!known)
        Refuse("nieznane źródło danych");
    const std::vector<const ViewColumn*> select = SelectList(s.select);

    ColumnSet names;
    for (const ViewColumn& c : kGroupColumns)
        if (c.computed == Computed::None)
            names.add(c.name, "v." + std::string(c.name), c.type == kTypeText);

    std::string sql = "SELECT ";
    for (const ViewColumn* c : select)
        if (c->computed == Computed::None)
            sql += "v." + std::string(c->name) + ", ";
    sql += "v.ID_KATEGORIA AS SZK_ID FROM ";
    sql += kGroupView;
    SqlFragment where;
    if (!s.where.empty())
    {
        where = ParseCondition(s.where, names);
        sql += " WHERE " + where.sql;
    }
    if (!s.order.empty())
        sql += " ORDER BY " + ParseOrder(s.order, names, ctx.db().textCollation());

    Query q(ctx, sql);
    q.bindAll(where.binds);
    std::vector<Column> columns;
    for (const ViewColumn* c : select)
        columns.push_back({std::string(c->name), c->type});
    TableWriter out(columns);
    const int idColumn = q.column("SZK_ID");
    while (q.step())
    {
        ctx.checkStop();
        out.beginRow();
        int at = 0;
        for (const ViewColumn* c : select)
        {
            switch (c->computed)
            {
            case Computed::Path:
                out.cell(CategoryPathText(ctx, q.integer(idColumn)));
                break;
            case Computed::Subordinates:
                out.cell(Subordinates(ctx, q.integer(idColumn)));
                break;
            default:
                out.cell(q.text(at++));
            }
        }
        out.endRow();
    }
    return out.finish();
}

constexpr const char* kMsgReadOnly = "Zapytanie nie może zmieniać danych";
constexpr const char* kMsgNotAllowed = "Polecenie niedozwolone w zapytaniu SQL: ";
constexpr const char* kMsgServerReadOnly = "Zapytanie SQL na serwerze może tylko odczytywać dane";
constexpr const char* kMsgNoRole = "Baza danych na serwerze nie ma roli do zapytań SQL (tworzy ją raz "
                                   "administrator serwera): zapytania nie wykonano";

// Statements that would end or change the engine's own transaction or
// connection, or reach files of the server.
constexpr std::string_view kRefusedWords[] = {
    "BEGIN",   "START",  "COMMIT", "END",    "ROLLBACK", "ABORT",      "SAVEPOINT",
    "RELEASE", "ATTACH", "DETACH", "VACUUM", "PRAGMA",   "SET",        "RESET",
    "COPY",    "LOAD",   "LISTEN", "NOTIFY", "PREPARE",  "DEALLOCATE",
};

// The text after leading blanks and comments.
std::string_view SkipLead(std::string_view s)
{
    while (true)
    {
        std::size_t b = 0;
        while (b < s.size() && Blank(s[b]))
            ++b;
        s.remove_prefix(b);
        if (s.substr(0, 2) == "--")
        {
            const std::size_t nl = s.find('\n');
            s = nl == std::string_view::npos ? std::string_view() : s.substr(nl + 1);
        }
        else if (s.substr(0, 2) == "/*")
        {
            const std::size_t end = s.find("*/", 2);
            s = end == std::string_view::npos ? std::string_view() : s.substr(end + 2);
        }
        else
            return s;
    }
}

bool WordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Words of the text in upper case, in order.
std::vector<std::string> Words(std::string_view s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size())
    {
        if (!WordChar(s[i]))
        {
            ++i;
            continue;
        }
        std::size_t b = i;
        while (i < s.size() && WordChar(s[i]))
            ++i;
        out.push_back(CanonicalName(s.substr(b, i - b)));
    }
    return out;
}

// The engine's own tables (SZK_*), out of reach whole.
bool EngineTable(std::string_view name)
{
    return CanonicalName(name).starts_with("SZK_");
}

// Password digests and the engine's own tables stay out of reach.
bool HiddenName(std::string_view upper)
{
    return upper == "HASLO" || upper.starts_with("SZK_");
}

// On a server the role holds the statement's rights, but the server account
// may leave a role within its transaction: through set_config of "role" (or
// the update rule of pg_settings that calls it), from any text run as SQL
// (which could name it unseen), from a name written in Unicode escapes. A
// lock of the session would outlive the command.
bool ServerRefusedName(std::string_view upper)
{
    for (std::string_view name : {"SET_CONFIG", "PG_SETTINGS", "TS_STAT", "TS_REWRITE"})
        if (upper == name)
            return true;
    for (std::string_view start :
         {"QUERY_TO_XML", "CURSOR_TO_XML", "DBLINK", "PG_ADVISORY", "PG_TRY_ADVISORY"})
        if (upper.starts_with(start))
            return true;
    return false;
}

bool UnicodeEscapes(std::string_view text)
{
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1))
        if (at > 0 && (text[at - 1] == 'u' || text[at - 1] == 'U') && at + 1 < text.size() &&
            (text[at + 1] == '\'' || text[at + 1] == '"'))
            return true;
    return false;
}

// On a file, while the statement is prepared and runs: the schema, the
// connection and the transaction stay as they are (no CREATE, DROP, ALTER,
// ATTACH, no pragma but those that describe tables), no hidden column and
// nothing of the engine's own tables is read or written (but by the
// schema's own triggers, SZK_*), and a query only reads.
class FileGuard
{
public:
    FileGuard(Context& ctx, SqliteStorage& file, bool query) : file_(file), query_(query)
    {
        Query q(ctx, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        while (q.step())
            if (EngineTable(q.textView(0)))
                triggers_.insert(q.text(0));
        file_.setUncached(true);
        sqlite3_set_authorizer(file_.handle(), &Authorize, this);
    }
    ~FileGuard()
    {
        sqlite3_set_authorizer(file_.handle(), nullptr, nullptr);
        file_.setUncached(false);
    }
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

    // What was refused first; empty when nothing was.
    const std::string& refused() const { return refused_; }

private:
    static int Authorize(void* self, int action, const char* first, const char* second, const char*,
                         const char* inner)
    {
        return static_cast<FileGuard*>(self)->judge(action, first ? first : "", second ? second : "", inner);
    }

    int deny(std::string what)
    {
        if (refused_.empty())
            refused_ = std::move(what);
        return SQLITE_DENY;
    }

    int judge(int action, std::string_view first, std::string_view second, const char* inner)
    {
        const bool schemaTrigger = inner && triggers_.count(inner);
        switch (action)
        {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_READ:
            if (!schemaTrigger && (EngineTable(first) || IsHiddenColumn(CanonicalName(first), second)))
                return deny(std::string(first) + "." + std::string(second));
            return SQLITE_OK;
        case SQLITE_FUNCTION:
            // Loading code, and the full-text tokenizer's pointer (read or
            // replaced), reach the process itself.
            for (std::string_view name : {"LOAD_EXTENSION", "FTS3_TOKENIZER"})
                if (CanonicalName(second) == name)
                    return deny(std::string(second));
            return SQLITE_OK;
        case SQLITE_PRAGMA:
            for (std::string_view name :
                 {"TABLE_INFO", "TABLE_XINFO", "INDEX_LIST", "INDEX_INFO", "INDEX_XINFO", "FOREIGN_KEY_LIST"})
                if (CanonicalName(first) == name)
                    return SQLITE_OK;
            return deny("PRAGMA " + std::string(first));
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            if (schemaTrigger)
                return SQLITE_OK;
            if (query_)
                return deny(kMsgReadOnly);
            if (EngineTable(first) ||
                (CanonicalName(first).starts_with("SQLITE_") && CanonicalName(first) != "SQLITE_SEQUENCE"))
                return deny(std::string(first));
            if (action == SQLITE_UPDATE && IsHiddenColumn(CanonicalName(first), second))
                return deny(std::string(first) + "." + std::string(second));
            return SQLITE_OK;
        default:
            // Schema changes, ATTACH and DETACH, transactions and savepoints,
            // ANALYZE, REINDEX and virtual tables.
            return deny("zmiana schematu lub połączenia");
        }
    }

    SqliteStorage& file_;
    bool query_;
    std::set<std::string> triggers_;
    std::string refused_;
};

// On a server, for the statement's transaction (read only): the database's
// role for direct SQL, checked first to carry no attribute and no other
// role's membership.
void EnterSqlRole(Context& ctx)
{
    Query(ctx, "SELECT set_config('transaction_read_only', 'on', true)").step();
    const std::string role = PgSqlRoleName(ctx.db());
    Query q(ctx, "SELECT CASE WHEN r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR "
                 "r.rolbypassrls OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid) OR NOT "
                 "pg_has_role(current_user, r.oid, 'MEMBER') THEN 0 ELSE 1 END "
                 "FROM pg_roles r WHERE r.rolname = CAST(? AS TEXT)");
    q.bind(1, role);
    if (!q.step() || q.integer(0) != 1)
    {
        EngineLog("PostgreSQL: rola " + role + " dla zapytań SQL nie istnieje lub ma prawa ponad odczyt");
        throw EngineError(kMsgNoRole);
    }
    Query(ctx, "SELECT set_config('role', CAST(? AS TEXT), true)").bind(1, role).step();
}

// The rows a query answers, without the columns named as hidden ones.
Answer QueryRows(Context& ctx, Query& q)
{
    std::vector<Column> all = ColumnsOf(q), shown;
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
        if (!HiddenName(CanonicalName(all[i].name)))
        {
            shown.push_back({CanonicalName(all[i].name), all[i].type});
            at.push_back(i);
        }
    TableWriter out(shown);
    while (q.step())
    {
        ctx.checkStop();
        out.beginRow();
        for (int i : at)
            out.cell(q.textView(i));
        out.endRow();
    }
    return out.finish();
}

Answer ServerStatement(Context& ctx, std::string_view text, const std::vector<std::string>& words, bool query)
{
    if (!query)
        throw EngineError(kMsgServerReadOnly);
    for (const std::string& w : words)
        if (ServerRefusedName(w))
            throw EngineError(kMsgRefused + w);
    if (UnicodeEscapes(text))
        Refuse("nazwy w zapisie U&");
    EnterSqlRole(ctx);
    Query q(ctx, text);
    Answer answer = QueryRows(ctx, q);
    Query(ctx, "SELECT set_config('role', 'none', true)").step();
    return answer;
}

Answer FileStatement(Context& ctx, const Request& req, SqliteStorage& file, std::string_view text, bool query)
{
    if (!query)
        ctx.requireWrite(req, "SQL", Access::Write);
    FileGuard guard(ctx, file, query);
    std::optional<Query> q;
    try
    {
        q.emplace(ctx, text);
    }
    catch (const EngineError&)
    {
        if (guard.refused() == kMsgReadOnly)
            throw EngineError(kMsgReadOnly);
        if (!guard.refused().empty())
            Refuse(guard.refused());
        throw;
    }
    if (query)
    {
        if (q->columns() == 0)
            throw EngineError(kMsgReadOnly);
        return QueryRows(ctx, *q);
    }
    q->exec();
    return Answer::Info("Polecenie wykonane, zmienione wiersze: " + std::to_string(ctx.db().changes()));
}

Answer DirectStatement(Context& ctx, const Request& req, std::string_view typed)
{
    const std::string_view text = SkipLead(typed);
    const std::vector<std::string> words = Words(text);
    if (words.empty())
        throw EngineError("Puste polecenie SQL");
    for (std::string_view w : kRefusedWords)
        if (words.front() == w)
            throw EngineError(kMsgNotAllowed + words.front());
    for (const std::string& w : words)
        if (HiddenName(w))
            throw EngineError(kMsgRefused + w);
    const std::string head = CanonicalName(text.substr(0, 6));
    const bool query = head.starts_with("SELECT") || head.starts_with("WITH");
    if (auto* file = dynamic_cast<SqliteStorage*>(&ctx.db()))
        return FileStatement(ctx, req, *file, text, query);
    return ServerStatement(ctx, text, words, query);
}

Answer Sql(Context& ctx, const Request& req)
{
    const std::string text = req.child("TRESC").text();
    if (!IsAdministrator(ctx.session()))
        return ViewStatement(ctx, text);
    try
    {
        return ViewStatement(ctx, text);
    }
    catch (const Stopped&)
    {
        throw;
    }
    catch (const EngineError&)
    {
    }
    return DirectStatement(ctx, req, text);
}

const Handler kHandlers[] = {
    {"SQL", nullptr, &Sql, kRead | RightOf(kRightSqlQuery)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
