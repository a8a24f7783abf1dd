// The control reports of the learners' data before the state reports: what
// the SIO report misses of a learner (SioControlReports.h), the learners
// without a promotion in the last promotion (RAPORT TYP="SIO_BRAK_INFO_PROMOCJA"
// ID_GRUPA), the learners by their groups' Kestrio profession (RAPORT
// TYP="KESTRIO" ID_GRUPA FORMAT="XML": a record with the page, titled
// "_kestrio", and DANE with the table UCZNIOWIE), and the analysis of the
// occurrences (RAPORT TYP="ANALIZA_WYSTAPIEN" FORMAT="HTML" with the children
// STATUS and ID_KATEGORIA: the persons of a record of that status in the
// group's tree that have other learner records, each record listed).
#include "reports/SioControlReports.h"

#include "core/DomainCodes.h"
#include "core/HtmlPageAnswer.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kMaxGroupDepth = 32;
constexpr std::int64_t kActive = Code(LearnerStatus::Active);

std::int64_t RequireGroup(Context& ctx, std::int64_t group)
{
    if (group < 0)
        throw EngineError("Niepoprawna grupa");
    if (group != 0)
    {
        Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        q.bind(1, group);
        if (!q.step())
            throw EngineError("Nie znaleziono grupy");
    }
    return group;
}

std::string GroupLine(Context& ctx, std::int64_t group)
{
    return "<p>Grupa: " + HtmlEscape(group == 0 ? std::string("cała szkoła") : CategoryPathText(ctx, group)) +
           "</p>";
}

// The year of the class: the element's ROK_SEMESTR or its nearest ancestor's.
class Years
{
public:
    explicit Years(Context& ctx)
    {
        Query q(ctx, "SELECT ID_KATEGORIA, WYZEJ, ROK_SEMESTR FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA'");
        while (q.step())
            elements[q.integer(0)] = {q.integer(1), q.integer(2)};
    }
    std::int64_t Of(std::int64_t id) const
    {
        for (int depth = 0; id != 0 && depth < kMaxGroupDepth; ++depth)
        {
            const auto it = elements.find(id);
            if (it == elements.end())
                return 0;
            if (it->second.second != 0)
                return it->second.second;
            id = it->second.first;
        }
        return 0;
    }
    // The groups whose class has a year.
    std::set<std::int64_t> WithYear() const
    {
        std::set<std::int64_t> ids;
        for (const auto& element : elements)
            if (Of(element.first) != 0)
                ids.insert(element.first);
        return ids;
    }

private:
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> elements;
};

// The ids of a dictionary group's values.
std::set<std::int64_t> DictionaryIds(Context& ctx, const char* group)
{
    Query q(ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = ?");
    q.bind(1, group);
    std::set<std::int64_t> ids;
    while (q.step())
        ids.insert(q.integer(0));
    return ids;
}

// True in SQL for a column's value outside the ids (always when none).
std::string OutsideSql(const std::string& column, const std::set<std::int64_t>& ids)
{
    std::string list;
    for (std::int64_t id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return list.empty() ? std::string("(1 = 1)") : "(" + column + " NOT IN (" + list + "))";
}

// True in SQL only for a day IsDay surely reads: YYYY-MM-DD of a year
// from 1900 to 2199 and a day of every year (not the 29th of February); any
// other text is left to IsDay. Equal texts only: the same under every
// collation.
std::string SurelyDaySql(const std::string& column)
{
    std::string years, days;
    for (int year = 1900; year < 2200; ++year)
        years += (years.empty() ? "'" : ",'") + std::to_string(year) + "'";
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= kMonthDays[month - 1]; ++day)
        {
            char text[16];
            std::snprintf(text, sizeof text, "'%02d-%02d'", month, day);
            days += (days.empty() ? "" : ",") + std::string(text);
        }
    return "(length(" + column + ") >= 10 AND substr(" + column + ", 5, 1) = '-' AND substr(" + column +
           ", 1, 4) IN (" + years + ") AND substr(" + column + ", 6, 5) IN (" + days + "))";
}

std::string PeriodText(Context& ctx, std::int64_t period)
{
    Query q(ctx, "SELECT OPIS FROM OKRES WHERE ID_OKRES = ?");
    q.bind(1, period);
    return q.step() ? q.text(0) : std::to_string(period);
}
} // namespace SZK_LOCAL

