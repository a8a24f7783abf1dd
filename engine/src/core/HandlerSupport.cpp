/*
 * Supplies the shared groundwork of the command handlers: day texts, options, operator rights, the
 * category tree and list entries of a request. Day texts in either order pass through one parser,
 * DayParts, so the rest of the code works on a single ISO form. A rights check asks first for the
 * administrator bit, then for the rights control switch, then for the granted rights. For the
 * logged-in operator the last two come from a memo held by the engine, which is refreshed when the
 * rights stamp moves. The served groups stored with an operator are derived from the tree, so a
 * change of the tree has to be followed by RefreshServedGroups. Refusals are thrown as
 * EngineError.
 */
#include "core/HandlerSupport.h"
#include "core/Engine.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <utility>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace szk::engine
{

namespace
{

std::string FormatLocal(const char* format)
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    // strftime returns 0 when the text does not fit, which gives an empty string; the longest
    // format used here needs 19 characters and the closing null.
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

// Reads exactly count digits from pos. On false value may already hold part of the number, so
// callers must not use it. No overflow check is made: the callers here ask for at most four
// digits.
bool Digits(std::string_view s, std::size_t pos, std::size_t count, int& value)
{
    if (pos + count > s.size())
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i)
    {
        // isdigit is undefined for a negative char, which a byte of a UTF-8 letter can be, hence
        // the cast.
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

std::string NowText()
{
    return FormatLocal("%Y-%m-%d %H:%M:%S");
}

std::string TodayText()
{
    return FormatLocal("%Y-%m-%d");
}

// Stores the refused attempts gathered in this context as history rows, in one transaction. An
// EngineError is swallowed, and the attempts are not put back for another try.
void Context::writeAttempts()
{
    if (attempts_.empty())
        return;
    // The list is emptied before anything is written, so a failure below cannot leave the same
    // attempts to be written twice. The clear is needed because a moved-from vector has no
    // guaranteed content.
    std::vector<Attempt> attempts = std::move(attempts_);
    attempts_.clear();
    try
    {
        Transaction tx(*this);
        for (const Attempt& a : attempts)
        {
            Query q(*this, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                           "VALUES (?, ?, ?, ?, ?, ?)");
            q.bind(1, a.table)
                .bind(2, a.element)
                .bind(3, NowText())
                .bind(4, session().operatorId)
                .bind(5, a.description)
                .bind(6, a.detail)
                .exec();
        }
        // Reached only when every insert went through; an exception from any of them skips the
        // commit.
        tx.commit();
    }
    catch (const EngineError&)
    {
        // The refusal is the answer; a record that cannot be kept does not change it.
    }
}

namespace
{
// The year, month and day of a text DayToIso reads; false when it is no valid day.
bool DayParts(std::string_view text, int& y, int& m, int& d)
{
    // The length is tested first, so the fixed positions below can be read without a check of
    // their own. The places of the dashes alone decide which order is read.
    if (text.size() >= 10 && text[2] == '-' && text[5] == '-')
    {
        if (!Digits(text, 0, 2, d) || !Digits(text, 3, 2, m) || !Digits(text, 6, 4, y))
            return false;
    }
    else if (text.size() >= 10 && text[4] == '-' && text[7] == '-')
    {
        if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d))
            return false;
    }
    else
        return false;
    // ok() knows the length of each month and the leap years: 29-02-2024 passes and 29-02-2023
    // does not. Years before 1900 are refused even when the day exists.
    std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                    std::chrono::day(static_cast<unsigned>(d))};
    return ymd.ok() && y >= 1900;
}
} // namespace

std::optional<std::string> DayToIso(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    if (!DayParts(text, y, m, d))
        return std::nullopt;
    // The parts are in range (a year of four digits): written digit by
    // digit, as a report's every row may need it.
    std::string iso = "0000-00-00";
    // Writes two digits over the zeros of the template, so v must lie between 0 and 99.
    const auto two = [&iso](std::size_t at, int v)
    {
        iso[at] = static_cast<char>('0' + v / 10);
        iso[at + 1] = static_cast<char>('0' + v % 10);
    };
    // The year goes in as two pairs: 2024 gives 20 at position 0 and 24 at position 2.
    two(0, y / 100);
    two(2, y % 100);
    two(5, m);
    two(8, d);
    return iso;
}

