// The administrator's server tools: the console's fixed commands (KONSOLA),
// the server's activity views (SERWER) with ending a running operation, and
// the review of an operator's log-ins and writes (LOG_OPERACJI PRZEGLAD).
#include "core/HandlerSupport.h"
#include "core/PgStorage.h"
#include "core/RightNumbers.h"
#include "core/Schema.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <unistd.h>

namespace szk::engine
{

namespace
{

std::string FirstRowText(Context& ctx, const char* sql)
{
    Query q(ctx, sql);
    return q.step() ? q.text(0) : std::string();
}

// ---------------------------------------------------------------- console

std::string ConsoleHelp(Context&);

std::string ConsoleVersion(Context& ctx)
{
    if (ctx.db().isServer())
        return "Serwer bazy danych: " + FirstRowText(ctx, "SELECT version()");
    return "Baza w pliku, SQLite " + FirstRowText(ctx, "SELECT sqlite_version()");
}

std::string ConsoleTime(Context&)
{
    return "Czas serwera: " + NowText();
}

std::string ConsoleDatabase(Context& ctx)
{
    if (ctx.db().isServer())
        return "Baza danych: " + FirstRowText(ctx, "SELECT current_database()") + ", rozmiar " +
               FirstRowText(ctx, "SELECT pg_size_pretty(pg_database_size(current_database()))");
    Query pages(ctx, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
    const std::int64_t bytes = pages.step() ? pages.integer(0) : 0;
    return "Baza danych: plik, rozmiar " + std::to_string(bytes / 1024) + " kB";
}

// Sessions whose client pinged in the last ten minutes.
std::string ConsoleSessions(Context& ctx)
{
    std::time_t t = std::time(nullptr) - 10 * 60;
    std::tm tm{};
    localtime_r(&t, &tm);
    char since[32];
    std::strftime(since, sizeof since, "%Y-%m-%d %H:%M:%S", &tm);
    Query q(ctx, "SELECT COUNT(*) FROM SESJA WHERE DATA_DO IS NULL AND DATA_OSTATNIA >= ?");
    q.bind(1, std::string(since));
    return "Otwarte sesje: " + std::to_string(q.step() ? q.integer(0) : 0);
}

struct ConsoleCommand
{
    std::string_view name;
    std::string_view help;
    std::string (*run)(Context&);
};

constexpr ConsoleCommand kConsole[] = {
    {"POMOC", "lista poleceń", &ConsoleHelp},
    {"WERSJA", "wersja serwera bazy danych", &ConsoleVersion},
    {"CZAS", "bieżący czas serwera", &ConsoleTime},
    {"BAZA", "nazwa i rozmiar bazy danych", &ConsoleDatabase},
    {"SESJE", "liczba otwartych sesji operatorów", &ConsoleSessions},
};

std::string ConsoleHelp(Context&)
{
    std::string out = "Polecenia:";
    for (const ConsoleCommand& c : kConsole)
        out += "\n" + std::string(c.name) + " - " + std::string(c.help);
    return out;
}

// One of the fixed commands, by name in any letter case; nothing else runs.
Answer Konsola(Context& ctx, const Request& req)
{
    std::string typed = req.attr("POLECENIE");
    const std::size_t b = typed.find_first_not_of(" \t\r\n");
    const std::size_t e = typed.find_last_not_of(" \t\r\n");
    const std::string name =
        b == std::string::npos ? std::string() : CanonicalName(typed.substr(b, e - b + 1));
    for (const ConsoleCommand& c : kConsole)
        if (name == c.name)
            return Answer::Text(c.run(ctx) + "\n");
    throw EngineError("Nieznane polecenie konsoli (POMOC podaje listę poleceń)");
}

// ---------------------------------------------------------------- activity

const std::vector<Column> kActivityColumns = {
    {"OPERATOR", kTypeText},   {"TYP_AKCJI", kTypeText},   {"AKCJA", kTypeText},
    {"CZAS_START", kTypeText}, {"CZAS_KONIEC", kTypeText}, {"CZAS_TRWANIA", kTypeText},
    {"PROCES", kTypeInteger},  {"STATUS", kTypeText},
};

// "YYYY-MM-DD HH:MM:SS" as seconds of the epoch (local time); -1 when it is not one.
std::int64_t Seconds(std::string_view stamp)
{
    std::tm tm{};
    if (stamp.size() < 19 ||
        std::sscanf(std::string(stamp.substr(0, 19)).c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
        return -1;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::string Duration(std::string_view from, std::string_view to)
{
    const std::int64_t a = Seconds(from), b = Seconds(to);
    if (a < 0 || b < a)
        return {};
    const std::int64_t s = b - a;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

std::string StampForOperator(std::string_view stamp, bool dayFirst)
{
    if (stamp.size() < 10)
        return std::string(stamp);
    return DayText(stamp.substr(0, 10), dayFirst) + std::string(stamp.substr(10));
}

std::string SinceText(std::int64_t secondsAgo)
{
    std::time_t t = std::time(nullptr) - secondsAgo;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string StampText(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string MillisText(std::int64_t ms)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000));
    return buf;
}

// The log of the server's operations: the log-ins (one row per session,
// ended by quitting or by the next log-in of the workstation; a session
// whose workstation stopped pinging is "Przerwana") and the writes of the
// operators, the latest first. PROCES is the session's id, on its log-in and
// on each write made in it.
// The writes are those of writeWhere from the time writesFrom on (before
// writesTo when given): on a file the range of the log's ids of those times
// as well, which its rows are read by.
Answer OperationLog(Context& ctx, const std::string& sessionWhere, const std::string& writeWhere,
                    const std::vector<Value>& binds, std::string_view writesFrom = {},
                    std::string_view writesTo = {})
{
    struct Row
    {
        std::string start;
        bool login = false;
        std::int64_t order = 0;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::string gone = SinceText(10 * 60);
    Query q(ctx, "SELECT coalesce(o.USER_NAME, '') AS OPERATOR, s.KOMP_NAZWA, s.NUMER_IP_WEWN, s.DATA_OD, "
                 "coalesce(s.DATA_DO, '') AS DATA_DO, s.DATA_OSTATNIA, s.ID_SESJI "
                 "FROM SESJA s LEFT JOIN OPERATOR o ON o.ID_OPERATOR = s.ID_OPERATOR WHERE " +
                     sessionWhere);
    q.bindAll(binds);
    while (q.step())
    {
        ctx.checkStop();
        const std::string start = q.text("DATA_OD"), end = q.text("DATA_DO"), last = q.text("DATA_OSTATNIA");
        std::string where = q.text("KOMP_NAZWA");
        const std::string address = q.text("NUMER_IP_WEWN");
        if (!address.empty())
            where += (where.empty() ? "" : " ") + ("(" + address + ")");
        const char* status = !end.empty() ? "Zakończona" : last < gone ? "Przerwana" : "Otwarta";
        rows.push_back({start,
                        true,
                        q.integer("ID_SESJI"),
                        {q.text("OPERATOR"), "Logowanie", where, StampForOperator(start, dayFirst),
                         StampForOperator(end, dayFirst), Duration(start, end.empty() ? last : end),
                         q.text("ID_SESJI"), status}});
    }
    std::optional<Query> writes;
    if (!writeWhere.empty())
    {
        const bool byIds = !ctx.db().isServer();
        writes.emplace(
            ctx,
            "SELECT coalesce(o.USER_NAME, '') AS OPERATOR, l.TYP_AKCJI, l.AKCJA, l.CZAS_START, l.CZAS_MS, "
            "l.ID_SESJI, l.ID_LOG FROM SZK_LOG_OPERACJI l "
            "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = l.ID_OPERATOR WHERE " +
                std::string(byIds ? "l.ID_LOG >= ? AND l.ID_LOG < ? AND " : "") + writeWhere);
        std::vector<Value> writeBinds;
        if (byIds)
        {
            writeBinds.emplace_back(LogKeyOf(writesFrom));
            writeBinds.emplace_back(writesTo.empty() ? std::numeric_limits<std::int64_t>::max()
                                                     : LogKeyOf(writesTo) + kLogWritesPerSecond);
        }
        writeBinds.insert(writeBinds.end(), binds.begin(), binds.end());
        writes->bindAll(writeBinds);
    }
    while (writes && writes->step())
    {
        Query& w = *writes;
        ctx.checkStop();
        const std::string start = w.text("CZAS_START");
        const std::int64_t ms = w.integer("CZAS_MS");
        const std::int64_t from = Seconds(start);
        const std::string end = from < 0 ? std::string() : StampText(from + (ms + 999) / 1000);
        rows.push_back(
            {start,
             false,
             w.integer("ID_LOG"),
             {w.text("OPERATOR"), w.text("TYP_AKCJI"), w.text("AKCJA"), StampForOperator(start, dayFirst),
              StampForOperator(end, dayFirst), MillisText(ms), w.text("ID_SESJI"), "Wykonana"}});
    }
    // The latest first; at the same second a write after its log-in.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b)
              {
                  if (a.start != b.start)
                      return a.start > b.start;
                  if (a.login != b.login)
                      return b.login;
                  return a.order > b.order;
              });
    TableWriter out(kActivityColumns);
    for (const Row& r : rows)
    {
        out.beginRow();
        for (const std::string& cell : r.cells)
            out.cell(cell);
        out.endRow();
    }
    return out.finish();
}

// The connections of this program to the server's database, or the
// operations running on them now but this one; the answer's DESC warns when
// the server account is a superuser or may make roles.
Answer ServerConnections(Context& ctx, bool activeOnly)
{
    std::string sql = "SELECT coalesce(o.USER_NAME, '') AS OPERATOR, coalesce(a.state, '') AS TYP_AKCJI, "
                      "coalesce(s.KOMP_NAZWA, '') AS AKCJA, "
                      "coalesce(to_char(" +
                      std::string(activeOnly ? "a.query_start" : "a.backend_start") +
                      ", 'YYYY-MM-DD HH24:MI:SS'), '') AS CZAS_START, "
                      "coalesce(to_char(date_trunc('second', now() - " +
                      (activeOnly ? "a.query_start" : "a.backend_start") +
                      "), 'HH24:MI:SS'), '') AS CZAS_TRWANIA, a.pid AS PROCES, "
                      "CASE WHEN a.state = 'active' THEN 'Aktywna' ELSE 'Bezczynna' END AS STATUS "
                      "FROM pg_stat_activity a "
                      "LEFT JOIN SZK_POLACZENIE p ON p.THREAD_ID = a.pid "
                      "LEFT JOIN SESJA s ON s.ID_SESJI = p.ID_SESJI "
                      "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = s.ID_OPERATOR "
                      "WHERE a.datname = current_database() AND a.application_name = 'szkola'";
    if (activeOnly)
        sql += " AND a.state = 'active' AND a.pid <> pg_backend_pid()";
    sql += " ORDER BY a.backend_start";
    std::string warning;
    {
        Query account(ctx, "SELECT current_setting('is_superuser'), current_user, (SELECT CASE WHEN "
                           "rolcreaterole THEN 1 ELSE 0 END FROM pg_roles WHERE rolname = current_user)");
        if (account.step() && account.textView(0) == "on")
            warning = "Konto serwera " + account.text(1) + " jest " + kMsgSuperuser;
        else if (account.integer(2) == 1)
            warning = "Konto serwera " + account.text(1) + " ma " + kMsgCreateRole;
    }
    Query q(ctx, sql);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    TableWriter out(kActivityColumns);
    while (q.step())
    {
        out.beginRow();
        out.cell(q.text("OPERATOR"));
        out.cell(q.text("TYP_AKCJI"));
        out.cell(q.text("AKCJA"));
        out.cell(StampForOperator(q.text("CZAS_START"), dayFirst));
        out.cell("");
        out.cell(q.text("CZAS_TRWANIA"));
        out.cell(q.text("PROCES"));
        out.cell(q.text("STATUS"));
        out.endRow();
    }
    Answer answer = out.finish();
    if (!warning.empty())
        answer.withDesc(warning);
    return answer;
}

// On a database file the engine runs one command at a time: the only
// operation running is this one.
Answer FileActiveOperations(Context& ctx)
{
    const std::string now = NowText();
    TableWriter out(kActivityColumns);
    out.beginRow();
    out.cell(ctx.session().userName);
    out.cell("SERWER");
    out.cell("OPERACJE_AKTYWNE");
    out.cell(StampForOperator(now, OperatorWritesDayFirst(ctx)));
    out.cell("");
    out.cell("00:00:00");
    out.cell(std::to_string(static_cast<long long>(::getpid())));
    out.cell("Aktywna");
    out.endRow();
    return out.finish();
}

Answer SerwerLogOperacji(Context& ctx, const Request&)
{
    const std::string since = SinceText(30LL * 24 * 3600);
    return OperationLog(ctx, "s.DATA_OD >= ?", "l.CZAS_START >= ?", {Value(since)}, since);
}

Answer SerwerOperacjeAktywne(Context& ctx, const Request&)
{
    return ctx.db().isServer() ? ServerConnections(ctx, true) : FileActiveOperations(ctx);
}

Answer SerwerListaPolaczen(Context& ctx, const Request&)
{
    if (ctx.db().isServer())
        return ServerConnections(ctx, false);
    return OperationLog(ctx, "s.DATA_DO IS NULL AND s.DATA_OSTATNIA >= ?", "", {Value(SinceText(10 * 60))});
}

// Cancels the running statement of another connection of this program to
// the same database, named by its process id.
Answer SerwerZakonczProces(Context& ctx, const Request& req)
{
    if (ctx.writesBlocked())
        throw EngineError(kMsgWriteBlocked);
    const std::int64_t pid = req.attrInt("ID");
    if (!ctx.db().isServer())
        throw EngineError("Na bazie w pliku nie ma innej wykonywanej operacji do zakończenia");
    Query q(ctx,
            "SELECT pg_cancel_backend(a.pid) FROM pg_stat_activity a WHERE a.pid = ? AND "
            "a.datname = current_database() AND a.application_name = 'szkola' AND a.pid <> pg_backend_pid()");
    q.bind(1, pid);
    if (!q.step())
        throw EngineError("Nie znaleziono procesu " + std::to_string(pid));
    return Answer::Ok();
}

// LOG_OPERACJI PRZEGLAD OPERATOR DATA_OD DATA_DO: one operator's log-ins
// and writes between the two days, both included.
Answer LogOperacjiPrzeglad(Context& ctx, const Request& req)
{
    const std::optional<std::string> from = DayToIso(req.attr("DATA_OD"));
    const std::optional<std::string> to = DayToIso(req.attr("DATA_DO"));
    if (!from || !to)
        throw EngineError("Niepoprawny zakres dat");
    if (*to < *from)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    return OperationLog(ctx, "o.USER_NAME = ? AND s.DATA_OD >= ? AND s.DATA_OD < ?",
                        "o.USER_NAME = ? AND l.CZAS_START >= ? AND l.CZAS_START < ?",
                        {Value(req.attr("OPERATOR")), Value(*from), Value(*to + " 99")}, *from, *to + " 99");
}

// BAZA_UPDATE: the engine brings the structure up to date when it opens a
// database; the log names the back end, the structure's version and each
// table with its number of columns.
Answer BazaUpdate(Context& ctx, const Request&)
{
    const bool server = ctx.db().isServer();
    std::string log = server
                          ? "Baza danych na serwerze, wersja struktury " + std::to_string(PgSchemaVersion())
                          : "Baza danych w pliku, wersja struktury " + std::to_string(SchemaVersion());
    log += "\nStruktura bazy danych jest aktualna.\n";
    Query tables(ctx, server ? "SELECT upper(table_name) FROM information_schema.tables WHERE table_schema = "
                               "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"
                             : "SELECT upper(name) FROM sqlite_master WHERE type = 'table' ORDER BY 1");
    std::vector<std::string> names;
    while (tables.step())
        names.push_back(tables.text(0));
    int shown = 0;
    for (const std::string& name : names)
    {
        if (name.starts_with("SZK_") || name.starts_with("SQLITE_"))
            continue;
        ++shown;
        log += name + ": " + std::to_string(ctx.table(name).size()) + " kolumn\n";
    }
    log += "Tabele: " + std::to_string(shown) + "\n";
    return Answer::Text(log);
}

const Handler kHandlers[] = {
    // The server's tools are the administrator's: their menu items only open the windows.
    {"BAZA_UPDATE", nullptr, &BazaUpdate, kWrite | AdminOnly()},
    {"KONSOLA", nullptr, &Konsola, kRead | AdminOnly()},
    {"SERWER", "LOG_OPERACJI", &SerwerLogOperacji, kRead | AdminOnly()},
    {"SERWER", "OPERACJE_AKTYWNE", &SerwerOperacjeAktywne, kRead | AdminOnly()},
    {"SERWER", "LISTA_POLACZEN", &SerwerListaPolaczen, kRead | AdminOnly()},
    {"SERWER", "ZAKONCZ_PROCES", &SerwerZakonczProces, kRead | AdminOnly()},
    {"LOG_OPERACJI", "PRZEGLAD", &LogOperacjiPrzeglad, kRead | AdminOnly()},
};

// Above the session file's first views of the same commands.
const Registrar kRegistrar(kHandlers, 2);

} // namespace

} // namespace szk::engine