Answer RaportSioBrakInfoPromocja(Context& ctx, const Request& req)
{
    const std::int64_t group = SZK_LOCAL::RequireGroup(ctx, req.attrInt("ID_GRUPA", 0));
    std::int64_t period = 0;
    {
        Query last(ctx, "SELECT max(ID_OKRES) FROM SZK_PROMOCJA WHERE COFNIETA = 0");
        if (last.step() && !last.isNull(0))
            period = last.integer(0);
    }
    Query q(ctx, "SELECT o.NAZWISKO, o.IMIE, o.PESEL, k.ID_KATEGORIA FROM KLIENT k "
                 "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.STATUS = ?1 AND " +
                     GroupTreeClientsSql(ctx, "k", kLearnerKinds, group) +
                     " AND NOT EXISTS (SELECT 1 FROM SZK_PROMOCJA p WHERE p.ID_KLIENT = k.ID_KLIENT "
                     "AND p.COFNIETA = 0 AND p.ID_OKRES = ?2) "
                     "ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
    q.bind(1, SZK_LOCAL::kActive).bind(2, period);
    std::vector<Row> rows;
    while (q.step())
    {
        ctx.checkStop();
        rows.push_back({q.text(0), q.text(1), q.text(2), CategoryPathText(ctx, q.integer(3))});
    }
    const std::string title = "Brak informacji o promocji";
    std::string body = SZK_LOCAL::GroupLine(ctx, group);
    body += period == 0 ? "<p>Nie zapisano jeszcze żadnej promocji.</p>"
                        : "<p>Ostatnia promocja: " + HtmlEscape(SZK_LOCAL::PeriodText(ctx, period)) + "</p>";
    body += rows.empty() ? std::string("<p>Wszyscy aktywni uczniowie mają informację o promocji.</p>")
                         : HtmlTable({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}}, rows) +
                               "<p>Razem: " + std::to_string(rows.size()) + "</p>";
    return Answer::Html(HtmlPage(title, body));
}
} // namespace

namespace
{
namespace SZK_LOCAL
{
// Rows of a first page at most.
constexpr std::int64_t kMaxFirstRows = 1000;
// A first page of the learners of a list this many times as long as the
// page, or shorter, is cut from the whole list.
constexpr std::int64_t kWalkFromRows = 4;
// Distinct surnames read one index step at a time, at most; more are read
// in one scan of the index.
constexpr int kSurnameSteps = 2000;
// Surnames walked for a first page before the whole list is read instead.
constexpr std::size_t kMaxWalkedSurnames = 5000;
// Surnames of one statement of the walk, at most.
constexpr std::size_t kSurnamesPerRead = 256;

// The learners of the check that miss something, each with what it misses.
class IncompleteLearners
{
public:
    IncompleteLearners(Context& ctx, std::int64_t group) : ctx(ctx), years(ctx)
    {
        learners = "k.STATUS = ?1 AND " + GroupTreeClientsSql(ctx, "k", kLearnerKinds, group);
        sexes = DictionaryIds(ctx, "PLEC");
        // Only the learners that miss something are read (and ordered):
        // those a check on their own row finds, else those without a
        // residence. Each is then checked as a whole. The residence is
        // looked up first (the own row's checks only where it is there),
        // and again for a learner listed: the own row's checks are made once.
        const std::string ownRowMisses =
            "(coalesce(o.PESEL, '') = '' OR NOT " + SurelyDaySql("o.DATA_URODZENIA") + " OR " +
            OutsideSql("o.PLEC", sexes) + " OR " + OutsideSql("k.ID_KATEGORIA", years.WithYear()) + ")";
        const std::string residence = "EXISTS (SELECT 1 FROM DANE_DOD d WHERE d.ID_KLIENT = k.ID_KLIENT AND "
                                      "d.STATUS = 1 AND NOT " +
                                      OutsideSql("d.ZAMIESZKANIE", DictionaryIds(ctx, "ZAMIESZKANIE")) + ")";
        select = "SELECT o.NAZWISKO, o.IMIE, o.PESEL, o.DATA_URODZENIA, o.PLEC, CASE WHEN " + residence +
                 " THEN 1 ELSE 0 END, k.ID_KATEGORIA, k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                 "k.ID_DANE WHERE ";
        misses = " AND (NOT " + residence + " OR " + ownRowMisses + ")";
    }