bool IsDay(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    return DayParts(text, y, m, d);
}

std::optional<std::string> ImportedDayToIso(std::string_view text)
{
    // Three runs of digits parted by one mark: the day first ("." or "-",
    // one or two digits for the day and the month, four for the year) or the
    // year first ("-").
    int parts[3] = {};
    // The length of each run is kept beside its value, because the value alone cannot tell "05"
    // from "5" or a four-digit year from a short one.
    std::size_t digits[3] = {};
    std::size_t at = 0;
    char mark = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            // The second mark must repeat the first, so "1.2-2024" is refused. While mark is still
            // 0 either of the two is taken.
            if (at >= text.size() || (text[at] != '.' && text[at] != '-') || (mark && text[at] != mark))
                return std::nullopt;
            mark = text[at++];
        }
        // A run stops after five digits, which keeps the int from overflowing on a long number
        // while the fifth digit still shows that the run is too long.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits[i] < 5; ++at, ++digits[i])
            parts[i] = parts[i] * 10 + (text[at] - '0');
        if (digits[i] == 0 || digits[i] > 4)
            return std::nullopt;
    }
    if (at < text.size() && text[at] >= '0' && text[at] <= '9')
        return std::nullopt;
    // A year in front is taken only with dashes: "2024-3-5" passes, while "2024.3.5" fits neither
    // form and is refused.
    const bool yearFirst = digits[0] == 4 && mark == '-' && digits[1] <= 2 && digits[2] <= 2;
    if (!yearFirst && !(digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4))
        return std::nullopt;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", yearFirst ? parts[0] : parts[2], parts[1],
                  yearFirst ? parts[2] : parts[0]);
    // The parts have only been counted so far; DayToIso decides whether the day exists. "5.3.2024"
    // becomes "2024-03-05" and passes, "31.2.2024" becomes "2024-02-31" and gives nullopt.
    return DayToIso(buf);
}

bool RequestDayRange(const Request& req, std::string& from, std::string& to)
{
    // Both ends run through the same steps, each attribute paired with the string it fills. When
    // the second end is refused, from already holds the first, so the results count only when true
    // is returned.
    for (const auto& [attr, out] : {std::pair{"ZAKRES_DAT_OD", &from}, std::pair{"ZAKRES_DAT_DO", &to}})
    {
        // Cleared before the attribute is read, so that an end left out never keeps what the
        // caller's string held before.
        out->clear();
        const std::string text = req.attr(attr);
        if (text.empty() || text == "0")
            continue;
        const std::optional<std::string> day = DayToIso(text);
        if (!day)
            return false;
        *out = *day;
    }
    return true;
}

bool IsAdministrator(const Session& session)
{
    // operatorType is a set of bits: only the administrator bit is tested, and other bits may be
    // set beside it.
    return session.loggedIn() && (session.operatorType & kAdministratorBit) != 0;
}

std::string OptionValue(Context& ctx, char scope, std::int64_t operatorId, std::string_view name)
{
    // The first half looks for a value set for the scope and operator, the second for the default
    // of the same name. Only one row is read.
    Query q(ctx, "SELECT WARTOSC FROM OPCJA WHERE ZAKRES = ?1 AND ID_OPERATOR = ?2 AND NAZWA = ?3 "
                 "UNION ALL SELECT WARTOSC FROM OPCJA_DOMYSLNA WHERE ZAKRES = ?1 AND NAZWA = ?3");
    // System options are kept under operator 0, so for scope 'S' the operatorId passed in is
    // ignored.
    q.bind(1, std::string(1, scope)).bind(2, scope == 'S' ? std::int64_t(0) : operatorId).bind(3, name);
    return q.step() ? q.text("WARTOSC") : std::string();
}

bool OptionFlag(std::string_view value)
{
    return !value.empty() && value != "0";
}

