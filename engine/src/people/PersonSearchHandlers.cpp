// Person and company searches: learners, wards, residents, guardians,
// teachers, operators and firms, answered as an HTML list whose links carry
// the record's id, or as a table for the choosers.
//
// Text criteria compare without regard to case, Polish letters included, so
// they are applied here to the rows the SQL part found: kinds, statuses,
// group, period and dates, and for each text criterion a looser SQL form
// that keeps every row it may accept. The printed group lists of
// STUDENT_LISTA are made in GroupListPrintouts.
#include "core/CommandOutline.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/ThreadLocalPlace.h"
#include "enrolment/LearnerConditions.h"
#include "people/ClientKindReads.h"
#include "people/PersonSearchText.h"
#include "school/GroupListPrintouts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <regex>

#include <set>
#include <span>

namespace szk::engine
{

namespace
{

// Polish letters: lower case, upper case.
const char* const kPersonSearchPairs[][2] = {{"ą", "Ą"}, {"ć", "Ć"}, {"ę", "Ę"}, {"ł", "Ł"}, {"ń", "Ń"},
                                             {"ó", "Ó"}, {"ś", "Ś"}, {"ź", "Ź"}, {"ż", "Ż"}};

// ASCII and Polish letters in upper case; other bytes unchanged.
std::string PersonSearchUpper(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80)
        {
            out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
            ++i;
            continue;
        }
        bool done = false;
        if (i + 1 < s.size())
            for (const auto& p : kPersonSearchPairs)
                if (s.compare(i, 2, p[0]) == 0)
                {
                    out += p[1];
                    i += 2;
                    done = true;
                    break;
                }
        if (!done)
            out += s[i++];
    }
    return out;
}

std::string PersonSearchDigits(std::string_view s)
{
    std::string out(s.size(), '\0');
    std::size_t n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9')
            out[n++] = c;
    out.resize(n);
    return out;
}

// Whether the digits of the text, the other characters left out, start
// with the digits wanted.
bool DigitsStartWith(std::string_view text, std::string_view wanted)
{
    std::size_t k = 0;
    for (const char c : text)
    {
        if (k == wanted.size())
            break;
        if (c >= '0' && c <= '9' && c != wanted[k++])
            return false;
    }
    return k == wanted.size();
}

enum class Match
{
    Prefix,
    Contains,
    Exact,
    Digits, // digits of the value start with the digits of the criterion
};

// One text criterion against one column of the row.
struct TextFilter
{
    std::size_t column;
    std::string wanted; // upper case (digits only for Match::Digits)
    Match match;
};

// Whether the values that valueOf(column) gives pass every filter.
template <class ValueOf> bool PersonSearchMatchesBy(ValueOf valueOf, const std::vector<TextFilter>& filters)
{
    for (const TextFilter& f : filters)
    {
        const std::string_view v = valueOf(f.column);
        if (f.match == Match::Digits)
        {
            if (!DigitsStartWith(v, f.wanted))
                return false;
            continue;
        }
        std::string up = PersonSearchUpper(v);
        if (f.match == Match::Exact    ? up != f.wanted
            : f.match == Match::Prefix ? up.compare(0, f.wanted.size(), f.wanted) != 0
                                       : up.find(f.wanted) == std::string::npos)
            return false;
    }
    return true;
}

bool PersonSearchMatches(const Row& row, const std::vector<TextFilter>& filters)
{
    return PersonSearchMatchesBy([&row](std::size_t c) { return std::string_view(row[c]); }, filters);
}

void AddTextFilter(std::vector<TextFilter>& filters, std::size_t column, std::string_view value, Match match)
{
    std::string wanted = match == Match::Digits ? PersonSearchDigits(value) : PersonSearchUpper(value);
    // A criterion of blanks only, or a number typed without digits, filters nothing.
    if (wanted.find_first_not_of(' ') == std::string::npos)
        return;
    filters.push_back({column, std::move(wanted), match});
}

// The categories of the subtree under id, id included, as SQL with ?N bound
// to id; used as "x IN (...)".
std::string SubtreeSql(int param)
{
    std::string p = "?" + std::to_string(param);
    return "WITH RECURSIVE sub(ID) AS (SELECT CAST(" + p + " AS BIGINT)" +
           " UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) SELECT ID FROM sub";
}

// "?a,?b,..." of the first n values, numbered after the binds so far, the
// values appended to them.
std::string Placeholders(std::size_t n, std::vector<Value>& binds, const std::vector<std::int64_t>& values)
{
    std::string out;
    out.reserve(n * 5);
    char number[24];
    for (std::size_t i = 0; i < n; ++i)
    {
        binds.emplace_back(values[i]);
        out += i ? ",?" : "?";
        out.append(number, std::to_chars(number, number + sizeof number, binds.size()).ptr);
    }
    return out;
}

// The values written out as numbers ("3,6,9"): the list of a SQLite
// statement, which then takes no binds for it.
std::string NumberList(const std::vector<std::int64_t>& values)
{
    std::string out;
    out.reserve(values.size() * 4);
    char number[24];
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (i)
            out += ',';
        out.append(number, std::to_chars(number, number + sizeof number, values[i]).ptr);
    }
    return out;
}

// "column IN (list)" of numbers written out for SQLite, which reads a list
// of more than two constants through a temporary index it makes at each
// run and compares two or fewer directly: a longer list goes in pairs
// joined by OR ("(+k.TYP IN (a,b) OR +k.TYP IN (c))").
std::string NumberInList(std::string_view column, const std::vector<std::int64_t>& values)
{
    if (values.size() <= 2)
        return std::string(column) + " IN (" + NumberList(values) + ")";
    std::string out = "(";
    for (std::size_t i = 0; i < values.size(); i += 2)
    {
        if (i)
            out += " OR ";
        const std::vector<std::int64_t> pair(values.begin() + static_cast<std::ptrdiff_t>(i),
                                             values.begin() +
                                                 static_cast<std::ptrdiff_t>(std::min(i + 2, values.size())));
        out.append(column).append(" IN (").append(NumberList(pair)) += ')';
    }
    return out + ")";
}

// Length of the UTF-8 character at s[i]; 0 when the bytes there are none.
std::size_t PersonSearchCharSize(std::string_view s, std::size_t i)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

// The lower-case form of one character of an upper-cased criterion; "" for
// a character without one.
std::string PersonSearchLowerOf(std::string_view ch)
{
    if (ch.size() == 1)
        return ch[0] >= 'A' && ch[0] <= 'Z' ? std::string(1, char(ch[0] - 'A' + 'a')) : std::string();
    for (const auto& p : kPersonSearchPairs)
        if (ch == p[1])
            return p[0];
    return std::string();
}

// A LIKE pattern (escape character '\') for the upper-cased text s, matched
// by every value whose upper-case form holds s there: ASCII as it stands,
// since LIKE ignores the case of ASCII letters only, and any other character
// as "_"; cut where the bytes are no character.
std::string PersonSearchLikeText(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0, n; i < s.size(); i += n)
    {
        n = PersonSearchCharSize(s, i);
        if (n == 0)
            break;
        if (n > 1)
        {
            out += '_';
            continue;
        }
        if (s[i] == '%' || s[i] == '_' || s[i] == '\\')
            out += '\\';
        out += s[i];
    }
    return out;
}

// Ranges of an index on col (binary order) holding every value that starts
// with the upper-cased text in any letter case ("KO": KO.., Ko.., kO.., ko..),
// as SQL; "" for a text under two characters, where reading the index takes
// longer than walking the table. The first three characters are used.
std::string PersonSearchIndexRanges(std::string_view s, const std::string& col, std::vector<Value>& binds)
{
    std::vector<std::string> starts{std::string()};
    std::size_t chars = 0;
    for (std::size_t i = 0, n; i < s.size() && chars < 3; i += n, ++chars)
    {
        n = PersonSearchCharSize(s, i);
        if (n == 0)
            break;
        const std::string_view ch = s.substr(i, n);
        const std::string lower = PersonSearchLowerOf(ch);
        std::vector<std::string> next;
        for (const std::string& head : starts)
        {
            next.push_back(head + std::string(ch));
            if (!lower.empty())
                next.push_back(head + lower);
        }
        starts = std::move(next);
    }
    if (chars < 2)
        return std::string();
    std::string out;
    for (std::string& from : starts)
    {
        // Every text that starts with from sorts below it with its last byte
        // raised by one (a byte of UTF-8 text is never 0xFF).
        std::string to = from;
        ++to.back();
        binds.push_back(Value(std::move(from)));
        binds.push_back(Value(std::move(to)));
        const std::size_t n = binds.size();
        out += (out.empty() ? " AND ((" : " OR (") + col + " >= ?" + std::to_string(n - 1) + " AND " + col +
               " < ?" + std::to_string(n) + ")";
    }
    return out + ")";
}