    // The learners of the check counted.
    std::int64_t Count()
    {
        Query count(ctx, "SELECT count(*) FROM KLIENT k WHERE " + learners);
        count.bind(1, kActive);
        return count.step() ? count.integer(0) : 0;
    }

    // The statement reading them: where (the learners' condition when
    // empty) and narrowing, then the tail (an order); ?1 is the status.
    std::string Sql(const std::string& where, const std::string& narrowing, const std::string& tail) const
    {
        return select + (where.empty() ? learners : where) + misses + narrowing + tail;
    }

    // A learner listed: what it misses is a set of the Missing bits.
    enum Missing : std::uint8_t
    {
        kPesel = 1,
        kBirthDay = 2,
        kSex = 4,
        kResidence = 8,
        kYear = 16,
        kAllMissing = 31,
    };
    struct Learner
    {
        std::string surname, name, pesel;
        std::int64_t category = 0, id = 0;
        std::uint8_t missing = 0;
    };

    // Reads the query's rows, each checked as a whole; checked is told of
    // every thousand rows read.
    void Read(Query& q, const std::function<void(std::int64_t)>& checked = {})
    {
        std::int64_t done = 0;
        while (q.step())
        {
            ctx.checkStop();
            if (++done % 1000 == 0 && checked)
                checked(done);
            const std::string_view pesel = q.textView(2);
            const std::int64_t category = q.integer(6);
            std::uint8_t missing = 0;
            if (pesel.empty())
                missing |= kPesel;
            if (!IsDay(q.textView(3)))
                missing |= kBirthDay;
            if (sexes.count(q.integer(4)) == 0)
                missing |= kSex;
            if (q.integer(5) == 0)
                missing |= kResidence;
            if (years.Of(category) == 0)
                missing |= kYear;
            if (missing == 0)
                continue;
            if (paths.find(category) == paths.end())
                paths.emplace(category, CategoryPathText(ctx, category));
            Learner& learner = rows.emplace_back();
            learner.surname = q.textView(0);
            learner.name = q.textView(1);
            learner.pesel = pesel;
            learner.category = category;
            learner.id = q.integer(7);
            learner.missing = missing;
        }
    }

    // The rows read put in the list's order: by each distinct name's rank
    // (surnames by the ranks given, when given), then the record.
    void Sort(const std::vector<std::uint32_t>* surnameRanks = nullptr)
    {
        const auto ranks = [this](std::string Learner::*column)
        {
            std::vector<std::string_view> texts;
            texts.reserve(rows.size());
            for (const Learner& row : rows)
                texts.push_back(row.*column);
            return PolishRanks(texts);
        };
        const std::vector<std::uint32_t> surnames = surnameRanks ? *surnameRanks : ranks(&Learner::surname),
                                         names = ranks(&Learner::name);
        // The keys apart from the rows: the sort reads no row.
        struct Key
        {
            std::uint64_t names;
            std::int64_t id;
            std::uint32_t at;
        };
        std::vector<Key> keys(rows.size());
        for (std::uint32_t i = 0; i < rows.size(); ++i)
            keys[i] = {std::uint64_t(surnames[i]) << 32 | names[i], rows[i].id, i};
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b)
                  { return std::tie(a.names, a.id) < std::tie(b.names, b.id); });
        std::vector<Learner> sorted;
        sorted.reserve(rows.size());
        for (const Key& key : keys)
            sorted.push_back(std::move(rows[key.at]));
        rows.swap(sorted);
    }