namespace
{

bool ReadRightsControl(Context& ctx)
{
    return OptionFlag(OptionValue(ctx, 'S', 0, "BezpKontrolaPraw"));
}

// The rights granted to the operator (his profile, or his own list when he
// has none) less those his unit's lock list takes away, sorted.
std::vector<std::int64_t> ReadGrantedRights(Context& ctx, std::int64_t operatorId)
{
    std::vector<std::int64_t> out;
    Query op(ctx, "SELECT PROFIL_PRAW, ID_KATEGORIA FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, operatorId);
    // An unknown operator holds no rights.
    if (!op.step())
        return out;
    const std::int64_t profile = op.integer("PROFIL_PRAW");
    const std::int64_t unit = op.integer("ID_KATEGORIA");
    // A right counts when bit 1 of its WARTOSC is set, its section is not the printout lock and
    // its list is active. With a profile (?1 not 0) the list is that profile, otherwise the
    // operator's own lists of TYP 1. The NOT EXISTS part takes away rights named in an active list
    // of TYP -1 of the unit ?5; unit 0 locks nothing. DISTINCT and ORDER BY give the sorted list
    // that OperatorHasRight needs for its binary search.
    Query granted(ctx, "SELECT DISTINCT p.ID_PRAWO FROM PRAWO p JOIN PRAWA l ON l.ID_PRAWA = p.ID_PRAWA "
                       "WHERE (p.WARTOSC & 1) = 1 AND (p.WARTOSC & ?3) <> ?4 AND l.STATUS = 1 AND "
                       "(CASE WHEN ?1 <> 0 THEN l.ID_PRAWA = ?1 ELSE l.TYP = 1 AND l.ID_OPERATOR = ?2 END) "
                       "AND NOT EXISTS (SELECT 1 FROM PRAWO b JOIN PRAWA k ON k.ID_PRAWA = b.ID_PRAWA "
                       "WHERE ?5 <> 0 AND b.ID_PRAWO = p.ID_PRAWO AND (b.WARTOSC & 1) = 1 AND "
                       "(b.WARTOSC & ?3) <> ?4 AND k.TYP = -1 AND k.ID_OPERATOR = ?5 AND k.STATUS = 1) "
                       "ORDER BY 1");
    granted.bind(1, profile).bind(2, operatorId).bind(3, kRightSectionMask).bind(4, kPrintoutLockSection);
    granted.bind(5, unit);
    while (granted.step())
        out.push_back(granted.integer(0));
    return out;
}

constexpr const char* kRightsVersionSql = "SELECT WERSJA FROM SZK_WERSJA_PRAW WHERE ID_WERSJA_PRAW = 1";

// What the rights are read under: a file's data version (any connection's
// change moves it), or a server's rights version (SZK_WERSJA_PRAW, moved by
// its triggers with every change of the rights and the rights control).
std::uint64_t RightsStamp(Context& ctx, Storage& db)
{
    if (const std::optional<std::uint64_t> stamp = db.changeStamp())
        return *stamp;
    Query q(ctx, kRightsVersionSql);
    return q.step() ? static_cast<std::uint64_t>(q.integer(0)) : 0;
}

// The logged-in operator's rights and the rights control: read again when
// the stamp moved since they were read. A server's version is read once a
// command, with its first statement (in the same round trip as its BEGIN);
// a write that may run again takes the version it knows and the server
// checks it with the write.
const RightsMemo& SessionRights(Context& ctx)
{
    RightsMemo& memo = ctx.engine().rightsMemo();
    Storage& db = ctx.db();
    const std::int64_t self = ctx.session().operatorId;
    // The memo holds one operator on one storage; a change of either makes its content useless,
    // whatever the stamp says.
    const bool same = memo.storage == db.serial() && memo.operatorId == self;
    // On a server the version is settled once a command: later checks in the same command return
    // here without another statement.
    if (same && db.isServer() && memo.command == ctx.serial())
        return memo;
    // Hands the known version over to be checked later instead of reading it now. This is skipped
    // after ReadRightsAgain in the same command, since the assumption has just been given up. When
    // assumeLater declines, the version is read below.
    if (same && db.isServer() && memo.readAgain != ctx.serial() &&
        db.assumeLater(kRightsVersionSql, static_cast<std::int64_t>(memo.stamp)))
    {
        memo.command = ctx.serial();
        memo.assumed = ctx.serial();
        return memo;
    }
    // Taken before the rights themselves: a change that falls between the two leaves the older
    // stamp in the memo, so the next comparison reads again rather than keeping stale rights.
    const std::uint64_t stamp = RightsStamp(ctx, db);
    memo.command = ctx.serial();
    if (same && memo.stamp == stamp)
        return memo;
    // Marks the memo as belonging to no storage while its parts are replaced. Should a read below
    // throw, a new switch beside old rights is not taken for a matching memo; the serial is put
    // back last.
    memo.storage = 0;
    memo.controlOn = ReadRightsControl(ctx);
    memo.granted = ReadGrantedRights(ctx, self);
    memo.operatorId = self;
    memo.stamp = stamp;
    memo.command = ctx.serial();
    memo.storage = db.serial();
    return memo;
}

} // namespace

bool ReadRightsAgain(Context& ctx)
{
    RightsMemo& memo = ctx.engine().rightsMemo();
    // Only an assumption made by this very command counts. It is cleared below, so a second call
    // in the same command returns false and a caller that repeats its check cannot loop.
    if (memo.assumed == 0 || memo.assumed != ctx.serial())
        return false;
    memo.assumed = 0;
    // Without this reset SessionRights would return the memo at once as already settled for the
    // command; readAgain then keeps it from assuming the version a second time.
    memo.command = 0;
    memo.readAgain = ctx.serial();
    return true;
}

bool RightsControlOn(Context& ctx)
{
    // The memo is tied to an operator, so without a log-in the option is read directly on each
    // call.
    if (ctx.session().loggedIn())
        return SessionRights(ctx).controlOn;
    return ReadRightsControl(ctx);
}

bool OperatorHasRight(Context& ctx, std::int64_t operatorId, std::int64_t right)
{
    // Only the logged-in operator has a memo. For another operator the rights are read from the
    // database on each call, which matters to callers that ask in a loop.
    if (operatorId == ctx.session().operatorId && operatorId != 0)
    {
        const std::vector<std::int64_t>& granted = SessionRights(ctx).granted;
        return std::binary_search(granted.begin(), granted.end(), right);
    }
    const std::vector<std::int64_t> granted = ReadGrantedRights(ctx, operatorId);
    return std::binary_search(granted.begin(), granted.end(), right);
}

std::int64_t OperatorAdminLevel(Context& ctx, std::int64_t operatorId)
{
    Query op(ctx, "SELECT TYP, PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, operatorId);
    if (!op.step())
        return 0;
    if ((op.integer("TYP") & kAdministratorBit) != 0)
        return kTopAdminLevel;
    const std::int64_t profile = op.integer("PROFIL_PRAW");
    // A profile that is not active yields no row and so level 0; the operator's own list is not
    // tried in its place. Among several active own lists the one with the lowest id decides.
    Query list(ctx, profile != 0
                        ? "SELECT POZIOM_ADM FROM PRAWA WHERE ID_PRAWA = ? AND STATUS = 1"
                        : "SELECT POZIOM_ADM FROM PRAWA WHERE TYP = 1 AND ID_OPERATOR = ? AND STATUS = 1 "
                          "ORDER BY ID_PRAWA");
    list.bind(1, profile != 0 ? profile : operatorId);
    return list.step() ? list.integer("POZIOM_ADM") : 0;
}

void RequireActiveAdministrator(Context& ctx)
{
    // Looks at the table as it stands now, so it has to run after the write it guards and inside
    // the same transaction, where the exception can still undo that write.
    Query q(ctx, "SELECT 1 FROM OPERATOR WHERE STATUS = 1 AND (TYP & " + std::to_string(kAdministratorBit) +
                     ") <> 0");
    if (!q.step())
        throw EngineError("W bazie danych musi pozostać co najmniej jeden aktywny administrator");
}

bool OperatorHasRightsList(Context& ctx, std::int64_t operatorId)
{
    // Without a profile only the active own list with the lowest id is looked at. When that list
    // has no rows the answer is false, even if a later own list has some.
    Query q(ctx, "SELECT 1 FROM OPERATOR o JOIN PRAWA l ON l.STATUS = 1 AND l.ID_PRAWA = "
                 "(CASE WHEN o.PROFIL_PRAW <> 0 THEN o.PROFIL_PRAW ELSE (SELECT min(m.ID_PRAWA) FROM PRAWA m "
                 "WHERE m.TYP = 1 AND m.ID_OPERATOR = o.ID_OPERATOR AND m.STATUS = 1) END) "
                 "WHERE o.ID_OPERATOR = ? AND EXISTS (SELECT 1 FROM PRAWO p WHERE p.ID_PRAWA = l.ID_PRAWA)");
    q.bind(1, operatorId);
    return q.step();
}

bool IsPasswordDigest(std::string_view digest)
{
    return digest.size() == 32 &&
           digest.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

void RequireOperatorRight(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    // The order saves reads: an administrator passes without touching the database, and the rights
    // are looked up only while the control is on.
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, right))
        throw EngineError(kMsgNoRight);
}

bool OperatorHoldsAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return true;
    // An empty set of rights gives false here, although administrators, and everyone while the
    // control is off, have already passed above.
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, s.operatorId, right))
            return true;
    return false;
}

