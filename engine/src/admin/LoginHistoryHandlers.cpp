// The operators' log-in history: accepted log-ins are the sessions (SESJA)
// recorded in it, refused ones history entries of the table "LOGOWANIE"
// written after the refusal; SESJA_HISTORIA shows both as a page. While the
// history is not recorded the sessions are marked out of it and refusals go
// to "LOGOWANIE*BLOKADA", kept for the lock-out alone. Access is locked for a
// while after too many refused log-ins, as the security options say.
#include "admin/AllowedAddresses.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <ctime>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Builds two HTML pages of log-in history and decides whether a user name is locked out.
// RecordFailedLogin files each refusal under one of two table names, picked by the history option;
// the history page reads the first name only, while LoginLockedOut counts both. Writing and
// counting both pass the typed name through RecordedName, so they compare the same text. Times are
// handled as text with the day in the first ten characters, and both range checks and sorting rely
// on that.
constexpr const char* kFailedTable = "LOGOWANIE";
// Refusals while the history is not recorded.
constexpr const char* kLockoutOnlyTable = "LOGOWANIE*BLOKADA";
// Characters of a refused log-in's typed name that the history keeps.
constexpr std::size_t kRecordedNameLength = 64;

// The typed name as the history keeps it: its first characters, never a
// character cut in half.
std::string RecordedName(const std::string& user)
{
    // Each round takes one byte and then the UTF-8 continuation bytes (10xxxxxx) that follow it,
    // so the limit counts characters: 64 two-byte letters are kept as 128 bytes. A shorter name
    // comes back whole.
    std::size_t at = 0;
    for (std::size_t count = 0; at < user.size() && count < kRecordedNameLength; ++count)
    {
        ++at;
        while (at < user.size() && (static_cast<unsigned char>(user[at]) & 0xC0) == 0x80)
            ++at;
    }
    return user.substr(0, at);
}