    // The first count rows read, in the page's table.
    void Write(HtmlPageAnswer& page, std::size_t count) const
    {
        // What a learner misses, named once for each set.
        std::array<std::string, kAllMissing + 1> whats;
        for (unsigned set = 1; set <= kAllMissing; ++set)
            for (const auto& [bit, what] : {std::pair{kPesel, "PESEL"},
                                            {kBirthDay, "data urodzenia"},
                                            {kSex, "płeć"},
                                            {kResidence, "miejsce zamieszkania"},
                                            {kYear, "rok/semestr nauki grupy"}})
                if (set & bit)
                    whats[set] += (whats[set].empty() ? "" : ", ") + std::string(what);
        page.tableHead({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}, {"Brakujące dane"}});
        for (std::size_t i = 0; i < count; ++i)
        {
            const Learner& row = rows[i];
            const std::string_view cells[] = {row.surname, row.name, row.pesel, paths.at(row.category),
                                              whats[row.missing]};
            page.tableRow(cells);
        }
        page.tableEnd();
    }

    // The page's text of the first count rows, about.
    std::size_t TextSize(std::size_t count) const
    {
        std::size_t size = 0;
        for (std::size_t i = 0; i < count; ++i)
            size += 120 + rows[i].surname.size() + rows[i].name.size() + paths.at(rows[i].category).size();
        return size;
    }

    Context& ctx;
    const Years years;
    std::set<std::int64_t> sexes;
    std::string learners, select, misses;
    std::vector<Learner> rows;
    // Each group's path is read once.
    std::map<std::int64_t, std::string> paths;
};

// The distinct surnames of the persons in byte order: an index step each
// while they are few, else one scan of the index.
std::vector<std::string> DistinctSurnames(Context& ctx)
{
    std::vector<std::string> surnames;
    {
        Query q(ctx, "WITH RECURSIVE s(n) AS (SELECT min(NAZWISKO) FROM OSOBA UNION ALL SELECT (SELECT "
                     "min(NAZWISKO) FROM OSOBA WHERE NAZWISKO > s.n) FROM s WHERE s.n IS NOT NULL LIMIT " +
                         std::to_string(kSurnameSteps + 1) + ") SELECT n FROM s WHERE n IS NOT NULL");
        while (q.step())
            surnames.push_back(q.text(0));
    }
    if (surnames.size() <= std::size_t(kSurnameSteps))
        return surnames;
    surnames.clear();
    Query all(ctx, "SELECT DISTINCT NAZWISKO FROM OSOBA ORDER BY NAZWISKO");
    while (all.step())
        surnames.push_back(all.text(0));
    return surnames;
}