std::string OperatorName(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT trim(IMIE || ' ' || NAZWISKO) AS NAZWA FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    return q.step() ? q.text("NAZWA") : std::string();
}

namespace
{

// Days since 1970-01-01 of an ISO day, nullopt for none.
std::optional<std::int64_t> DayNumber(const std::string& text)
{
    const std::optional<std::string> iso = DayToIso(text.substr(0, std::min<std::size_t>(text.size(), 10)));
    if (!iso)
        return std::nullopt;
    // The ISO text has fixed places: year at 0, month at 5, day at 8. The count starts at 0 for
    // 1970-01-01, so 1970-01-02 gives 1.
    const std::chrono::year_month_day day{std::chrono::year(int(TextToInt(iso->substr(0, 4)))),
                                          std::chrono::month(unsigned(TextToInt(iso->substr(5, 2)))),
                                          std::chrono::day(unsigned(TextToInt(iso->substr(8, 2))))};
    if (!day.ok())
        return std::nullopt;
    return std::chrono::sys_days(day).time_since_epoch().count();
}

} // namespace

// The operator has to change his password before he works: the change is
// forced, or his password is older than the validity the system options
// set, counted to the booking day (as the log-in counts it).
bool PasswordChangeDue(Context& ctx, std::int64_t operatorId)
{
    // A missing date of change becomes an empty text, which DayNumber reads as no day; such a
    // password is never due by age, only when the change is forced.
    Query q(ctx, "SELECT WYMUS_ZM_HASLA, coalesce(DATA_ZM_HASLA, '') FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    if (!q.step())
        return false;
    if (q.integer(0) != 0)
        return true;
    const std::int64_t days = TextToInt(OptionValue(ctx, 'S', 0, "BezpWaznoscHasla"));
    const std::optional<std::int64_t> changed = DayNumber(q.text(1));
    const std::optional<std::int64_t> booked = DayNumber(GlobalParameter(ctx, "Data_ksiegowania"));
    // A validity of 0 or less switches the age check off, and so does a missing day on either
    // side. With 30 days, a password changed on 2024-03-01 is due from the booking day 2024-03-31,
    // as the difference is then exactly 30.
    return days > 0 && changed && booked && *booked - *changed >= days;
}

std::string GlobalParameter(Context& ctx, std::string_view name)
{
    // When a name occurs more than once, the row with the lowest id is the one used.
    Query q(ctx,
            "SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = 'GLOBAL' AND NAZWA = ? ORDER BY ID_PARAMETR");
    q.bind(1, name);
    return q.step() ? q.text("WARTOSC_TEKST") : std::string();
}

std::string LearnerStatusName(std::int64_t code)
{
    const LearnerStatusRow* row = FindLearnerStatus(code);
    return row ? row->name : std::to_string(code);
}

std::string ClientKindName(std::int64_t kind)
{
    for (const ClientKindRow& row : kClientKindNames)
        if (Code(row.kind) == kind)
            return row.name;
    return {};
}

std::vector<std::int64_t> SearchedKinds(std::vector<std::int64_t> sent, KindSet kinds)
{
    if (sent.empty())
        return KindCodes(kinds);
    // The kinds sent are checked but not altered: their order and any repeats reach the caller as
    // they came.
    for (std::int64_t kind : sent)
        if (!Contains(kinds, kind))
            throw EngineError("Niepoprawny rodzaj osoby w wyszukiwaniu");
    return sent;
}

std::vector<std::int64_t> CategorySubtree(Context& ctx, std::int64_t id)
{
    // The level belongs to the row, so UNION does not see a category met again on another level as
    // a duplicate; the limit of 64 is what ends a loop of parents. The cast gives the bound value
    // the integer type of the ids joined to it.
    Query q(ctx, "WITH RECURSIVE t(ID, GLEB) AS (SELECT CAST(?1 AS BIGINT), 0 UNION SELECT k.ID_KATEGORIA, "
                 "t.GLEB + 1 FROM KATEGORIA k JOIN t ON k.WYZEJ = t.ID WHERE t.GLEB < 64) "
                 "SELECT ID FROM t");
    q.bind(1, id);
    // The id itself is in the result even when no such category exists, so the list is never
    // empty. Repeats are dropped below: a loop 5, 7, 5, 7 leaves 5 and 7.
    std::vector<std::int64_t> out{id};
    while (q.step())
        if (std::find(out.begin(), out.end(), q.integer(0)) == out.end())
            out.push_back(q.integer(0));
    return out;
}

std::set<std::int64_t> OperatorServedGroups(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT OBSLUGA_GRUP FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    std::set<std::int64_t> out;
    if (!q.step())
        return out;
    const std::string text = q.text(0);
    std::size_t at = 0;
    // Each round takes the text up to the next comma or the end and then steps past it. For "3,5"
    // at goes 0, 2, 4 and stops; an empty text gives one empty item, which is skipped.
    while (at <= text.size())
    {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(at, end - at);
        // For an item of blanks alone the search finds nothing and the whole item is erased; the
        // next line then works on an empty string without harm.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        // "0" (the default) names no group: every group is served.
        if (!item.empty() && item != "0")
            out.insert(TextToInt(item, -1));
        at = end + 1;
    }
    return out;
}

void RequireServedGroup(Context& ctx, std::int64_t group, const char* message)
{
    const std::set<std::int64_t> served = OperatorServedGroups(ctx, ctx.session().operatorId);
    // An empty set stands for every group, so it must pass before membership is tested.
    if (!served.empty() && !served.contains(group))
        throw EngineError(message);
}

std::string ServedGroupsText(const std::set<std::int64_t>& ids)
{
    std::string text;
    // The set is already in ascending order, so the same groups always give the same text: 12 and
    // 3 become "3,12".
    for (std::int64_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

std::string ServedGroupsOfDirections(Context& ctx, const std::set<std::int64_t>& directions)
{
    // Directions may lie below one another; the set keeps a category reached from both only once.
    std::set<std::int64_t> served;
    for (std::int64_t id : directions)
        for (std::int64_t below : CategorySubtree(ctx, id))
            served.insert(below);
    return ServedGroupsText(served);
}

void RefreshServedGroups(Context& ctx, const std::set<std::int64_t>& groups)
{
    if (groups.empty())
        return;
    // The list ids are collected first and the query ends with its block, so no read is left open
    // over the tables while the operators are updated.
    std::vector<std::int64_t> lists;
    {
        Query q(ctx,
                "SELECT DISTINCT l.ID_KTG_LISTA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                "l.ID_KTG_LISTA WHERE l.TYP = ? AND p.ID_KATEGORIA IN (" +
                    CategoryMarks(groups.size()) + ") ORDER BY l.ID_KTG_LISTA");
        // The first mark is the list type; the groups follow from 2 in the order in which
        // CategoryMarks wrote their marks.
        int at = 1;
        q.bind(at++, kServedDirectionList);
        for (std::int64_t id : groups)
            q.bind(at++, id);
        while (q.step())
            lists.push_back(q.integer(0));
    }
    for (std::int64_t list : lists)
    {
        // The whole list is read again, not just the changed groups: the stored text is replaced
        // as a whole and must cover the operator's other directions too.
        std::set<std::int64_t> directions;
        std::int64_t op = 0;
        Query q(ctx, "SELECT l.ID_ELEMENT, p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON "
                     "p.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.ID_KTG_LISTA = ?");
        q.bind(1, list);
        while (q.step())
        {
            op = q.integer(0);
            directions.insert(q.integer(1));
        }
        Query save(ctx, "UPDATE OPERATOR SET OBSLUGA_GRUP = ? WHERE ID_OPERATOR = ?");
        save.bind(1, ServedGroupsOfDirections(ctx, directions)).bind(2, op);
        save.exec();
    }
}

std::string CategoryMarks(std::size_t n)
{
    // One mark is written even for n of 0, so callers have to deal with an empty list beforehand,
    // as RefreshServedGroups does.
    std::string marks = "?";
    for (std::size_t i = 1; i < n; ++i)
        marks += ", ?";
    return marks;
}

std::string GroupTreeClientsSql(Context& ctx, std::string_view alias, KindSet kinds, std::int64_t group)
{
    // The alias is pasted into the SQL as it stands, so it must be the name the surrounding query
    // gives its client table.
    const std::string column = std::string(alias) + ".";
    if (group == 0)
        return column + "TYP IN (" + KindSqlList(kinds) + ")";
    std::string ids;
    for (std::int64_t id : CategorySubtree(ctx, group))
        ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    // For alias k and a group 5 with 7 below it, the condition ends in "k.ID_KATEGORIA IN (5, 7)".
    // The ids are written out as integers, so the caller has nothing to bind.
    return "+" + column + "TYP IN (" + KindSqlList(kinds) + ") AND " + column + "ID_KATEGORIA IN (" + ids +
           ")";
}

std::string CategoryPathText(Context& ctx, std::int64_t id)
{
    std::vector<std::string> names;
    std::vector<std::int64_t> seen;
    auto visited = [&seen](std::int64_t x)
    {
        for (std::int64_t s : seen)
            if (s == x)
                return true;
        return false;
    };
    Query q(ctx, "SELECT WYZEJ, NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    // Climbs from the category to its parents, so the names are gathered bottom up and joined in
    // reverse below. A parent of 0 is the top; one already seen ends the climb.
    while (id != 0 && !visited(id))
    {
        seen.push_back(id);
        // The one statement is used for every level and must be reset before it can take a new id.
        q.statement().reset();
        q.bind(1, id);
        // A missing parent ends the climb, and the names found up to there still make up the path.
        if (!q.step())
            break;
        names.push_back(q.text("NAZWA"));
        id = q.integer("WYZEJ");
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        out += (out.empty() ? "" : "/") + *it;
    return out;
}

std::string HtmlPanelPage(std::string_view title, std::string_view body)
{
    std::string page = HtmlPage(title, body);
    std::size_t at = page.find("<h1>");
    std::size_t end = page.find("</h1>\r\n", at);
    // Cuts from the opening tag through the line break; 7 is the length of the closing tag with
    // its CR and LF. A page without such a heading is returned unchanged.
    if (at != std::string::npos && end != std::string::npos)
        page.erase(at, end + 7 - at);
    return page;
}

bool OperatorWritesDayFirst(Context& ctx)
{
    return TextToInt(OptionValue(ctx, 'O', ctx.session().operatorId, "FormatDat")) == 1;
}

std::string DayText(std::string_view stored, bool dayFirst)
{
    // A day kept as typed in the other order is read as the same day.
    if (stored.size() >= 10 && stored[2] == '-' && stored[5] == '-')
        if (std::optional<std::string> iso = DayToIso(stored))
            return DayText(*iso, dayFirst);
    // Anything that is not shaped like an ISO day is returned whole. Only the length and the
    // dashes are tested, not whether the day exists.
    if (stored.size() < 10 || stored[4] != '-' || stored[7] != '-')
        return std::string(stored);
    if (!dayFirst)
        return std::string(stored.substr(0, 10));
    // Whatever follows the first ten characters is dropped: "2024-03-05 14:20:00" gives
    // "05-03-2024". StampText is the one that keeps the time.
    return std::string(stored.substr(8, 2)) + "-" + std::string(stored.substr(5, 2)) + "-" +
           std::string(stored.substr(0, 4));
}

std::string DayForOperator(Context& ctx, std::string_view stored)
{
    return DayText(stored, OperatorWritesDayFirst(ctx));
}

std::string StampForOperator(Context& ctx, std::string_view stored)
{
    return StampText(stored, OperatorWritesDayFirst(ctx));
}

std::string StampText(std::string_view stored, bool dayFirst)
{
    if (stored.size() <= 10)
        return DayText(stored, dayFirst);
    // Only the first ten characters are turned round, so "2024-03-05 14:20:00" becomes "05-03-2024
    // 14:20:00" for day first.
    return DayText(stored.substr(0, 10), dayFirst) + std::string(stored.substr(10));
}

Answer TableWithOperatorDays(Context& ctx, Query& q, std::initializer_list<std::string_view> dayColumns)
{
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // The first row is fetched before the columns are taken, so the loop below must start from
    // this result; another step there would lose the row. With no rows the table still carries its
    // columns.
    const bool first = q.step();
    std::vector<Column> columns = ColumnsOf(q);
    std::vector<bool> isDay;
    // Names are matched once for all rows. This has to happen before the columns are moved into
    // the writer.
    for (const Column& c : columns)
        isDay.push_back(std::find(dayColumns.begin(), dayColumns.end(), c.name) != dayColumns.end());
    TableWriter w(std::move(columns));
    const int n = q.columns();
    for (bool more = first; more; more = q.step())
    {
        w.beginRow();
        for (int i = 0; i < n; ++i)
        {
            if (isDay[i])
                w.cell(DayText(q.textView(i), dayFirst));
            else
                w.cell(q.textView(i));
        }
        w.endRow();
    }
    return w.finish();
}

// The birth day a PESEL encodes ("YYYY-MM-DD"), empty when the number fails
// the weighted checksum or names no real day.
std::string PeselBirthDay(std::string_view pesel)
{
    if (pesel.size() != 11 || pesel.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    static constexpr int kWeights[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += kWeights[i] * (pesel[i] - '0');
    // The check digit fills the weighted sum up to the next ten: a sum of 87 asks for 3. The outer
    // remainder turns 10 into 0 for a sum such as 90.
    if ((10 - sum % 10) % 10 != pesel[10] - '0')
        return {};
    int year = (pesel[0] - '0') * 10 + (pesel[1] - '0');
    int month = (pesel[2] - '0') * 10 + (pesel[3] - '0');
    int day = (pesel[4] - '0') * 10 + (pesel[5] - '0');
    static constexpr int kCenturies[] = {1900, 2000, 2100, 2200, 1800};
    // The century is hidden in the month: 23 gives 23 / 20 = 1, hence 2000, and 23 % 20 = 3, hence
    // March. A number starting 052314 reads as 2005-03-14. Two digits reach 99 at most, so the
    // index stays within the five entries.
    year += kCenturies[month / 20];
    month %= 20;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return DayToIso(text).value_or(std::string());
}

std::vector<std::int64_t> EntryIds(const Request& list, std::string_view element, std::size_t most)
{
    std::vector<std::int64_t> ids;
    for (const Request& c : list.children())
    {
        // Children of other names are passed over without complaint.
        if (CanonicalName(c.name()) != element)
            continue;
        const std::int64_t id = c.attrInt("ID");
        if (id <= 0)
            throw EngineError("Niepoprawny identyfikator pozycji listy");
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
        // Tested after the insertion, so exactly `most` distinct ids are accepted and repeats do
        // not count towards the limit.
        if (ids.size() > most)
            throw EngineError("Zbyt wiele pozycji listy");
    }
    return ids;
}

std::int64_t OwnList(Context& ctx, const Request& list, std::string_view family, std::string_view owner,
                     std::int64_t client, std::int64_t type, const char* foreign)
{
    // The family and owner become table and column names in the SQL below, where nothing can be
    // bound, so they must be fixed names from the code and not text from the request.
    const std::string table(family);
    for (const Request& c : list.children())
    {
        const std::string name = CanonicalName(c.name());
        if (name == table + "_EDYTUJ")
        {
            const std::int64_t id = c.attrInt("ID_" + table);
            // Id, owner and type are tested together, so an id that exists but belongs to another
            // client is refused in the same way as one that does not exist.
            Query q(ctx, "SELECT 1 FROM " + table + " WHERE ID_" + table + " = ? AND " + std::string(owner) +
                             " = ? AND TYP = ?");
            q.bind(1, id).bind(2, client).bind(3, type);
            if (!q.step())
                throw EngineError(foreign);
            return id;
        }
        if (name == table + "_NOWA")
        {
            if (c.attrInt("TYP") != type)
                throw EngineError("Niepoprawny typ listy");
            Query add(ctx, "INSERT INTO " + table + " (" + std::string(owner) + ", TYP) VALUES (?, ?)");
            add.bind(1, client).bind(2, type).exec();
            // Has to follow the insert directly, as another insert on the connection would change
            // the id returned.
            return ctx.db().lastInsertId();
        }
    }
    // The first child of either name decides and returns; this is reached only when the request
    // holds neither.
    throw EngineError("Brak określenia listy");
}

} // namespace szk::engine