std::string MinutesAgo(std::int64_t minutes)
{
    // Local time, written year first with fixed widths so that text order is time order.
    // LoginLockedOut compares the result as text with stored stamps, which therefore need the same
    // layout.
    std::time_t t = std::time(nullptr) - static_cast<std::time_t>(minutes) * 60;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string ControlLoginText(const std::string& controller)
{
    return "logowanie kontrolne przez " + controller;
}

std::int64_t OperatorOf(Context& ctx, const std::string& user)
{
    Query q(ctx, "SELECT ID_OPERATOR FROM OPERATOR WHERE USER_NAME = ?");
    q.bind(1, user);
    // An unknown name gives 0 instead of an error, so a refusal for a mistyped name can still be
    // recorded, and counted by its text.
    return q.step() ? q.integer(0) : 0;
}

// SESJA_HISTORIA ZAKRES_DAT_OD ZAKRES_DAT_DO ID_OPERATOR BLEDNE PRAWIDLOWE.
Answer SesjaHistoria(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightLoginHistory);
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError("Niepoprawny zakres dat");
    // Zero, also the default, stands for all operators: both queries switch their operator
    // condition off on it.
    const std::int64_t op = req.attrInt("ID_OPERATOR", 0);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    struct Row
    {
        std::string when, who, result, where;
        // Stays 0 for a refused log-in, which has no session; the page makes a link only for other
        // values.
        std::int64_t session = 0;
    };
    std::vector<Row> rows;
    // Compares days only, so both ends are inclusive: an entry at 23:59:59 of the last day stays
    // in, while its whole text would sort after the bound. An empty bound leaves that side open.
    auto inRange = [&](const std::string& when)
    { return (from.empty() || when.substr(0, 10) >= from) && (to.empty() || when.substr(0, 10) <= to); };
    if (req.attrInt("PRAWIDLOWE", 0) != 0)
    {
        Query q(ctx,
                "SELECT s.ID_SESJI AS ID_SESJI, s.DATA_OD AS DATA_OD, s.KOMP_NAZWA AS KOMP_NAZWA, "
                "s.NUMER_IP_WEWN AS NUMER_IP_WEWN, coalesce(s.KONTROLER, '') AS KONTROLER, "
                "coalesce(o.USER_NAME, '') AS USER_NAME, coalesce(o.IMIE, '') AS IMIE, "
                "coalesce(o.NAZWISKO, '') AS NAZWISKO FROM SESJA s LEFT JOIN OPERATOR o "
                "ON o.ID_OPERATOR = s.ID_OPERATOR WHERE s.W_HISTORII = 1 AND (?1 = 0 OR s.ID_OPERATOR = ?1) "
                "ORDER BY s.DATA_OD");
        q.bind(1, op);
        while (q.step())
        {
            std::string when = q.text("DATA_OD");
            if (!inRange(when))
                continue;
            // Separators are added only when something stands before them: "PC1" with a controller
            // "admin" gives "PC1, logowanie kontrolne przez admin", and without a computer name or
            // address the text starts at "logowanie".
            std::string where = q.text("KOMP_NAZWA");
            if (!q.text("NUMER_IP_WEWN").empty())
                where += (where.empty() ? "" : " ") + q.text("NUMER_IP_WEWN");
            // A control log-in names the administrator who made it.
            if (!q.text("KONTROLER").empty())
                where += (where.empty() ? "" : ", ") + ControlLoginText(q.text("KONTROLER"));
            rows.push_back({when,
                            q.text("NAZWISKO") + " " + q.text("IMIE") + " (" + q.text("USER_NAME") + ")",
                            "Prawidłowe", where, q.integer("ID_SESJI")});
        }
    }
    if (req.attrInt("BLEDNE", 0) != 0)
    {
        Query q(
            ctx,
            "SELECT DATA_WPISU, OPIS, OPIS_D FROM HISTORIA WHERE TABELA = ?1 AND (?2 = 0 OR ID_ELEMENT = ?2) "
            "ORDER BY DATA_WPISU");
        q.bind(1, kFailedTable).bind(2, op);
        while (q.step())
        {
            std::string when = q.text("DATA_WPISU");
            if (inRange(when))
                rows.push_back({when, q.text("OPIS"), "Błędne", q.text("OPIS_D"), 0});
        }
    }
    // Merges the two lists by time. The sort is stable, so of entries with the same stamp the
    // accepted ones, added first, stay before the refused.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.when < b.when; });
    std::string body = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Data</th>"
                       "<th>Operator</th><th>Wynik logowania</th><th>Stanowisko / uwagi</th></tr>\r\n";
    for (const Row& r : rows)
    {
        // Only the day is rewritten to the operator's order; the time is appended as stored. The
        // min keeps substr from throwing on a stamp shorter than ten characters.
        std::string when =
            DayText(r.when.substr(0, 10), dayFirst) + r.when.substr(std::min<std::size_t>(10, r.when.size()));
        // An accepted log-in links to its session's data.
        const std::string result = r.session != 0 ? "<a href=\"DANE_SESJI?ID=" + std::to_string(r.session) +
                                                        "\">" + HtmlEscape(r.result) + "</a>"
                                                  : HtmlEscape(r.result);
        // The result cell is already escaped and may hold a link, so escaping it again would show
        // its markup as text. The other cells are escaped here.
        body += "<tr><td>" + HtmlEscape(when) + "</td><td>" + HtmlEscape(r.who) + "</td><td>" + result +
                "</td><td>" + (r.where.empty() ? "&nbsp;" : HtmlEscape(r.where)) + "</td></tr>\r\n";
    }
    body += "</table>";
    return Answer::Html(HtmlPage("Historia logowań operatorów", body));
}