// The first rows of the list of the group's tree (0: the whole school) on
// a database file, with one row more when more follow: the persons are
// walked by their surnames in the list's order, a surname's learners all
// read before the next, until more than `first` rows are read. False
// (nothing read) when the walk reaches its bound before.
bool ReadFirstBySurnames(Context& ctx, IncompleteLearners& list, std::int64_t group, std::size_t first)
{
    // The surnames taken off a heap in the list's order: only those walked
    // are put in order (distinct texts are never alike in it).
    std::vector<std::string> surnames = DistinctSurnames(ctx);
    const auto later = [](const std::string& a, const std::string& b) { return PolishCompare(a, b) > 0; };
    std::make_heap(surnames.begin(), surnames.end(), later);
    std::size_t left = surnames.size();
    std::map<std::string_view, std::uint32_t> rankOf;
    // The learners' rows are found from their persons' surnames: the
    // client's conditions are kept from its indexes.
    std::string where = "+k.STATUS = ?1 AND +k.TYP IN (" + KindSqlList(kLearnerKinds) + ")";
    if (group != 0)
    {
        std::string ids;
        for (std::int64_t id : CategorySubtree(ctx, group))
            ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        where += " AND +k.ID_KATEGORIA IN (" + ids + ")";
    }
    for (std::size_t batch = 1; left > 0 && list.rows.size() <= first;
         batch = std::min(batch * 2, kSurnamesPerRead))
    {
        if (rankOf.size() >= kMaxWalkedSurnames)
        {
            list.rows.clear();
            return false;
        }
        // Each surname's learners all at once.
        const std::size_t count = std::min(batch, left);
        std::string marks;
        for (std::size_t i = 0; i < count; ++i)
            marks += (i == 0 ? "?" : ", ?") + std::to_string(i + 2);
        Query q(ctx, list.Sql(where, " AND o.NAZWISKO IN (" + marks + ")", ""));
        q.bind(1, kActive);
        for (std::size_t i = 0; i < count; ++i)
        {
            std::pop_heap(surnames.begin(), surnames.begin() + std::ptrdiff_t(left), later);
            const std::string& surname = surnames[--left];
            q.bind(int(i + 2), surname);
            rankOf.emplace(surname, std::uint32_t(rankOf.size()));
        }
        list.Read(q);
    }
    std::vector<std::uint32_t> rowRanks;
    rowRanks.reserve(list.rows.size());
    for (const IncompleteLearners::Learner& row : list.rows)
        rowRanks.push_back(rankOf.at(row.surname));
    list.Sort(&rowRanks);
    return true;
}

} // namespace SZK_LOCAL
} // namespace

Answer SioDataCheck(Context& ctx, const Request& req)
{
    const std::int64_t group = SZK_LOCAL::RequireGroup(ctx, req.attrInt("ID_GRUPA", 0));
    RequireOperatorRight(ctx, group == 0 ? kRightSioDataCheck : kRightGroupSioDataCheck);
    const std::string title = "Niepełne dane dla raportu SIO";
    std::string body = SZK_LOCAL::GroupLine(ctx, group);
    // The page's heading alone, shown while its rows are made.
    if (req.attrInt("NAGLOWEK", 0) == 1)
        return Answer::Html(HtmlPage(title, body));
    const std::int64_t first =
        req.has("PIERWSZE") ? std::clamp<std::int64_t>(req.attrInt("PIERWSZE"), 1, SZK_LOCAL::kMaxFirstRows)
                            : 0;
    SZK_LOCAL::IncompleteLearners list(ctx, group);
    // A database file's order PL is the engine's own: the rows are sorted
    // here, by each distinct name's rank, not by the statement comparing
    // whole rows; the server sorts by its collation (and reads a first page
    // from its index in that order, with no count of the learners).
    const bool sortHere = !ctx.db().isServer();
    const std::int64_t total = first > 0 && !sortHere ? 0 : list.Count();
    const std::string order = " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    bool read = false;
    if (first > 0 && !sortHere)
    {
        Query q(ctx, list.Sql("", "", order + " LIMIT " + std::to_string(first + 1)));
        q.bind(1, SZK_LOCAL::kActive);
        list.Read(q);
        read = true;
    }
    else if (first > 0 && total > SZK_LOCAL::kWalkFromRows * first)
        read = SZK_LOCAL::ReadFirstBySurnames(ctx, list, group, std::size_t(first));
    if (!read)
    {
        const auto checked = [&ctx, total](std::int64_t done) {
            ctx.progress("Sprawdzanie danych uczniów: " + std::to_string(done) + " z " +
                         std::to_string(total));
        };
        ctx.progress("Wczytywanie danych uczniów: " + std::to_string(total));
        Query q(ctx, list.Sql("", "", sortHere ? "" : order));
        q.bind(1, SZK_LOCAL::kActive);
        list.Read(q, checked);
        if (sortHere)
            list.Sort();
        checked(total);
    }
    // A first page: its rows and whether more follow (DESC "DALEJ").
    const bool more = first > 0 && list.rows.size() > std::size_t(first);
    const std::size_t shown = more ? std::size_t(first) : list.rows.size();
    HtmlPageAnswer page(title, list.TextSize(shown));
    page.markup(body);
    if (shown == 0)
        page.markup("<p>Dane wszystkich aktywnych uczniów są kompletne.</p>");
    else
    {
        list.Write(page, shown);
        page.markup(more ? std::string("<p>Dalsze wiersze wczytują się...</p>")
                         : "<p>Razem: " + std::to_string(shown) + "</p>");
    }
    Answer answer = page.finish();
    return more ? std::move(answer.withDesc("DALEJ")) : answer;
}