// Whether a PESEL with a character other than a digit is stored. The
// answer is kept with the file's change stamp it was read under (it moves
// with every change by this connection and, in the next transaction, with
// another connection's commit) and read again when the stamp moved.
bool PeselOthersExist(Storage& db)
{
    struct Memo
    {
        std::uint64_t storage = 0; // serial()
        std::uint64_t stamp = 0;
        bool others = false;
    };
    thread_local Memo memo;
    const std::optional<std::uint64_t> stamp = db.changeStamp();
    if (stamp && memo.storage == db.serial() && memo.stamp == *stamp)
        return memo.others;
    Query q(db, "SELECT 1 FROM OSOBA WHERE PESEL GLOB '*[^0-9]*' LIMIT 1");
    const bool others = q.step();
    if (stamp)
        memo = {db.serial(), *stamp, others};
    return others;
}

// The two binds of a range of PESELs starting with the digits: the digits
// and the first text after every such PESEL.
void PersonSearchPeselBinds(std::string_view digits, std::vector<Value>& binds)
{
    std::string to(digits);
    ++to.back();
    binds.emplace_back(std::string(digits));
    binds.emplace_back(std::move(to));
}

// The persons whose PESEL's digits may start with the digits of the
// criterion: the one range of the PESEL index that starts with them, and
// every PESEL with a character other than a digit (rare; the partial index
// OSOBA_PESEL_INNY holds them), which the exact comparison decides; "" for a
// single digit. A whole number is one seek whatever the size of the table.
std::string PersonSearchPeselRange(Storage& db, std::string_view digits, std::vector<Value>& binds)
{
    if (digits.size() < 2)
        return std::string();
    PersonSearchPeselBinds(digits, binds);
    char number[24];
    std::string range = "o.PESEL COLLATE BINARY >= ?";
    range.append(number, std::to_chars(number, number + sizeof number, binds.size() - 1).ptr);
    range += " AND o.PESEL COLLATE BINARY < ?";
    range.append(number, std::to_chars(number, number + sizeof number, binds.size()).ptr);
    // The server reads its partial index in a bitmap beside the range.
    if (db.isServer())
        return " AND ((" + range + ") OR o.PESEL ~ '[^0-9]')";
    // SQLite takes a partial index beside a range only through a list,
    // which costs a temporary table at each run: only when there are such
    // values (known in the same transaction as the search).
    if (!PeselOthersExist(db))
        return range.insert(0, " AND ");
    return " AND ((" + range + ") OR o.PESEL IN (SELECT PESEL FROM OSOBA WHERE PESEL GLOB '*[^0-9]*'))";
}