// SESJA_HDANE ID_SESJI: one session of the log-in history as a page.
Answer SesjaHdane(Context& ctx, const Request& req)
{
    // A session marked out of the history is answered as not found, just like an unknown id. The
    // left join keeps a session whose operator row is gone.
    Query q(
        ctx,
        "SELECT s.DATA_OD AS DATA_OD, s.DATA_OSTATNIA AS DATA_OSTATNIA, coalesce(s.DATA_DO, '') AS DATA_DO, "
        "s.KOMP_NAZWA AS KOMP_NAZWA, s.NUMER_IP_WEWN AS NUMER_IP_WEWN, s.NUMER_MAC AS NUMER_MAC, "
        "coalesce(s.KONTROLER, '') AS KONTROLER, "
        "coalesce(o.USER_NAME, '') AS USER_NAME, coalesce(o.IMIE, '') AS IMIE, "
        "coalesce(o.NAZWISKO, '') AS NAZWISKO FROM SESJA s LEFT JOIN OPERATOR o "
        "ON o.ID_OPERATOR = s.ID_OPERATOR WHERE s.ID_SESJI = ? AND s.W_HISTORII = 1");
    q.bind(1, req.attrInt("ID_SESJI"));
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // An empty stamp stays empty, as with DATA_DO of a session that has no end recorded.
    const auto when = [dayFirst](const std::string& stamp)
    {
        return stamp.empty() ? std::string()
                             : DayText(stamp.substr(0, 10), dayFirst) +
                                   stamp.substr(std::min<std::size_t>(10, stamp.size()));
    };
    const std::vector<Row> rows = {
        {"Operator", q.text("NAZWISKO") + " " + q.text("IMIE") + " (" + q.text("USER_NAME") + ")"},
        {"Zalogowanie", when(q.text("DATA_OD"))},
        {"Ostatnia aktywność", when(q.text("DATA_OSTATNIA"))},
        {"Wylogowanie", when(q.text("DATA_DO"))},
        {"Komputer", q.text("KOMP_NAZWA")},
        {"Adres IP", q.text("NUMER_IP_WEWN")},
        {"Adres MAC", q.text("NUMER_MAC")},
        {"Logowanie kontrolne", q.text("KONTROLER").empty() ? "nie" : "tak, przez " + q.text("KONTROLER")},
    };
    return Answer::Html(HtmlPage("Dane sesji", HtmlTable({{""}, {""}}, rows)));
}

// SesjaHdane makes no rights check in its body, so it depends on the right named in its entry;
// SesjaHistoria checks in both places.
const Handler kHandlers[] = {
    {"SESJA_HISTORIA", nullptr, &SesjaHistoria, kRead | RightOf(kRightLoginHistory)},
    // Opened from the links of the log-in history.
    {"SESJA_HDANE", nullptr, &SesjaHdane, kRead | RightOf(kRightLoginHistory)},
};

const Registrar kRegistrar(kHandlers);
} // namespace SZK_LOCAL
} // namespace

bool LoginHistoryOn(Context& ctx)
{
    return OptionFlag(OptionValue(ctx, 'S', 0, "TworzHistorieLogowan"));
}

void RecordFailedLogin(Context& ctx, const std::string& user, const std::string& reason)
{
    // The option is read at each refusal, so switching it affects later entries only; earlier ones
    // keep their table name.
    ctx.recordAttempt({LoginHistoryOn(ctx) ? SZK_LOCAL::kFailedTable : SZK_LOCAL::kLockoutOnlyTable,
                       SZK_LOCAL::OperatorOf(ctx, user), SZK_LOCAL::RecordedName(user), reason});
}

bool IsFailedLoginTable(std::string_view table)
{
    return table == SZK_LOCAL::kFailedTable || table == SZK_LOCAL::kLockoutOnlyTable;
}

bool LoginLockedOut(Context& ctx, const std::string& user)
{
    const std::int64_t limit = TextToInt(OptionValue(ctx, 'S', 0, "BezpIloscBlednychLogowan"));
    const std::int64_t minutes = TextToInt(OptionValue(ctx, 'S', 0, "BezpCzasBlokady"));
    // Either option at zero or below turns the lock-out off.
    if (limit <= 0 || minutes <= 0)
        return false;
    const std::int64_t op = SZK_LOCAL::OperatorOf(ctx, user);
    std::string since = SZK_LOCAL::MinutesAgo(minutes);
    // Counting starts at the later of the window's start and the last session, so a successful
    // log-in clears earlier refusals: two refusals, a log-in and one more refusal count as 1.
    // W_HISTORII is not tested, so this also works while the history is off. max() gives a row
    // holding null when there are no sessions, hence the isNull test.
    Query last(ctx, "SELECT max(DATA_OD) FROM SESJA WHERE ID_OPERATOR = ?");
    last.bind(1, op);
    if (last.step() && !last.isNull(0) && last.text(0) > since)
        since = last.text(0);
    // Matches the shortened name, since a longer one would never equal what was stored. With a
    // limit of 3 the third refusal locks, and the lock ends when enough refusals have slid out of
    // the window.
    Query q(ctx, "SELECT count(*) FROM HISTORIA WHERE TABELA IN (?1, ?2) AND OPIS = ?3 AND DATA_WPISU >= ?4");
    q.bind(1, SZK_LOCAL::kFailedTable)
        .bind(2, SZK_LOCAL::kLockoutOnlyTable)
        .bind(3, SZK_LOCAL::RecordedName(user))
        .bind(4, since);
    return q.step() && q.integer(0) >= limit;
}

} // namespace szk::engine