namespace
{
Answer RaportKestrio(Context& ctx, const Request& req)
{
    const std::int64_t group = SZK_LOCAL::RequireGroup(ctx, req.attrInt("ID_GRUPA", 0));
    // The Kestrio profession of the learner's group or of its nearest ancestor.
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> elements;
    {
        Query t(ctx, "SELECT k.ID_KATEGORIA, k.WYZEJ, coalesce((SELECT p.WARTOSC_TEKST FROM PARAMETR p "
                     "WHERE p.GRUPA = 'OHP_ZAW' AND p.ID_PARAMETR = k.PARINT4), '') FROM KATEGORIA k "
                     "WHERE k.PRZESTRZEN = 'GRUPA'");
        while (t.step())
            elements[t.integer(0)] = {t.integer(1), t.text(2)};
    }
    const auto profession = [&elements](std::int64_t id)
    {
        for (int depth = 0; id != 0 && depth < SZK_LOCAL::kMaxGroupDepth; ++depth)
        {
            const auto it = elements.find(id);
            if (it == elements.end())
                break;
            if (!it->second.second.empty())
                return it->second.second;
            id = it->second.first;
        }
        return std::string();
    };
    Query q(ctx, "SELECT o.NAZWISKO, o.IMIE, o.PESEL, o.DATA_URODZENIA, k.ID_KATEGORIA FROM KLIENT k "
                 "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.STATUS = ?1 AND " +
                     GroupTreeClientsSql(ctx, "k", kLearnerKinds, group) +
                     " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
    q.bind(1, SZK_LOCAL::kActive);
    std::vector<Row> rows, shown;
    std::size_t withoutProfession = 0;
    while (q.step())
    {
        ctx.checkStop();
        const std::string trade = profession(q.integer(4));
        if (trade.empty())
        {
            ++withoutProfession;
            continue;
        }
        const std::optional<std::string> born = DayToIso(q.text(3));
        rows.push_back({trade, q.text(2), q.text(0), q.text(1), born ? *born : std::string()});
        shown.push_back({trade, CategoryPathText(ctx, q.integer(4)), q.text(0), q.text(1), q.text(2),
                         born ? DayForOperator(ctx, *born) : std::string()});
    }
    std::string body = SZK_LOCAL::GroupLine(ctx, group);
    body += shown.empty()
                ? std::string("<p>Brak uczniów grup z określonym zawodem Kestrio.</p>")
                : HtmlTable({{"Zawód"}, {"Grupa"}, {"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Data urodzenia"}},
                            shown) +
                      "<p>Razem: " + std::to_string(shown.size()) + "</p>";
    if (withoutProfession != 0)
        body +=
            "<p>Uczniowie grup bez zawodu Kestrio (pominięci): " + std::to_string(withoutProfession) + "</p>";
    std::string page = HtmlPage("_kestrio", body);
    const std::string h1 = "<h1>_kestrio</h1>";
    if (const std::size_t at = page.find(h1); at != std::string::npos)
        page.replace(at, h1.size(), "<h1>Raport Kestrio</h1>");
    std::string table =
        Answer::Table({{"ZAWOD"}, {"PESEL"}, {"NAZWISKO"}, {"IMIE"}, {"DATA_URODZENIA"}}, rows).data();
    const std::string open = "<DATA>", close = "</DATA>";
    if (table.compare(0, open.size(), open) == 0 && table.size() >= open.size() + close.size())
        table = table.substr(open.size(), table.size() - open.size() - close.size());
    return Answer::Xml("<REKORD><HTML>" + XmlEscape(page) + "</HTML><DANE><UCZNIOWIE>" + table +
                       "</UCZNIOWIE></DANE></REKORD>");
}

Answer RaportAnalizaWystapien(Context& ctx, const Request& req)
{
    std::int64_t status = SZK_LOCAL::kActive, group = 0;
    if (const Request s = req.child("STATUS"); s.valid())
        status = s.attrInt("WARTOSC", SZK_LOCAL::kActive);
    if (const Request g = req.child("ID_KATEGORIA"); g.valid())
        group = g.attrInt("WARTOSC", 0);
    group = SZK_LOCAL::RequireGroup(ctx, group);
    // The same PESEL, else the same person record, is one person: the
    // records of the chosen persons are read through the PESEL and the
    // person's index, the chosen ones through the group's.
    const std::string kinds = "+k.TYP IN (" + KindSqlList(kLearnerKinds) + ")";
    const std::string record =
        "SELECT k.ID_KLIENT, k.ID_KATEGORIA, k.STATUS, k.TYP, k.DATA1, o.NAZWISKO, o.IMIE, "
        "o.PESEL, ";
    Query q(ctx,
            "WITH chosen AS (SELECT DISTINCT o.PESEL AS PESEL, k.ID_DANE AS ID_DANE FROM KLIENT k "
            "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.STATUS = ?1 AND " +
                GroupTreeClientsSql(ctx, "k", kLearnerKinds, group) + "), a AS (" + record +
                "'P' || o.PESEL AS OSOBA_KLUCZ FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE " +
                kinds + " AND o.PESEL IN (SELECT PESEL FROM chosen WHERE PESEL <> '') UNION ALL " + record +
                "'D' || CAST(k.ID_DANE AS TEXT) AS OSOBA_KLUCZ FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                "k.ID_DANE WHERE " +
                kinds +
                " AND k.ID_DANE IN (SELECT ID_DANE FROM chosen WHERE coalesce(PESEL, '') = '') AND "
                "coalesce(o.PESEL, '') = '') "
                "SELECT a.NAZWISKO, a.IMIE, a.PESEL, a.ID_KATEGORIA, a.TYP, a.STATUS, a.DATA1 FROM a "
                "WHERE a.OSOBA_KLUCZ IN (SELECT OSOBA_KLUCZ FROM a GROUP BY OSOBA_KLUCZ HAVING count(*) > 1) "
                "ORDER BY a.NAZWISKO COLLATE PL, a.IMIE COLLATE PL, a.OSOBA_KLUCZ, a.ID_KLIENT");
    q.bind(1, status);
    std::vector<Row> rows;
    while (q.step())
    {
        ctx.checkStop();
        const std::optional<std::string> admitted = DayToIso(q.text(6));
        rows.push_back({q.text(0), q.text(1), q.text(2), CategoryPathText(ctx, q.integer(3)),
                        ClientKindName(q.integer(4)), LearnerStatusName(q.integer(5)),
                        admitted ? DayForOperator(ctx, *admitted) : std::string()});
    }
    const std::string title = "Analiza wystąpień";
    std::string body =
        SZK_LOCAL::GroupLine(ctx, group) + "<p>Status: " + HtmlEscape(LearnerStatusName(status)) + "</p>";
    body += rows.empty()
                ? std::string("<p>Brak osób z innymi wystąpieniami.</p>")
                : HtmlTable(
                      {{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}, {"Typ"}, {"Status"}, {"Data przyjęcia"}},
                      rows);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "SIO_BRAK_INFO_PROMOCJA", &RaportSioBrakInfoPromocja,
     kRead | RightOf(kRightGroupSioMissingPromotion)},
    {"RAPORT", "KESTRIO", &RaportKestrio, kRead | RightOf(kRightGroupKestrio)},
    {"RAPORT", "ANALIZA_WYSTAPIEN", &RaportAnalizaWystapien, kRead | RightOf(kRightGroupOccurrenceAnalysis)},
};

const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
