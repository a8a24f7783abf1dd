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
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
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
            char text[8];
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
    std::string body = "<h2>" + title + "</h2>" + SZK_LOCAL::GroupLine(ctx, group);
    body += period == 0 ? "<p>Nie zapisano jeszcze żadnej promocji.</p>"
                        : "<p>Ostatnia promocja: " + HtmlEscape(SZK_LOCAL::PeriodText(ctx, period)) + "</p>";
    body += rows.empty() ? std::string("<p>Wszyscy aktywni uczniowie mają informację o promocji.</p>")
                         : HtmlTable({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}}, rows) +
                               "<p>Razem: " + std::to_string(rows.size()) + "</p>";
    return Answer::Html(HtmlPage(title, body));
}
} // namespace

Answer SioDataCheck(Context& ctx, const Request& req)
{
    const std::int64_t group = SZK_LOCAL::RequireGroup(ctx, req.attrInt("ID_GRUPA", 0));
    RequireOperatorRight(ctx, group == 0 ? kRightSioDataCheck : kRightGroupSioDataCheck);
    const std::string title = "Niepełne dane dla raportu SIO";
    std::string body = "<h2>" + title + "</h2>" + SZK_LOCAL::GroupLine(ctx, group);
    // The page's heading alone, shown while its rows are made.
    if (req.attrInt("NAGLOWEK", 0) == 1)
        return Answer::Html(HtmlPage(title, body));
    const std::string learners = "k.STATUS = ?1 AND " + GroupTreeClientsSql(ctx, "k", kLearnerKinds, group);
    std::int64_t total = 0;
    {
        Query count(ctx, "SELECT count(*) FROM KLIENT k WHERE " + learners);
        count.bind(1, SZK_LOCAL::kActive);
        if (count.step())
            total = count.integer(0);
    }
    const auto checked = [&ctx, total](std::int64_t done)
    { ctx.progress("Sprawdzanie danych uczniów: " + std::to_string(done) + " z " + std::to_string(total)); };
    // Only the learners that miss something are read (and ordered): those
    // a check on their own row finds, else those without a residence. Each
    // is then checked as a whole.
    ctx.progress("Wczytywanie danych uczniów: " + std::to_string(total));
    const SZK_LOCAL::Years years(ctx);
    const std::set<std::int64_t> sexes = SZK_LOCAL::DictionaryIds(ctx, "PLEC");
    const std::string ownRowMisses = "(coalesce(o.PESEL, '') = '' OR NOT " +
                                     SZK_LOCAL::SurelyDaySql("o.DATA_URODZENIA") + " OR " +
                                     SZK_LOCAL::OutsideSql("o.PLEC", sexes) + " OR " +
                                     SZK_LOCAL::OutsideSql("k.ID_KATEGORIA", years.WithYear()) + ")";
    const std::string residence =
        "EXISTS (SELECT 1 FROM DANE_DOD d WHERE d.ID_KLIENT = k.ID_KLIENT AND "
        "d.STATUS = 1 AND NOT " +
        SZK_LOCAL::OutsideSql("d.ZAMIESZKANIE", SZK_LOCAL::DictionaryIds(ctx, "ZAMIESZKANIE")) + ")";
    // The residence is looked up first (the own row's checks only where it
    // is there), and again for a learner listed: the own row's checks are
    // made once.
    // A database file's order PL is the engine's own: the rows are sorted
    // here, by each distinct name's rank, not by the statement comparing
    // whole rows; the server sorts by its collation.
    const bool sortHere = !ctx.db().isServer();
    Query q(ctx,
            "SELECT o.NAZWISKO, o.IMIE, o.PESEL, o.DATA_URODZENIA, o.PLEC, CASE WHEN " + residence +
                " THEN 1 ELSE 0 END, k.ID_KATEGORIA, k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                "k.ID_DANE WHERE " +
                learners + " AND (NOT " + residence + " OR " + ownRowMisses + ")" +
                (sortHere ? "" : " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT"));
    q.bind(1, SZK_LOCAL::kActive);
    std::vector<Row> rows;
    std::vector<std::int64_t> ids;
    // Each group's path is read once.
    std::map<std::int64_t, std::string> paths;
    std::int64_t done = 0;
    while (q.step())
    {
        ctx.checkStop();
        if (++done % 1000 == 0)
            checked(done);
        std::vector<std::string> missing;
        if (q.text(2).empty())
            missing.push_back("PESEL");
        if (!IsDay(q.textView(3)))
            missing.push_back("data urodzenia");
        if (sexes.count(q.integer(4)) == 0)
            missing.push_back("płeć");
        if (q.integer(5) == 0)
            missing.push_back("miejsce zamieszkania");
        if (years.Of(q.integer(6)) == 0)
            missing.push_back("rok/semestr nauki grupy");
        if (missing.empty())
            continue;
        std::string what;
        for (const std::string& m : missing)
            what += (what.empty() ? "" : ", ") + m;
        const std::int64_t category = q.integer(6);
        auto path = paths.find(category);
        if (path == paths.end())
            path = paths.emplace(category, CategoryPathText(ctx, category)).first;
        rows.push_back({q.text(0), q.text(1), q.text(2), path->second, what});
        ids.push_back(q.integer(7));
    }
    if (sortHere)
    {
        const auto ranks = [&rows](std::size_t column)
        {
            std::vector<std::string_view> texts;
            texts.reserve(rows.size());
            for (const Row& row : rows)
                texts.push_back(row[column]);
            return PolishRanks(texts);
        };
        const std::vector<std::uint32_t> surnames = ranks(0), names = ranks(1);
        std::vector<std::uint32_t> order(rows.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(
            order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b)
            { return std::tie(surnames[a], names[a], ids[a]) < std::tie(surnames[b], names[b], ids[b]); });
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        for (std::uint32_t at : order)
            sorted.push_back(std::move(rows[at]));
        rows.swap(sorted);
    }
    checked(total);
    body += rows.empty()
                ? std::string("<p>Dane wszystkich aktywnych uczniów są kompletne.</p>")
                : HtmlTable({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}, {"Brakujące dane"}}, rows) +
                      "<p>Razem: " + std::to_string(rows.size()) + "</p>";
    return Answer::Html(HtmlPage(title, body));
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
    std::string body = "<h2>" + title + "</h2>" + SZK_LOCAL::GroupLine(ctx, group) +
                       "<p>Status: " + HtmlEscape(LearnerStatusName(status)) + "</p>";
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