// SQL that keeps at least the rows whose column passes the filter, so that
// the exact comparison sees fewer rows; "" when nothing narrows. An indexed
// column (binary order) is searched through its index as well, and byIndex
// set then.
std::string PersonSearchNarrowing(const TextFilter& f, std::string_view column, bool indexed,
                                  std::vector<Value>& binds, bool& byIndex, Storage* db = nullptr)
{
    if (f.match == Match::Digits)
    {
        // A value of digits only passes when it starts with the criterion;
        // any other value is left to the exact comparison.
        // An unindexed column is left to the exact comparison: a pattern
        // bound as a parameter would have the statement prepared anew at
        // every call.
        const std::string ranges = indexed && db && column == "o.PESEL"
                                       ? PersonSearchPeselRange(*db, f.wanted, binds)
                                       : std::string();
        byIndex = byIndex || !ranges.empty();
        return ranges;
    }
    const std::string col(column);
    // Byte order on both back ends, whatever the server database's own
    // collation: the ranges below are byte ranges, served by the index in
    // that order.
    const std::string ordered = col + " COLLATE BINARY";
    // The pattern folds ASCII letters only (any other character is "_"): in
    // byte order the server folds them as SQLite does, without its
    // collation's case mapping at every row.
    auto like = [&](std::string pattern)
    {
        binds.push_back(Value(std::move(pattern)));
        return " AND " + ordered + " LIKE ?" + std::to_string(binds.size()) + " ESCAPE '\\'";
    };
    const std::string text = PersonSearchLikeText(f.wanted);
    switch (f.match)
    {
    case Match::Digits:
        break;
    case Match::Prefix:
    case Match::Exact:
    {
        if (text.empty())
            return std::string();
        const bool whole = f.match == Match::Exact && text.size() == f.wanted.size();
        // A whole value without letters (a number) is itself the only form
        // that passes: a look-up on the index.
        if (indexed && whole &&
            std::none_of(f.wanted.begin(), f.wanted.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        {
            byIndex = true;
            binds.push_back(Value(f.wanted));
            return " AND " + ordered + " = ?" + std::to_string(binds.size());
        }
        const std::string ranges =
            indexed ? PersonSearchIndexRanges(f.wanted, ordered, binds) : std::string();
        byIndex = byIndex || !ranges.empty();
        return ranges + like(whole ? text : text + "%");
    }
    case Match::Contains:
        return text.empty() ? std::string() : like("%" + text + "%");
    }
    return std::string();
}

// ---------------------------------------------------------------- persons

// Columns of a person row; the table answer and the page read them by index.
enum PersonColumn : std::size_t
{
    kPcIdKlient,
    kPcNazwisko,
    kPcImie,
    kPcIdOsoba,
    kPcPesel,
    kPcDataUrodzenia,
    kPcKod,
    kPcMiejscowosc,
    kPcUlica,
    kPcNrDomu,
    kPcKtgNazwa,
    kPcStatus,
    kPcTyp,
    kPcIndeks1,
    kPcIndeks3,
    kPcNazwiskoPanienskie,
    kPcStatOpis,
    kPcEmail,
    kPcTelefon,
    kPcCount
};

const Column kPersonColumns[] = {
    {"ID_KLIENT", kTypeInteger}, {"NAZWISKO", kTypeText},
    {"IMIE", kTypeText},         {"ID_OSOBA", kTypeInteger},
    {"PESEL", kTypeText},        {"DATA_URODZENIA", kTypeText},
    {"A_KOD", kTypeText},        {"A_MIEJSCOWOSC", kTypeText},
    {"A_ULICA", kTypeText},      {"A_NR_DOMU", kTypeText},
    {"KTG_NAZWA", kTypeText},    {"STATUS", kTypeInteger},
    {"TYP", kTypeInteger},       {"INDEKS1", kTypeText},
    {"INDEKS3", kTypeText},      {"NAZWISKO_PANIENSKIE", kTypeText},
    {"STAT_OPIS", kTypeText},    {"EMAIL", kTypeText},
    {"TELEFON", kTypeText},
};
static_assert(std::size(kPersonColumns) == kPcCount);

// Clients walked in order, their persons by key.
constexpr const char* kPersonFromClients = "FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                                           "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA ";
// Persons found through an index of theirs first ("CROSS JOIN" keeps that
// order), their clients through the client's person index.
constexpr const char* kPersonFromPersons = "FROM OSOBA o CROSS JOIN KLIENT k ON o.ID_OSOBA = k.ID_DANE "
                                           "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA ";
// After "FROM (group's client ids) grp": the clients by their key, then
// their persons.
constexpr const char* kPersonFromGroup = "CROSS JOIN KLIENT k ON k.ID_KLIENT = grp.ID_KLIENT "
                                         "CROSS JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                                         "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA ";

// The select's expression of each column, for the criteria narrowing in SQL.
const char* const kPersonColumnSql[] = {
    "k.ID_KLIENT",           "o.NAZWISKO", "o.IMIE",          "o.ID_OSOBA", "o.PESEL",
    "o.DATA_URODZENIA",      "o.A_KOD",    "o.A_MIEJSCOWOSC", "o.A_ULICA",  "o.A_NR_DOMU",
    "coalesce(g.NAZWA, '')", "k.STATUS",   "k.TYP",           "k.INDEKS1",  "k.INDEKS3",
    "o.NAZWISKO_PANIENSKIE", "k.OPIS",     "o.EMAIL",         "o.TELEFON",
};
static_assert(std::size(kPersonColumnSql) == kPcCount);

// "SELECT expression AS NAME, ..." of the columns, in the order of
// PersonColumn: a row's column c is the query's column c.
const std::string& PersonSelect()
{
    static const std::string select = []
    {
        std::string text = "SELECT ";
        for (std::size_t i = 0; i < kPcCount; ++i)
            text += std::string(i ? ", " : "") + kPersonColumnSql[i] + " AS " + kPersonColumns[i].name;
        return text + " ";
    }();
    return select;
}

// Where each of the columns is in the query's result, found by name once
// for the many rows read.
template <std::size_t N> std::array<int, N> ColumnPlaces(const Query& q, const Column (&columns)[N])
{
    std::array<int, N> places{};
    for (std::size_t i = 0; i < N; ++i)
        places[i] = q.column(columns[i].name);
    return places;
}

// Text criteria of the learner searches: element name, column, comparison.
struct PersonTextCriterion
{
    const char* element;
    PersonColumn column;
    Match match;
};

const PersonTextCriterion kPersonTextCriteria[] = {
    {"NAZWISKO", kPcNazwisko, Match::Prefix},
    {"PESEL", kPcPesel, Match::Digits},
    {"INDEKS1", kPcIndeks1, Match::Prefix},
    {"INDEKS3", kPcIndeks3, Match::Prefix},
    {"A_ULICA", kPcUlica, Match::Prefix},
    {"A_MIEJSCOWOSC", kPcMiejscowosc, Match::Prefix},
    {"NAZWISKO_PANIENSKIE", kPcNazwiskoPanienskie, Match::Prefix},
    {"STAT_OPIS", kPcStatOpis, Match::Contains},
    {"EMAIL", kPcEmail, Match::Contains},
    // The search by e-mail: any part of the address, "%" and "_" as typed.
    {"_EMAIL", kPcEmail, Match::Contains},
    {"TELEFON", kPcTelefon, Match::Digits},
    // The duplicate check: whole values.
    {"_NAZWISKO", kPcNazwisko, Match::Exact},
    {"_IMIE", kPcImie, Match::Exact},
    {"_PESEL", kPcPesel, Match::Exact},
};

struct PersonSearch
{
    std::vector<std::int64_t> kinds;    // none: any kind
    std::vector<std::int64_t> statuses; // none: any status
    std::int64_t category = 0;
    std::int64_t period = 0;
    std::string admitted, born; // ISO days, empty: any
    bool teachers = false;
    std::vector<TextFilter> texts;
    std::vector<Request> conditions; // WARUNEK_SQL
};

// One page of a search: at most `size` persons after the row of the key
// given (none: from the first), in the list's order.
struct PersonPageRead
{
    std::size_t size = 0;
    bool after = false;
    std::string surname, name;
    std::int64_t client = 0;
};

// The list's order; a page goes on after its key, the last row's values.
constexpr const char* kPersonOrder = " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
constexpr const char* kPersonAfterKey =
    " AND o.NAZWISKO COLLATE PL >= ?{1} AND (o.NAZWISKO COLLATE PL > ?{1} OR (o.NAZWISKO COLLATE PL = ?{1} "
    "AND (o.IMIE COLLATE PL > ?{2} OR (o.IMIE COLLATE PL = ?{2} AND k.ID_KLIENT > ?{3}))))";

// kPersonAfterKey with the key's values appended to binds.
std::string PersonAfterKeySql(const PersonPageRead& page, std::vector<Value>& binds)
{
    binds.push_back(Value(page.surname));
    binds.push_back(Value(page.name));
    binds.push_back(Value(page.client));
    std::string sql = kPersonAfterKey;
    for (int k = 1; k <= 3; ++k)
    {
        const std::string mark = "?{" + std::to_string(k) + "}";
        const std::string param = "?" + std::to_string(binds.size() - 3 + k);
        for (std::size_t at; (at = sql.find(mark)) != std::string::npos;)
            sql.replace(at, mark.size(), param);
    }
    return sql;
}

// The text and binds of a whole list whose only text criterion is two or
// more digits of a PESEL, the range's two binds left out: alike searches
// (the same kinds, statuses and other criteria) differ in those binds only.
struct PeselListMemo
{
    std::uint64_t storage = 0; // serial()
    bool others = false;       // PeselOthersExist when made
    std::vector<std::int64_t> kinds, statuses;
    std::int64_t period = 0;
    std::string admitted, born;
    bool teachers = false;
    std::string sql;
    std::vector<Value> binds;
};

// The memo for such a search, emptied when it was made for another one;
// nullptr for any other search. Whether its text still fits the PESELs
// stored (others) is for the caller to check.
PeselListMemo* PeselListMemoFor(Storage& db, const PersonSearch& s)
{
    if (s.texts.size() != 1 || s.texts[0].column != kPcPesel || s.texts[0].match != Match::Digits ||
        s.texts[0].wanted.size() < 2 || s.category > 0 || !s.conditions.empty())
        return nullptr;
    thread_local PeselListMemo threadMemo;
    PeselListMemo& memo = ThreadLocalPlace(threadMemo);
    if (memo.storage != db.serial() || memo.kinds != s.kinds || memo.statuses != s.statuses ||
        memo.period != s.period || memo.admitted != s.admitted || memo.born != s.born ||
        memo.teachers != s.teachers)
    {
        memo = PeselListMemo{db.serial(), false,  s.kinds,    s.statuses, s.period,
                             s.admitted,  s.born, s.teachers, {},         {}};
    }
    return &memo;
}

// Calls visit(valueOf) for each row of the whole list's query that passes
// the text criteria. With a check, it is asked once the query took its
// snapshot (after the first step), before any row is visited: false
// leaves the rows unvisited and answers false.
template <class Visit, class Check = bool (*)()>
bool EachPersonOfList(Context& ctx, const PersonSearch& s, const std::string& sql,
                      const std::vector<Value>& binds, Visit& visit, const Check* check = nullptr,
                      std::span<const std::string_view> moreTexts = {})
{
    Query q(ctx, sql);
    // The texts stay bound where they are: binds and the further texts
    // (bound after them) outlive the query.
    for (std::size_t i = 0; i < binds.size(); ++i)
        q.bindKept(static_cast<int>(i + 1), binds[i]);
    for (std::size_t i = 0; i < moreTexts.size(); ++i)
        q.statement().bindTextView(static_cast<int>(binds.size() + i + 1), moreTexts[i]);
    std::size_t n = 0;
    // Each row's values read from the statement straight.
    const Statement& statement = q.statement();
    auto valueOf = [&statement](std::size_t c) { return statement.text(int(c)); };
    bool row = q.step();
    if (check && !(*check)())
        return false;
    for (; row; row = q.step())
    {
        if ((++n & 1023) == 0)
            ctx.checkStop();
        if (PersonSearchMatchesBy(valueOf, s.texts))
            visit(valueOf);
    }
    return true;
}

// Calls visit(valueOf) for each person found, in the list's order;
// valueOf(column) is the text of a PersonColumn in the current row. With a
// page, for its persons and one more at most (whether another page
// follows): the rows are read in the index's order in steps of about that
// many, each step after the last row read, so that the server stops early
// instead of sorting every match.
template <class Visit>
void EachPerson(Context& ctx, const PersonSearch& s, Visit&& visit, const PersonPageRead* page = nullptr)
{
    const bool server = ctx.db().isServer();
    std::vector<Value> binds;
    // A whole list found by a PESEL: the text made for the same search
    // before, the PESEL's range bound anew.
    PeselListMemo* const memo = page ? nullptr : PeselListMemoFor(ctx.db(), s);
    if (memo && !memo->sql.empty())
    {
        // The range's two texts as PersonSearchPeselBinds makes them.
        const std::string& digits = s.texts[0].wanted;
        std::string to = digits;
        ++to.back();
        const std::string_view range[] = {digits, to};
        // Whether PESELs other than digits are stored is read in the
        // query's snapshot: the text made for the other case is made anew.
        const auto fits = [&] { return server || PeselOthersExist(ctx.db()) == memo->others; };
        if (EachPersonOfList(ctx, s, memo->sql, memo->binds, visit, &fits, range))
            return;
        memo->sql.clear();
    }
    binds.reserve(16);
    std::string where;
    where.reserve(512);
    where += "WHERE 1 = 1";
    // Kinds and statuses take most clients: walking the client table in
    // order (the whole list) or reaching each person's clients by their
    // person's key (a page) is several times faster than going through their
    // index, so the index is kept out of SQLite's plan ("+"); without
    // statistics it would read every client of the kind for each person. The
    // server's pages keep them as they stand, for its statistics to count
    // them.
    const char* const plus = page && server ? "" : "+";
    // SQLite reads the lists as numbers in the text (the same plan, fewer
    // binds at each run); the server takes them bound.
    const auto inList = [&](std::string_view column, const std::vector<std::int64_t>& values)
    {
        const std::string qualified = std::string(plus) + std::string(column);
        return server ? qualified + " IN (" + Placeholders(values.size(), binds, values) + ")"
                      : NumberInList(qualified, values);
    };
    if (!s.kinds.empty())
        where.append(" AND ").append(inList("k.TYP", s.kinds));
    if (!s.statuses.empty())
        where.append(" AND ").append(inList("k.STATUS", s.statuses));
    if (s.teachers)
        where += " AND EXISTS (SELECT 1 FROM NAUCZYCIEL n WHERE n.ID_KLIENT = k.ID_KLIENT)";
    // -1 (or none): every category. The group's clients, found through both
    // category indexes, so that the cost follows the group, not the whole
    // client table. The subtree is read first: as values, its categories
    // are counted by the server's statistics.
    std::string groupClients;
    if (s.category > 0)
    {
        std::vector<std::int64_t> subtree;
        Query sub(ctx, SubtreeSql(1));
        sub.bind(1, s.category);
        while (sub.step())
            subtree.push_back(sub.integer(0));
        const std::string list = Placeholders(subtree.size(), binds, subtree);
        groupClients = "SELECT c.ID_KLIENT FROM KLIENT c WHERE c.ID_KATEGORIA IN (" + list +
                       ") UNION SELECT m.ID_KLIENT FROM KLIENT_GRUPA m WHERE m.DATA_DO = '' AND "
                       "m.ID_KATEGORIA IN (" +
                       Placeholders(subtree.size(), binds, subtree) + ")";
    }
    if (s.period != 0)
    {
        binds.push_back(Value(s.period));
        where += " AND k.ID_OKRES = ?" + std::to_string(binds.size());
    }
    if (!s.admitted.empty())
    {
        binds.push_back(Value(s.admitted));
        where += " AND k.DATA1 = ?" + std::to_string(binds.size());
    }
    if (!s.born.empty())
    {
        binds.push_back(Value(s.born));
        where += " AND o.DATA_URODZENIA = ?" + std::to_string(binds.size());
    }
    where += LearnerConditionsSql(s.conditions, binds);
    bool byIndex = false;
    // The place is narrowed after the others: its index serves only when no
    // surname or PESEL range and no group narrows more.
    const auto place = [](const TextFilter& f) { return f.column == kPcMiejscowosc; };
    for (const bool places : {false, true})
        for (const TextFilter& f : s.texts)
        {
            if (place(f) != places)
                continue;
            // A page reads the surnames in the list's order: every surname that
            // starts with the criterion in any case stands between it (capitals
            // sort first among alike texts) and it followed by U+FFFF, whose
            // weight in the Polish order is above every character's.
            // On the server the range is all the narrowing: a pattern beside it
            // would make it think few rows pass and sort them all. SQLite, with
            // no index in that order, reads the byte ranges of its own index.
            const bool surname = f.column == kPcNazwisko && f.match != Match::Contains;
            if (page && surname)
            {
                binds.push_back(Value(f.wanted));
                binds.push_back(Value(f.wanted + "\xEF\xBF\xBF"));
                where += " AND o.NAZWISKO COLLATE PL >= ?" + std::to_string(binds.size() - 1) +
                         " AND o.NAZWISKO COLLATE PL < ?" + std::to_string(binds.size());
                if (server)
                    continue;
            }
            // The server's page keeps the place a pattern: its statistics
            // tell a common place, whose persons come soon in the list's
            // order, from a rare one; the ranges beside it would hide that.
            const bool indexed = f.column == kPcNazwisko || f.column == kPcPesel ||
                                 (places && !byIndex && groupClients.empty() && !(page && server));
            where += PersonSearchNarrowing(f, kPersonColumnSql[f.column], indexed, binds, byIndex, &ctx.db());
        }
    // SQLite's pages start from the group's clients unless a range of the
    // persons' indexes narrows more; the rest read the group as a list.
    const bool groupFirst = page && !server && !groupClients.empty() && !byIndex;
    if (!groupClients.empty() && !groupFirst)
        where += " AND k.ID_KLIENT IN (" + groupClients + ")";
    const std::string source = groupFirst        ? "FROM (" + groupClients + ") grp " + kPersonFromGroup
                               : page || byIndex ? std::string(kPersonFromPersons)
                                                 : std::string(kPersonFromClients);
    if (!page)
    {
        std::string sql;
        sql.reserve(PersonSelect().size() + source.size() + where.size() + 80);
        sql.append(PersonSelect()).append(source).append(where).append(kPersonOrder);
        if (memo && binds.size() >= 2)
        {
            memo->others = !server && PeselOthersExist(ctx.db());
            memo->sql = sql;
            memo->binds.assign(binds.begin(), binds.end() - 2);
        }
        EachPersonOfList(ctx, s, sql, binds, visit);
        return;
    }
    // In the list's order (the server reads it from its index; SQLite sorts
    // the rows of the narrowest source, keeping the step's first), each step
    // stopping after its rows.
    std::size_t wanted = page->size + 1;
    PersonPageRead from = *page;
    // Steps twice as long each time the exact comparison left rows out.
    std::size_t step = std::max<std::size_t>(wanted, 32);
    for (;; step = std::min<std::size_t>(step * 2, 4096))
    {
        ctx.checkStop();
        std::vector<Value> stepBinds = binds;
        const std::string after = from.after ? PersonAfterKeySql(from, stepBinds) : std::string();
        const std::string sql =
            PersonSelect() + source + where + after + kPersonOrder + " LIMIT " + std::to_string(step);
        Query q(ctx, sql);
        q.bindAll(stepBinds);
        auto valueOf = [&q](std::size_t c) { return q.textView(int(c)); };
        std::size_t read = 0;
        while (q.step())
        {
            ++read;
            if (PersonSearchMatchesBy(valueOf, s.texts))
            {
                visit(valueOf);
                if (--wanted == 0)
                    return;
            }
            from.after = true;
            from.surname = std::string(valueOf(kPcNazwisko));
            from.name = std::string(valueOf(kPcImie));
            from.client = TextToInt(valueOf(kPcIdKlient));
        }
        if (read < step)
            return;
    }
}

std::vector<Row> FindPersons(Context& ctx, const PersonSearch& s)
{
    std::vector<Row> rows;
    EachPerson(ctx, s,
               [&rows](const auto& valueOf)
               {
                   Row r(kPcCount);
                   for (std::size_t i = 0; i < kPcCount; ++i)
                       r[i] = std::string(valueOf(i));
                   rows.push_back(std::move(r));
               });
    return rows;
}

// The table answer of the persons found, written row by row as they are read.
Answer PersonTable(Context& ctx, const PersonSearch& s)
{
    TableWriter w{std::span<const Column>(kPersonColumns)};
    EachPerson(ctx, s,
               [&w](const auto& valueOf)
               {
                   std::string_view cells[kPcCount];
                   for (std::size_t i = 0; i < kPcCount; ++i)
                       cells[i] = valueOf(i);
                   w.row(cells);
               });
    return w.finish();
}

// A day criterion: "" when empty or no valid day (a partly typed date does
// not narrow the search).
std::string DayCriterion(std::string_view text)
{
    std::optional<std::string> day = DayToIso(text);
    return day ? *day : std::string();
}

constexpr const char* kPersonTableHead =
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Nazwisko i "
    "imię</th><th>PESEL</th><th>Data urodzenia</th><th>Miejscowość</th><th>Grupa</th>"
    "<th>Status</th></tr>\r\n";

// The result page's rows, numbered after lp: the name a link NAME?KEY=ID.
std::string PersonRows(const std::vector<Row>& rows, std::string_view linkName, bool dayFirst, std::size_t lp)
{
    std::string body;
    for (const Row& r : rows)
    {
        body += "<tr><td>" + std::to_string(++lp) + "</td><td><a href=\"" + std::string(linkName) +
                "?ID_KLIENT=" + r[kPcIdKlient] + "\">" + HtmlEscape(r[kPcNazwisko] + " " + r[kPcImie]) +
                "</a></td>";
        for (std::size_t c : {kPcPesel, kPcDataUrodzenia, kPcMiejscowosc, kPcKtgNazwa})
        {
            std::string v = HtmlEscape(c == kPcDataUrodzenia ? DayText(r[c], dayFirst) : r[c]);
            body += "<td>" + (v.empty() ? std::string("&nbsp;") : v) + "</td>";
        }
        body += "<td>" + HtmlEscape(LearnerStatusName(TextToInt(r[kPcStatus]))) + "</td></tr>\r\n";
    }
    return body;
}

// The result page: one row per person.
std::string PersonPage(const std::vector<Row>& rows, std::string_view linkName, std::string_view title,
                       bool dayFirst)
{
    std::string body = "<p>Znaleziono osób: " + std::to_string(rows.size()) + "</p>\r\n";
    if (rows.empty())
        return HtmlPage(title, body);
    body += kPersonTableHead + PersonRows(rows, linkName, dayFirst, 0) + "</table>";
    return HtmlPage(title, body);
}

// Link name of the record opener for a person kind.
const char* PersonLink(const std::vector<std::int64_t>& kinds)
{
    if (kinds.size() == 1 && kinds[0] == Code(ClientKind::Ward))
        return "DANE_WYCHOWANKA";
    if (kinds.size() == 1 && kinds[0] == Code(ClientKind::Resident))
        return "DANE_MIESZKANIEC";
    return "DANE_STUDENTA";
}

// Rows on one page of a search, at most.
constexpr std::int64_t kMaxPersonPage = 1000;

// STRONA="N": the first N persons, or with <OD NAZWISKO IMIE ID_KLIENT
// [LP]/> (the last row's values) the N after that row; the table of a list
// kind 3 (DESC "DALEJ" when more follow), else
// <STRONA><GORA/><TABELA/><WIERSZE/><DOL/>[<DALEJ .../>]</STRONA>: the
// page's head, the table's head, the rows numbered after LP, the page's end
// and the key of the next page. No count: the window counts what it shows.
Answer LearnerSearchPage(Context& ctx, const Request& req, const PersonSearch& s, std::int64_t listKind)
{
    PersonPageRead page;
    page.size = std::size_t(std::clamp<std::int64_t>(req.attrInt("STRONA"), 1, kMaxPersonPage));
    const Request from = req.child("OD");
    std::size_t lp = 0;
    if (from.valid())
    {
        page.after = true;
        page.surname = from.attr("NAZWISKO");
        page.name = from.attr("IMIE");
        page.client = from.attrInt("ID_KLIENT");
        lp = std::size_t(std::clamp<std::int64_t>(from.attrInt("LP"), 0, std::int64_t(1) << 40));
    }
    std::vector<Row> rows;
    EachPerson(
        ctx, s,
        [&rows](const auto& valueOf)
        {
            Row r(kPcCount);
            for (std::size_t i = 0; i < kPcCount; ++i)
                r[i] = std::string(valueOf(i));
            rows.push_back(std::move(r));
        },
        &page);
    const bool more = rows.size() > page.size;
    if (more)
        rows.pop_back();
    if (listKind == 3)
    {
        Answer a =
            Answer::Table(std::vector<Column>(std::begin(kPersonColumns), std::end(kPersonColumns)), rows);
        return more ? std::move(a.withDesc("DALEJ")) : a;
    }
    const std::string whole = HtmlPage("Wyniki wyszukiwania", "\x01");
    const std::size_t cut = whole.find('\x01');
    std::string xml = "<STRONA><GORA>" + XmlEscape(whole.substr(0, cut)) + "</GORA><TABELA>" +
                      XmlEscape(kPersonTableHead) + "</TABELA><WIERSZE>" +
                      XmlEscape(PersonRows(rows, PersonLink(s.kinds), OperatorWritesDayFirst(ctx), lp)) +
                      "</WIERSZE><DOL>" + XmlEscape(whole.substr(cut + 1)) + "</DOL>";
    if (more)
    {
        const Row& last = rows.back();
        xml += "<DALEJ NAZWISKO=\"" + XmlEscape(last[kPcNazwisko]) + "\" IMIE=\"" + XmlEscape(last[kPcImie]) +
               "\" ID_KLIENT=\"" + last[kPcIdKlient] + "\" LP=\"" + std::to_string(lp + rows.size()) + "\"/>";
    }
    return Answer::Xml(xml + "</STRONA>");
}

// STUDENT_LISTA / MIESZKANIEC_LISTA transactions with flat criteria children;
// without kinds named, the default kinds.
// A learner list without kinds named lists the learners (wards included),
// never the teachers, guardians or residents of the group.

// A child's value as Request::childValue reads it: WARTOSC, else its text.
std::string ElementValue(const Request& c)
{
    const pugi::xml_attribute a = c.node().attribute("WARTOSC");
    return a ? std::string(a.value()) : c.text();
}

// The same in `text`, or the attribute's value where it stands.
std::string_view ElementValue(const Request& c, std::string& text)
{
    const CommandOutline& outline = CommandOutline::running();
    if (const int i = outline.find(c.node()); i != CommandOutline::kNone)
        if (const CommandOutline::Element& e = outline.at(i); NameIs(e.firstName, "WARTOSC"))
            return e.firstValue();
    // WARTOSC is nearly always the element's only attribute.
    const pugi::xml_node n = c.node();
    pugi::xml_attribute a = n.first_attribute();
    if (Present(a) && !NameIs(a.name(), "WARTOSC"))
        a = n.attribute("WARTOSC");
    if (Present(a))
        return a.value();
    text = c.text();
    return text;
}

// An item's number as TextToInt reads it; plain digits read at once.
std::int64_t ListNumber(const char* v)
{
    std::int64_t value = 0;
    int n = 0;
    for (; v[n] >= '0' && v[n] <= '9' && n < 18; ++n)
        value = value * 10 + (v[n] - '0');
    return n > 0 && v[n] == '\0' ? value : TextToInt(v);
}

// The numbers of a list's items as Request::childList reads them (WARTOSC,
// else ID, else the text; empty ones left out).
template <std::size_t N>
void AddListNumbers(const Request& list, const char (&item)[N], std::vector<std::int64_t>& out)
{
    // The items of an outlined list, their first attributes as noted.
    const CommandOutline& outline = CommandOutline::running();
    if (const int l = outline.find(list.node()); l != CommandOutline::kNone)
    {
        for (int i = outline.firstChild(l); i != CommandOutline::kNone; i = outline.next(i))
        {
            const CommandOutline::Element& e = outline.at(i);
            if (!NameIs(e.name, item))
                continue;
            const char* v = nullptr;
            if (NameIs(e.firstName, "WARTOSC"))
                v = e.firstValue();
            else if (const pugi::xml_attribute a = e.handle().attribute("WARTOSC"); Present(a))
                v = a.value();
            else if (const pugi::xml_attribute id = e.handle().attribute("ID"); Present(id))
                v = id.value();
            if (v)
            {
                if (*v)
                    out.push_back(ListNumber(v));
                continue;
            }
            const std::string text = Request(e.handle()).text();
            if (!text.empty())
                out.push_back(TextToInt(text));
        }
        return;
    }
    for (pugi::xml_node i = list.node().first_child(); Present(i); i = i.next_sibling())
    {
        if (!NameIs(i.name(), item) || i.type() != pugi::node_element)
            continue;
        // WARTOSC is nearly always the item's only attribute.
        pugi::xml_attribute a = i.first_attribute();
        if (!Present(a) || !NameIs(a.name(), "WARTOSC"))
        {
            a = i.attribute("WARTOSC");
            if (!Present(a))
                a = i.attribute("ID");
        }
        if (Present(a))
        {
            if (const char* v = a.value(); *v)
                out.push_back(ListNumber(v));
            continue;
        }
        const std::string v = Request(i).text();
        if (!v.empty())
            out.push_back(TextToInt(v));
    }
}

// The criteria children of a learner search, read in one walk over the
// request: the first child of each name, as Request::child finds it, and
// every STATUS and WARUNEK_SQL.
struct LearnerRequest
{
    Request typy, typ, statusy, category, period, admitted, born, listKind;
    std::vector<Request> statuses, conditions;
    std::array<Request, std::size(kPersonTextCriteria)> texts;

    explicit LearnerRequest(const Request& req)
    {
        // The root's element children as the outline noted them.
        const CommandOutline& outline = CommandOutline::running();
        if (const int r = outline.find(req.node()); r != CommandOutline::kNone)
        {
            for (int c = outline.firstChild(r); c != CommandOutline::kNone; c = outline.next(c))
                take(Request(outline.at(c).handle()), outline.at(c).name);
            return;
        }
        for (Request c = req.firstChild(); c.valid(); c = c.next())
            take(c, c.name());
    }
    std::string value(const Request& c) const { return c.valid() ? ElementValue(c) : std::string(); }

private:
    // Notes a criteria child.
    void take(const Request& c, std::string_view name)
    {
        auto first = [&c](Request& slot)
        {
            if (!slot.valid())
                slot = c;
        };
        if (name == "TYPY")
            first(typy);
        else if (name == "TYP")
            first(typ);
        else if (name == "STATUSY")
            first(statusy);
        else if (name == "STATUS")
            statuses.push_back(c);
        else if (name == "WARUNEK_SQL")
            conditions.push_back(c);
        else if (name == "ID_KATEGORIA")
            first(category);
        else if (name == "ID_OKRES")
            first(period);
        else if (name == "DATA1")
            first(admitted);
        else if (name == "DATA_URODZENIA")
            first(born);
        else if (name == "RODZAJ_LISTY")
            first(listKind);
        else
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (name == kPersonTextCriteria[i].element)
                {
                    first(texts[i]);
                    break;
                }
    }
};

// A search's lists in room kept for the thread's next search (a search
// that runs inside another takes room of its own).
class KeptSearchRoom
{
public:
    explicit KeptSearchRoom(PersonSearch& s)
        : s_(s), kinds_(ThreadLocalPlace(keptKinds_)), texts_(ThreadLocalPlace(keptTexts_))
    {
        s_.kinds.swap(kinds_);
        s_.texts.swap(texts_);
    }
    ~KeptSearchRoom()
    {
        s_.kinds.clear();
        s_.texts.clear();
        s_.kinds.swap(kinds_);
        s_.texts.swap(texts_);
    }
    KeptSearchRoom(const KeptSearchRoom&) = delete;
    KeptSearchRoom& operator=(const KeptSearchRoom&) = delete;

private:
    PersonSearch& s_;
    std::vector<std::int64_t>& kinds_;
    std::vector<TextFilter>& texts_;
    static thread_local std::vector<std::int64_t> keptKinds_;
    static thread_local std::vector<TextFilter> keptTexts_;
};

thread_local std::vector<std::int64_t> KeptSearchRoom::keptKinds_;
thread_local std::vector<TextFilter> KeptSearchRoom::keptTexts_;

Answer LearnerSearch(Context& ctx, const Request& req, KindSet commandKinds)
{
    const LearnerRequest parts(req);
    PersonSearch s;
    const KeptSearchRoom room(s);
    s.kinds.reserve(8);
    if (parts.typy.valid())
        AddListNumbers(parts.typy, "TYP", s.kinds);
    if (s.kinds.empty() && !parts.value(parts.typ).empty())
        s.kinds.push_back(TextToInt(parts.value(parts.typ)));
    s.kinds = SearchedKinds(std::move(s.kinds), commandKinds);
    if (parts.statusy.valid())
        AddListNumbers(parts.statusy, "STATUS", s.statuses);
    for (const Request& st : parts.statuses)
        if (!st.attr("WARTOSC").empty())
            s.statuses.push_back(TextToInt(st.attr("WARTOSC")));
    s.conditions = parts.conditions;
    s.category = TextToInt(parts.value(parts.category));
    s.period = TextToInt(parts.value(parts.period));
    if (parts.admitted.valid())
        s.admitted = DayCriterion(parts.value(parts.admitted));
    if (parts.born.valid())
        s.born = DayCriterion(parts.value(parts.born));
    std::string text;
    for (std::size_t i = 0; i < parts.texts.size(); ++i)
        if (parts.texts[i].valid())
            AddTextFilter(s.texts, kPersonTextCriteria[i].column, ElementValue(parts.texts[i], text),
                          kPersonTextCriteria[i].match);
    // The command's own RODZAJ_LISTY and STRONA, in one walk.
    const char* kindText = nullptr;
    bool paged = false;
    EachAttribute(req.node(),
                  [&](const char* name, const auto& value)
                  {
                      if (!kindText && NameIs(name, "RODZAJ_LISTY"))
                          kindText = value();
                      else if (NameIs(name, "STRONA"))
                          paged = true;
                      return true;
                  });
    const std::int64_t listKind = kindText ? TextToInt(kindText) : TextToInt(parts.value(parts.listKind));
    if (paged)
        return LearnerSearchPage(ctx, req, s, listKind);
    if (listKind == 3)
        return PersonTable(ctx, s);
    return Answer::Html(PersonPage(FindPersons(ctx, s), PersonLink(s.kinds), "Wyniki wyszukiwania",
                                   OperatorWritesDayFirst(ctx)));
}

// The printed group lists take the same text criteria as the search.
// A printed list of a group's or a place's persons, with the search's text criteria.
Answer PersonListPrintout(Context& ctx, const Request& req, KindSet kinds)
{
    std::vector<TextFilter> texts;
    for (const PersonTextCriterion& c : kPersonTextCriteria)
        AddTextFilter(texts, c.column, req.childValue(c.element), c.match);
    return GroupListPrintout(ctx, req, kinds,
                             [&texts](const GroupListPerson& p) {
                                 return PersonSearchMatchesBy(
                                     [&p](std::size_t c) { return p.value(kPersonColumns[c].name); }, texts);
                             });
}

// ---------------------------------------------------------------- duplicates

const Column kDuplicateColumns[] = {
    {"ID_KLIENT", kTypeInteger},   {"ID_OSOBA", kTypeInteger},   {"NAZWISKO", kTypeText},
    {"IMIE", kTypeText},           {"PESEL", kTypeText},         {"DATA_URODZENIA", kTypeText},
    {"DOWOD_OSOBISTY", kTypeText}, {"A_MIEJSCOWOSC", kTypeText}, {"A_ULICA", kTypeText},
    {"TYP", kTypeInteger},         {"RODZAJ", kTypeText},        {"STATUS", kTypeInteger},
    {"STATUS_SL", kTypeText},      {"NABOR", kTypeText},         {"SCIEZKA", kTypeText},
    {"A_KOD", kTypeText},          {"INDEKS3", kTypeText},
};

// Whole-value criteria of the duplicate search: element, column of the query.
struct DuplicateText
{
    const char* element;
    const char* column;
};
const DuplicateText kDuplicateTexts[] = {
    {"_NAZWISKO", "NAZWISKO"},           {"_IMIE", "IMIE"},       {"_IMIE2", "IMIE2"},
    {"_A_MIEJSCOWOSC", "A_MIEJSCOWOSC"}, {"_A_ULICA", "A_ULICA"}, {"_A_NR_DOMU", "A_NR_DOMU"},
};

// " AND (condition)" of a client's condition text, its placeholders
// numbered after the binds so far, its values appended to them.
std::string NumberedCondition(std::string_view text, const ColumnSet& allowed, std::vector<Value>& binds)
{
    SqlFragment f = ParseCondition(text, allowed);
    std::string numbered;
    std::size_t next = 0;
    for (char c : f.sql)
    {
        if (c == '?')
        {
            binds.push_back(f.binds[next++]);
            numbered += "?" + std::to_string(binds.size());
        }
        else
            numbered += c;
    }
    return " AND (" + numbered + ")";
}

// The exclusions the person panels add to a duplicate search: their own
// person or client, and a PESEL or identity card already taken over, as a
// whole value. Only these are taken from an operator who does not read every
// kind, so that no pattern or range tells him what the search hides.
bool IsPanelExclusion(const std::string& text)
{
    static const std::regex shapes(R"(\s*((o\.)?ID_OSOBA|(k\.)?ID_KLIENT)\s*<>\s*-?[0-9]+\s*|)"
                                   R"(\s*(o\.)?(PESEL|DOWOD_OSOBISTY)\s+NOT\s+LIKE\s+'[^'%_\\]*'\s*)",
                                   std::regex::icase | std::regex::ECMAScript);
    return std::regex_match(text, shapes);
}

// Other occurrences of a person: the clients of the persons that match every
// criterion given (PESEL, DOWOD_OSOBISTY, DATA_URODZENIA, ID_OSOBA exactly;
// names and address parts as whole values without regard to case), less
// those the WARUNEK_SQL conditions leave out (o.PESEL, o.DOWOD_OSOBISTY,
// o.ID_OSOBA, k.ID_KLIENT). Without any criterion nothing is found.
Answer DuplicateSearch(Context& ctx, const Request& crit, const std::vector<std::int64_t>& kinds,
                       bool teachers)
{
    std::vector<Value> binds;
    std::string where =
        " WHERE o.STATUS <> -1 AND o.ID_OSOBA_HIST = 0 AND (k.TYP IN (" +
        Placeholders(kinds.size(), binds, kinds) + ")" +
        (teachers ? " OR EXISTS (SELECT 1 FROM NAUCZYCIEL t WHERE t.ID_KLIENT = k.ID_KLIENT)" : "") + ")";
    bool any = false;
    auto exact = [&](const char* column, std::string value)
    {
        binds.push_back(Value(std::move(value)));
        where += std::string(" AND ") + column + " = ?" + std::to_string(binds.size());
        any = true;
    };
    if (std::string pesel = crit.childValue("PESEL"); !pesel.empty())
        exact("o.PESEL", pesel);
    if (std::string card = PersonSearchUpper(crit.childValue("DOWOD_OSOBISTY")); !card.empty())
        exact("o.DOWOD_OSOBISTY", card); // stored in capitals
    if (std::string born = crit.childValue("DATA_URODZENIA"); !born.empty())
    {
        std::optional<std::string> day = DayToIso(born);
        exact("o.DATA_URODZENIA", day ? *day : born);
    }
    if (std::string id = crit.childValue("ID_OSOBA"); !id.empty())
    {
        binds.push_back(Value(TextToInt(id)));
        where += " AND o.ID_OSOBA = ?" + std::to_string(binds.size());
        any = true;
    }
    // An operator who reads not every kind is told of a person he may not
    // read only that she is there, with what he typed, and only when he
    // typed who she is: her PESEL, her card, or her names with her birth
    // day or her second name and address, as the person panels search.
    const bool masked = !ReadsEveryKind(ctx);
    const auto typed = [&crit](const char* element) { return !crit.childValue(element).empty(); };
    const bool typedPesel = typed("PESEL"), typedCard = typed("DOWOD_OSOBISTY"),
               typedBirth = typed("DATA_URODZENIA"), typedNames = typed("_NAZWISKO") && typed("_IMIE"),
               typedAddress = crit.child("_IMIE2").valid() && crit.child("_A_MIEJSCOWOSC").valid() &&
                              crit.child("_A_ULICA").valid() && crit.child("_A_NR_DOMU").valid();
    const bool identified = typedPesel || typedCard || (typedNames && (typedBirth || typedAddress));
    std::vector<std::pair<std::string, std::string>> texts; // column, upper-case value
    for (const DuplicateText& t : kDuplicateTexts)
        if (crit.child(t.element).valid())
            texts.emplace_back(t.column, PersonSearchUpper(crit.childValue(t.element)));
    for (const auto& [column, wanted] : texts)
    {
        if (column == "NAZWISKO" && !wanted.empty())
        {
            bool byIndex = false;
            where += PersonSearchNarrowing({0, wanted, Match::Exact}, "o.NAZWISKO", true, binds, byIndex);
        }
        any = true;
    }
    if (!any)
        return Answer::Table(std::vector<Column>(std::begin(kDuplicateColumns), std::end(kDuplicateColumns)),
                             {});
    ColumnSet allowed;
    allowed.add("PESEL", "o.PESEL", true);
    allowed.add("DOWOD_OSOBISTY", "o.DOWOD_OSOBISTY", true);
    allowed.add("ID_OSOBA", "o.ID_OSOBA");
    allowed.add("ID_KLIENT", "k.ID_KLIENT");
    allowed.addQualifier("o");
    allowed.addQualifier("k");
    for (const Request& cond : crit.children("WARUNEK_SQL"))
    {
        std::string text = cond.has("WARTOSC") ? cond.attr("WARTOSC") : cond.text();
        if (text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (masked && !IsPanelExclusion(text))
            throw EngineError("Niedozwolony warunek: " + text);
        where += NumberedCondition(text, allowed, binds);
    }
    Query q(ctx,
            "SELECT k.ID_KLIENT AS ID_KLIENT, o.ID_OSOBA AS ID_OSOBA, o.NAZWISKO AS NAZWISKO, "
            "o.IMIE AS IMIE, o.IMIE2 AS IMIE2, o.PESEL AS PESEL, o.DATA_URODZENIA AS DATA_URODZENIA, "
            "o.DOWOD_OSOBISTY AS DOWOD_OSOBISTY, o.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, o.A_ULICA AS A_ULICA, "
            "o.A_NR_DOMU AS A_NR_DOMU, o.A_KOD AS A_KOD, k.INDEKS3 AS INDEKS3, k.TYP AS TYP, "
            "k.STATUS AS STATUS, k.ID_KATEGORIA AS ID_KATEGORIA, "
            "coalesce(n.OPIS, '') AS NABOR FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA "
            "LEFT JOIN NABOR n ON n.ID_OKRES = k.ID_OKRES" +
                where + " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, o.ID_OSOBA, k.ID_KLIENT");
    q.bindAll(binds);
    std::vector<Row> rows;
    std::map<std::int64_t, bool> readable; // person, whether the operator reads her
    std::size_t n = 0;
    // The birth day as the lists show it, in the operator's format.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    while (q.step())
    {
        if ((++n & 1023) == 0)
            ctx.checkStop();
        bool pass = true;
        for (const auto& [column, wanted] : texts)
            pass = pass && PersonSearchUpper(q.textView(column)) == wanted;
        if (!pass)
            continue;
        const std::int64_t kind = q.integer("TYP"), status = q.integer("STATUS");
        bool open = true;
        if (masked)
        {
            open = MayReadPerson(ctx, q.integer("ID_OSOBA"), readable);
            if (!open && !identified)
                continue;
        }
        const auto shown = [open](bool given, std::string value)
        { return open || given ? value : std::string(); };
        rows.push_back({q.text("ID_KLIENT"), q.text("ID_OSOBA"), shown(typedNames, q.text("NAZWISKO")),
                        shown(typedNames, q.text("IMIE")), shown(typedPesel, q.text("PESEL")),
                        shown(typedBirth, DayText(q.text("DATA_URODZENIA"), dayFirst)),
                        shown(typedCard, q.text("DOWOD_OSOBISTY")),
                        shown(typedNames && typedAddress, q.text("A_MIEJSCOWOSC")),
                        shown(typedNames && typedAddress, q.text("A_ULICA")),
                        shown(false, std::to_string(kind)), shown(false, ClientKindName(kind)),
                        shown(false, std::to_string(status)), shown(false, LearnerStatusName(status)),
                        shown(false, q.text("NABOR")),
                        open ? CategoryPathText(ctx, q.integer("ID_KATEGORIA")) : std::string(),
                        shown(false, q.text("A_KOD")), shown(false, q.text("INDEKS3"))});
    }
    return Answer::Table(std::vector<Column>(std::begin(kDuplicateColumns), std::end(kDuplicateColumns)),
                         rows);
}

// TRANSAKCJA TYP="KLIENT_LISTA" [DANE_GRUPY="1"] with the criteria in FILTR
// (or directly inside): the occurrences of persons of every kind.
Answer KlientLista(Context& ctx, const Request& req)
{
    if (IsPersonListByFilter(req))
        return PersonListByFilter(ctx, req);
    Request filter = req.child("FILTR");
    // Every client that stands for a person (a teacher's client is one too).
    return DuplicateSearch(ctx, filter.valid() ? filter : req, KindCodes(kPersonClientKinds), true);
}

Answer StudentLista(Context& ctx, const Request& req)
{
    if (!IsGroupListPrintout(req))
        return LearnerSearch(ctx, req, kLearnerKinds);
    return PersonListPrintout(ctx, req, kLearnerKinds);
}

Answer MieszkaniecLista(Context& ctx, const Request& req)
{
    if (req.attr("DANE_GRUPY") == "1")
        return DuplicateSearch(ctx, req, {Code(ClientKind::Resident)}, false);
    static constexpr ClientKind kResidents[] = {ClientKind::Resident};
    if (!IsGroupListPrintout(req))
        return LearnerSearch(ctx, req, kResidents);
    return PersonListPrintout(ctx, req, kResidents);
}

// NAUCZYCIEL_LISTA / OPIEKUN_LISTA: criteria as attributes.
Answer AttributeSearch(Context& ctx, const Request& req, bool teachers)
{
    PersonSearch s;
    s.teachers = teachers;
    if (!teachers)
        s.kinds.push_back(Code(ClientKind::Guardian));
    if (req.attrInt("STATUS") != 0)
        s.statuses.push_back(req.attrInt("STATUS"));
    s.category = req.attrInt("ID_KATEGORIA");
    AddTextFilter(s.texts, kPcNazwisko, req.attr("NAZWISKO"), Match::Prefix);
    AddTextFilter(s.texts, kPcPesel, req.attr("_PESEL"), Match::Digits);
    if (req.attrInt("RODZAJ_LISTY") == 3)
        return PersonTable(ctx, s);
    std::vector<Row> rows = FindPersons(ctx, s);
    return Answer::Html(PersonPage(rows, teachers ? "DANE_NAUCZYCIELA" : "DANE_OPIEKUNA",
                                   teachers ? "Nauczyciele" : "Opiekunowie", OperatorWritesDayFirst(ctx)));
}

Answer NauczycielLista(Context& ctx, const Request& req)
{
    return AttributeSearch(ctx, req, true);
}

Answer OpiekunLista(Context& ctx, const Request& req)
{
    return AttributeSearch(ctx, req, false);
}

// ---------------------------------------------------------------- operators

// OPERATOR_HLISTA NAZWISKO STATUS (0: deleted ones too) ID_KATEGORIA.
Answer OperatorHLista(Context& ctx, const Request& req)
{
    std::vector<Value> binds;
    std::string sql = "SELECT ID_OPERATOR, NAZWISKO, IMIE, USER_NAME, STATUS FROM OPERATOR o WHERE 1 = 1";
    if (req.attrInt("STATUS", 1) != 0)
        sql += " AND STATUS = 1";
    if (std::int64_t cat = req.attrInt("ID_KATEGORIA"); cat != 0)
    {
        binds.push_back(Value(cat));
        sql += " AND (ID_KATEGORIA IN (" + SubtreeSql(1) +
               ") OR EXISTS (SELECT 1 FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
               "l.ID_KTG_LISTA WHERE l.TYP = 1 AND l.ID_ELEMENT = o.ID_OPERATOR AND p.ID_KATEGORIA IN (" +
               SubtreeSql(1) + ")))";
    }
    sql += " ORDER BY NAZWISKO COLLATE PL, IMIE COLLATE PL, ID_OPERATOR";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<TextFilter> texts;
    AddTextFilter(texts, 1, req.attr("NAZWISKO"), Match::Prefix);
    std::string body;
    std::size_t found = 0;
    while (q.step())
    {
        Row r{q.text("ID_OPERATOR"), q.text("NAZWISKO"), q.text("IMIE"), q.text("USER_NAME"),
              q.text("STATUS")};
        if (!PersonSearchMatches(r, texts))
            continue;
        body += "<tr><td>" + std::to_string(++found) +
                "</td><td><a href=\"DANE_OPERATORA?ID_OPERATOR=" + r[0] + "\">" +
                HtmlEscape(r[1] + " " + r[2]) + "</a></td><td>" + HtmlEscape(r[3]) + "</td><td>" +
                (r[4] == "1" ? "Aktywny" : "Usunięty") + "</td></tr>\r\n";
    }
    std::string page = "<p>Znaleziono operatorów: " + std::to_string(found) + "</p>\r\n";
    if (found)
        page += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Nazwisko i "
                "imię</th><th>Użytkownik</th><th>Status</th></tr>\r\n" +
                body + "</table>";
    return Answer::Html(HtmlPage("Operatorzy", page));
}

// ---------------------------------------------------------------- firms

enum FirmColumn : std::size_t
{
    kFcIdKlient,
    kFcSkrot,
    kFcNazwa1,
    kFcNazwa2,
    kFcNazwa3,
    kFcNip,
    kFcMiejscowosc,
    kFcUlica,
    kFcNazwa,
    kFcCount
};

const Column kFirmColumns[] = {
    {"ID_KLIENT", kTypeInteger},  {"SKROT", kTypeText},   {"NAZWA1", kTypeText},
    {"NAZWA2", kTypeText},        {"NAZWA3", kTypeText},  {"NIP", kTypeText},
    {"A_MIEJSCOWOSC", kTypeText}, {"A_ULICA", kTypeText}, {"NAZWA", kTypeText},
};
static_assert(std::size(kFirmColumns) == kFcCount);

struct FirmSearch
{
    std::int64_t status = 0, podtyp = 0, id = 0, category = 0;
    std::vector<TextFilter> texts;
    // WARUNEK_SQL over the client's and the company's columns.
    std::string condition;
};

std::vector<Row> FindFirms(Context& ctx, const FirmSearch& s)
{
    std::vector<Value> binds;
    std::string sql =
        "SELECT k.ID_KLIENT AS ID_KLIENT, f.SKROT AS SKROT, f.NAZWA1 AS NAZWA1, "
        "f.NAZWA2 AS NAZWA2, f.NAZWA3 AS NAZWA3, f.NIP AS NIP, f.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, "
        "f.A_ULICA AS A_ULICA, trim(f.NAZWA1 || ' ' || f.NAZWA2 || ' ' || f.NAZWA3) AS NAZWA "
        "FROM KLIENT k JOIN DANE_FIRMA f ON f.ID_DANE_FIRMA = k.ID_DANE WHERE k.TYP = 2";
    if (s.status != 0)
    {
        binds.push_back(Value(s.status));
        sql += " AND k.STATUS = ?" + std::to_string(binds.size());
    }
    else
        sql += " AND k.STATUS <> 2";
    if (s.podtyp != 0)
    {
        binds.push_back(Value(s.podtyp));
        sql += " AND k.PODTYP = ?" + std::to_string(binds.size());
    }
    if (s.id != 0)
    {
        binds.push_back(Value(s.id));
        sql += " AND k.ID_KLIENT = ?" + std::to_string(binds.size());
    }
    // -1 (or none): every category. An employer serves a category when it
    // serves all directions or one that holds the category.
    if (s.category > 0 && s.podtyp == 1)
    {
        binds.push_back(Value(s.category));
        const std::string p = "?" + std::to_string(binds.size());
        sql += " AND (k.PARINT1 = 0 OR EXISTS (SELECT 1 FROM KTG_LISTA l JOIN KTG_LISTA_POZ z ON "
               "z.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.TYP = 5 AND l.ID_ELEMENT = k.ID_KLIENT AND "
               "z.ID_KATEGORIA IN (WITH RECURSIVE up(ID) AS (SELECT CAST(" +
               p +
               " AS BIGINT) UNION SELECT c.WYZEJ FROM KATEGORIA c JOIN up ON c.ID_KATEGORIA = up.ID "
               "WHERE c.WYZEJ <> 0) SELECT ID FROM up)))";
    }
    else if (s.category > 0)
    {
        // A contractor serves every city while it lists none of its own.
        binds.push_back(Value(s.category));
        int p = int(binds.size());
        sql += " AND (NOT EXISTS (SELECT 1 FROM KTG_LISTA l JOIN KTG_LISTA_POZ z ON z.ID_KTG_LISTA = "
               "l.ID_KTG_LISTA WHERE l.TYP = 5 AND l.ID_ELEMENT = k.ID_KLIENT) OR EXISTS (SELECT 1 FROM "
               "KTG_LISTA l JOIN KTG_LISTA_POZ z ON z.ID_KTG_LISTA = l.ID_KTG_LISTA WHERE l.TYP = 5 AND "
               "l.ID_ELEMENT = k.ID_KLIENT AND z.ID_KATEGORIA IN (" +
               SubtreeSql(p) + ")))";
    }
    if (s.condition.find_first_not_of(" \t\r\n") != std::string::npos)
    {
        ColumnSet allowed;
        allowed.add("ID_KLIENT", "k.ID_KLIENT");
        allowed.add("ID_DANE", "k.ID_DANE");
        allowed.add("PODTYP", "k.PODTYP");
        allowed.add("STATUS", "k.STATUS");
        for (const char* text :
             {"SKROT", "NAZWA1", "NAZWA2", "NAZWA3", "NIP", "REGON", "A_MIEJSCOWOSC", "A_ULICA"})
            allowed.add(text, "f." + std::string(text), true);
        allowed.addQualifier("k");
        allowed.addQualifier("f");
        sql += NumberedCondition(s.condition, allowed, binds);
    }
    sql += " ORDER BY f.SKROT COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<Row> rows;
    const auto at = ColumnPlaces(q, kFirmColumns);
    while (q.step())
    {
        Row r(kFcCount);
        for (std::size_t i = 0; i < kFcCount; ++i)
            r[i] = q.text(at[i]);
        if (PersonSearchMatches(r, s.texts))
            rows.push_back(std::move(r));
    }
    return rows;
}

void AddFirmTexts(FirmSearch& s, std::string_view skrot, std::string_view nazwa, std::string_view nip,
                  std::string_view miasto)
{
    AddTextFilter(s.texts, kFcSkrot, skrot, Match::Prefix);
    AddTextFilter(s.texts, kFcNazwa, nazwa, Match::Contains);
    AddTextFilter(s.texts, kFcNip, nip, Match::Digits);
    AddTextFilter(s.texts, kFcMiejscowosc, miasto, Match::Prefix);
}

// TRANSAKCJA TYP="FIRMA_LISTA" with children SKROT NAZWA NIP MIASTO ID.
Answer FirmaLista(Context& ctx, const Request& req)
{
    FirmSearch s;
    s.id = TextToInt(req.childValue("ID"));
    AddFirmTexts(s, req.childValue("SKROT"), req.childValue("NAZWA"), req.childValue("NIP"),
                 req.childValue("MIASTO"));
    std::vector<Row> rows = FindFirms(ctx, s);
    std::string body = "<p>Znaleziono firm: " + std::to_string(rows.size()) + "</p>\r\n";
    if (!rows.empty())
    {
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Skrót</th>"
                "<th>Nazwa</th><th>NIP</th><th>Miejscowość</th><th>Ulica</th></tr>\r\n";
        std::size_t lp = 0;
        for (const Row& r : rows)
        {
            body += "<tr><td>" + std::to_string(++lp) +
                    "</td><td><a href=\"DANE_FIRMY?ID_KLIENT=" + r[kFcIdKlient] + "\">" +
                    HtmlEscape(r[kFcSkrot].empty() ? r[kFcNazwa] : r[kFcSkrot]) + "</a></td>";
            for (std::size_t c : {kFcNazwa, kFcNip, kFcMiejscowosc, kFcUlica})
            {
                std::string v = HtmlEscape(r[c]);
                body += "<td>" + (v.empty() ? std::string("&nbsp;") : v) + "</td>";
            }
            body += "</tr>\r\n";
        }
        body += "</table>";
    }
    return Answer::Html(HtmlPage("Firmy", body));
}

// KLIENT_LISTA_FIRM STATUS TYP PODTYP [ID_KTG_DLA_LISTY] [SKROT NAZWA NIP MIASTO] [WARUNEK_SQL].
Answer KlientListaFirm(Context& ctx, const Request& req)
{
    if (req.attrInt("TYP", 2) != 2)
        return Answer::Table(std::vector<Column>(std::begin(kFirmColumns), std::end(kFirmColumns)), {});
    FirmSearch s;
    s.status = req.attrInt("STATUS");
    s.podtyp = req.attrInt("PODTYP");
    s.category = req.attrInt("ID_KTG_DLA_LISTY");
    s.condition = req.attr("WARUNEK_SQL");
    AddFirmTexts(s, req.attr("SKROT"), req.attr("NAZWA"), req.attr("NIP"), req.attr("MIASTO"));
    return Answer::Table(std::vector<Column>(std::begin(kFirmColumns), std::end(kFirmColumns)),
                         FindFirms(ctx, s));
}

// Searches of learners: the pupil lists of the menus.
constexpr AccessRule kPupilList =
    RightOf(kRightsPupilLists[0], kRightsPupilLists[1], kRightsPupilLists[2], kRightsPupilLists[3],
            kRightsPupilLists[4], kRightsPupilLists[5], kRightsPupilLists[6], kRightsPupilLists[7]);
// The occurrences of a person among clients of every kind: the person page
// of each record (its duplicates) and the windows that look a learner up.
constexpr AccessRule kPersonSearch =
    RightOf(kRightPupilNewMenu, kRightPupilOperations, kRightTeacherNew, kRightTeacherOperations,
            kRightWardOperations, kRightGuardianOperations, kRightResidentOperations, kRightGroupOperations);

const Handler kHandlers[] = {
    {"TRANSAKCJA", "STUDENT_LISTA", &StudentLista, kRead | kPupilList},
    {"TRANSAKCJA", "KLIENT_LISTA", &KlientLista, kRead | kPersonSearch},
    {"TRANSAKCJA", "MIESZKANIEC_LISTA", &MieszkaniecLista,
     kRead | RightOf(kRightResidentOperations, kRightAccommodationOperations, kRightResidentFromPupil)},
    // The teachers' search: their PESEL, birth day and address are read
    // with the rights of the teachers' records.
    {"TRANSAKCJA", "NAUCZYCIEL_LISTA", &NauczycielLista,
     kRead | RightOf(kRightTeacherOperations, kRightTeacherNew, kRightTeacherNewShort, kRightTeacherOverview,
                     kRightTeacherEdit, kRightTeacherWorkPlan, kRightTeacherList)},
    {"TRANSAKCJA", "OPIEKUN_LISTA", &OpiekunLista,
     kRead | RightOf(kRightGuardianOperations, kRightGuardianWards, kRightResidentProxies, kRightPupilEdit,
                     kRightPupilNew, kRightWardEdit, kRightWardNew, kRightResidentEdit)},
    {"TRANSAKCJA", "FIRMA_LISTA", &FirmaLista, kRead | AnyOperator()},
    {"KLIENT_LISTA_FIRM", nullptr, &KlientListaFirm,
     kRead | RightOf(kRightContractors, kRightCostDocuments, kRightCostDocumentsReport, kRightEmployers,
                     kRightEmployerOperations)},
    {"OPERATOR_HLISTA", nullptr, &OperatorHLista, kRead | RightOf(kRightOperatorOperations)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

std::string SurnamePrefixNarrowing(const std::string& upperText, std::vector<Value>& binds)
{
    bool byIndex = false;
    return PersonSearchNarrowing({0, upperText, Match::Prefix}, "o.NAZWISKO", true, binds, byIndex);
}

std::string PeselDigitsNarrowing(Storage& db, const std::string& digits, std::vector<Value>& binds)
{
    bool byIndex = false;
    return PersonSearchNarrowing({0, digits, Match::Digits}, "o.PESEL", true, binds, byIndex, &db);
}

} // namespace szk::engine
