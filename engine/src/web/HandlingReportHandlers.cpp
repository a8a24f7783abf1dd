// The handling reports of web enrolments (ZAPIS), enquiries (KONTAKT) and
// leavers (ODCHODZACY), each an HTML page: one operator's work in a range
// of days (RAPORT_OPERATOR), every operator's activity (RAPORT_AKTYWNOSC)
// and, for enrolments, the effectiveness by city (RAPORT_EFEKTYWNOSC).
// The work is read from the records' history entries; an operator limited
// to cities sees the records of his cities only.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "leavers/Leavers.h"
#include "web/WebCities.h"

#include <algorithm>
#include <map>
#include <set>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
// A family of records: the joins that give each history entry's record its
// person's name and city.
struct ReportFamily
{
    // Matched against the request's name in FamilyOf and bound to h.TABELA in EntriesOf, so one
    // value both picks the family and selects its history entries.
    const char* table;
    const char* title;      // the records' name in the heading
    // Placed directly after HISTORIA h, so it may refer to h and must define every alias that name
    // and city use.
    const char* recordJoin; // joins of the record (alias r) to the entry h
    // This and city are SQL expressions, not column values. They are pasted into the query text
    // unescaped, so they must stay constants of this table and never come from a request.
    const char* name;       // the person's name
    const char* city;       // the record's city
};

// The record itself is joined with an inner join, so a history entry whose record no longer exists
// drops out of the reports. For leavers the entry points at ID_HISTORIA, and the person is reached
// through KLIENT and OSOBA. The group and its main branch are LEFT JOINs, so a leaver without a
// group is kept, with '' as his city.
const ReportFamily kFamilies[] = {
    {"ZAPIS", "Obsługa zapisów WWW", "JOIN ZAPIS r ON r.ID_ZAPIS = h.ID_ELEMENT",
     "r.NAZWISKO || ' ' || r.IMIE", "r.MIASTO"},
    {"KONTAKT", "Obsługa kontaktów WWW", "JOIN KONTAKT r ON r.ID_KONTAKT = h.ID_ELEMENT", "r.NAZWISKO_IMIE",
     "r.MIASTO"},
    {kLeaverTable, "Obsługa odchodzących słuchaczy",
     "JOIN ODCHODZACY r ON r.ID_HISTORIA = h.ID_ELEMENT JOIN KLIENT k ON k.ID_KLIENT = r.ID_KLIENT "
     "JOIN OSOBA s ON s.ID_OSOBA = k.ID_DANE LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = r.ID_KATEGORIA "
     "LEFT JOIN KATEGORIA b ON b.ID_KATEGORIA = g.GALAZ",
     "s.NAZWISKO || ' ' || s.IMIE", "coalesce(b.NAZWA, '')"},
};

// The entries listed one by one in an operator's report, at most.
constexpr std::size_t kMostListed = 5000;

// The reference points into the static table, so a report can hold it for its whole run. A name
// outside the table throws.
const ReportFamily& FamilyOf(const Request& req)
{
    for (const ReportFamily& f : kFamilies)
    {
        if (req.name() == f.table)
            return f;
    }
    throw EngineError("Nieznany rodzaj raportu");
}

struct DayRange
{
    // Both ends belong to the range.
    std::string from, to; // ISO days
};

DayRange RangeOf(const Request& req)
{
    const auto from = DayToIso(req.attr("DATA_OD"));
    const auto to = DayToIso(req.attr("DATA_DO"));
    if (!from || !to)
        throw EngineError("Podaj poprawny zakres dat");
    // ISO days compare as text in calendar order, "2024-02-09" before "2024-02-10". Equal days
    // pass and give a one-day report.
    if (*to < *from)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    return {*from, *to};
}

// The kind of work an entry is: a status change, a call or anything else
// (comments, e-mails, next contacts ...).
std::string WorkKind(const std::string& what)
{
    // Both texts occur as OPIS of a status change and are counted together here.
    if (what == "Zmiana statusu" || what == "Status")
        return "status";
    // EffectivenessReport tests the same text inside its SQL, so the two must change together.
    if (what == "VoIP")
        return "call";
    return "other";
}

// The WHERE part shared by the reports: the family, the days and the cities.
struct EntryFilter
{
    // Kept apart from where so that a report can add a join of its own between the two, as
    // ActivityReport does with OPERATOR.
    std::string joins; // FROM the entries and their records
    std::string where;
    // Values in the order of the question marks in where. A condition appended later takes the
    // numbers after these.
    std::vector<std::string> binds;
};

EntryFilter EntriesOf(Context& ctx, const Request& req, const ReportFamily& f, const DayRange& days)
{
    EntryFilter filter;
    filter.joins = std::string(" FROM HISTORIA h ") + f.recordJoin;
    // Only the first ten characters, the day, are compared. Against the whole text, "2024-03-31
    // 14:00" would sort after "2024-03-31" and the entries of the last day would be lost.
    filter.where = " WHERE h.TABELA = ? AND h.STATUS = 1 AND substr(h.DATA_WPISU, 1, 10) >= ? AND "
                   "substr(h.DATA_WPISU, 1, 10) <= ?";
    filter.binds = {f.table, days.from, days.to};
    // The operator's own cities limit every report; LISTA_MIAST only narrows them.
    const web::CityFilter cities = web::CitiesOf(ctx, req);
    if (cities.restricted)
    {
        // The list starts with '' for two reasons: a record with no city stays visible to a
        // limited operator, and the SQL remains valid when he has no cities at all. Two cities
        // give IN ('', ?, ?). The names are bound, not pasted.
        filter.where += std::string(" AND ") + f.city + " IN (''";
        for (const std::string& c : cities.cities)
        {
            filter.where += ", ?";
            filter.binds.push_back(c);
        }
        filter.where += ")";
    }
    return filter;
}

// Parameters are numbered from 1, so the first free number afterwards is from plus the size of
// binds.
void BindAll(Query& q, const std::vector<std::string>& binds, int from = 1)
{
    for (const std::string& b : binds)
        q.bind(from++, b);
}

std::string Cell(const std::string& text)
{
    // Text is escaped here, so callers pass it raw; escaping it beforehand would show the entities
    // to the reader. Empty text becomes a non-breaking space so that the cell has content.
    return "<td>" + (text.empty() ? std::string("&nbsp;") : HtmlEscape(text)) + "</td>";
}

std::string NumberCell(std::int64_t n)
{
    return "<td align=\"right\">" + std::to_string(n) + "</td>";
}

std::string RangeLine(Context& ctx, const DayRange& days)
{
    return "<p>Zakres dat: " + HtmlEscape(DayForOperator(ctx, days.from)) + " - " +
           HtmlEscape(DayForOperator(ctx, days.to)) + "</p>\r\n";
}

constexpr const char* kTableHead = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";

// RAPORT_OPERATOR ID_OPERATOR DATA_OD DATA_DO: the operator's entries counted
// by kind and by status given, then listed.
Answer OperatorReport(Context& ctx, const Request& req)
{
    const ReportFamily& f = FamilyOf(req);
    const DayRange days = RangeOf(req);
    // A missing ID_OPERATOR reads as 0 and is refused below, before any history is read.
    const std::int64_t op = req.attrInt("ID_OPERATOR", 0);
    if (op <= 0)
        throw EngineError("Określ operatora, którego dotyczy raport");
    const std::string who = OperatorName(ctx, op);
    if (who.empty())
        throw EngineError("Nie znaleziono operatora");
    EntryFilter filter = EntriesOf(ctx, req, f, days);
    // The name expression comes last, as column 4, after the fixed columns 0 to 3 that the loop
    // reads by number. ID_HISTORIA settles the order of entries written at the same time.
    Query q(ctx, "SELECT h.DATA_WPISU, h.OPIS, h.OPIS_D, h.ID_ELEMENT, " + std::string(f.name) +
                     filter.joins + filter.where + " AND h.WPISAL = ? ORDER BY h.DATA_WPISU, h.ID_HISTORIA");
    BindAll(q, filter.binds);
    // The operator's condition stands after the filter's, so its number depends on the cities:
    // three fixed values and two cities make it parameter 6.
    q.bind(static_cast<int>(filter.binds.size()) + 1, op);

    // Keyed by the raw OPIS, so the two texts of a status change get a row each here, while
    // byStatus merges them.
    std::map<std::string, std::int64_t> byKind;   // OPIS
    std::map<std::string, std::int64_t> byStatus; // status given
    // A set, because one record can have many entries: ten entries of one enrolment are one person
    // served.
    std::set<std::int64_t> records;
    std::string listed;
    std::size_t count = 0;
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    while (q.step())
    {
        const std::string what = q.text(1);
        ++byKind[what];
        // For a status change OPIS_D is taken as the status given; for other entries it is only
        // shown in the list.
        if (WorkKind(what) == "status")
            ++byStatus[q.text(2)];
        records.insert(q.integer(3));
        // Counting goes on past the limit, so the totals cover every entry and only the list is
        // cut: entry 5000 is listed, entry 5001 is not.
        if (++count <= kMostListed)
        {
            const std::string when = q.text(0);
            // Only the day part is rewritten in the operator's order; the rest, such as "
            // 14:20:00", is appended unchanged. The min keeps substr from throwing when the stored
            // text is shorter than ten characters.
            const std::string shown =
                DayText(when.substr(0, 10), dayFirst) + when.substr(std::min<std::size_t>(10, when.size()));
            listed += "<tr>" + Cell(shown) + Cell(q.text(4)) + Cell(what) + Cell(q.text(2)) + "</tr>\r\n";
        }
    }
    std::string body = "<h3>" + HtmlEscape(std::string(f.title) + " - raport dla operatora: " + who) +
                       "</h3>\r\n" + RangeLine(ctx, days);
    body += "<p>Liczba wpisów: " + std::to_string(count) +
            ", liczba obsłużonych osób: " + std::to_string(records.size()) + "</p>\r\n";
    body += std::string(kTableHead) + "<tr><th>Rodzaj operacji</th><th>Liczba</th></tr>\r\n";
    for (const auto& [what, n] : byKind)
        body += "<tr>" + Cell(what) + NumberCell(n) + "</tr>\r\n";
    body += "</table>\r\n";
    if (!byStatus.empty())
    {
        body += "<p>Nadane statusy</p>\r\n" + std::string(kTableHead) +
                "<tr><th>Status</th><th>Liczba</th></tr>\r\n";
        for (const auto& [status, n] : byStatus)
            body += "<tr>" + Cell(status) + NumberCell(n) + "</tr>\r\n";
        body += "</table>\r\n";
    }
    body += "<p>Wpisy</p>\r\n" + std::string(kTableHead) +
            "<tr><th>Czas</th><th>Osoba</th><th>Operacja</th><th>Opis</th></tr>\r\n" + listed +
            "</table>\r\n";
    if (count > kMostListed)
        body += "<p>Pokazano pierwsze " + std::to_string(kMostListed) + " wpisów.</p>\r\n";
    return Answer::Html(HtmlPage(std::string(f.title) + " - raport dla operatora", body, false));
}

// RAPORT_AKTYWNOSC DATA_OD DATA_DO: per operator the status changes, calls,
// other entries and persons served.
Answer ActivityReport(Context& ctx, const Request& req)
{
    const ReportFamily& f = FamilyOf(req);
    const DayRange days = RangeOf(req);
    EntryFilter filter = EntriesOf(ctx, req, f, days);
    // OPERATOR is a LEFT JOIN so that entries with no matching operator still count. The join
    // holds no question marks, so the filter's parameter numbers stay as they are.
    Query q(ctx, "SELECT h.WPISAL, h.OPIS, h.ID_ELEMENT, coalesce(o.NAZWISKO, ''), coalesce(o.IMIE, ''), "
                 "coalesce(o.USER_NAME, '')" +
                     filter.joins + " LEFT JOIN OPERATOR o ON o.ID_OPERATOR = h.WPISAL" + filter.where);
    BindAll(q, filter.binds);
    struct Work
    {
        std::string name;
        std::int64_t status = 0, calls = 0, other = 0;
        std::set<std::int64_t> records;
    };
    // The order is that of the keys' bytes, not Polish collation.
    std::map<std::string, Work> byOperator; // ordered by name
    Work total;
    while (q.step())
    {
        std::string name = q.text(3) + " " + q.text(4);
        if (!q.text(5).empty())
            name += " (" + q.text(5) + ")";
        if (q.integer(0) == 0)
            name = "(bez operatora)";
        // The id in the key keeps two operators with the same name apart. The separator sorts
        // below printable characters, so a name comes before longer names that begin with it.
        Work& w = byOperator[name + '\x1f' + std::to_string(q.integer(0))];
        w.name = name;
        const std::string kind = WorkKind(q.text(1));
        // Each entry goes to its operator and to the total. The total has its own set of records,
        // so a record handled by two operators counts once for each of them but only once in
        // "Razem"; that column need not add up.
        for (Work* each : {&w, &total})
        {
            (kind == "status" ? each->status : kind == "call" ? each->calls : each->other) += 1;
            each->records.insert(q.integer(2));
        }
    }
    std::string body = RangeLine(ctx, days) + kTableHead +
                       "<tr><th>Operator</th><th>Zmiany statusu</th><th>Połączenia</th><th>Inne operacje</th>"
                       "<th>Obsłużone osoby</th></tr>\r\n";
    auto row = [](const Work& w)
    {
        return "<tr>" + Cell(w.name) + NumberCell(w.status) + NumberCell(w.calls) + NumberCell(w.other) +
               NumberCell(static_cast<std::int64_t>(w.records.size())) + "</tr>\r\n";
    };
    for (const auto& [key, w] : byOperator)
        body += row(w);
    total.name = "Razem";
    body += row(total) + "</table>\r\n";
    return Answer::Html(HtmlPage(std::string(f.title) + " - aktywność operatorów", body));
}

// ZAPIS RAPORT_EFEKTYWNOSC DATA_OD DATA_DO LISTA_MIAST: the enrolments of the
// days (by the site's day) per city: handled, called, taken in as learners.
Answer EffectivenessReport(Context& ctx, const Request& req)
{
    // The family is not looked up, since this report is registered for ZAPIS only. It starts from
    // the enrolments rather than from EntriesOf, because those with no history entry must count
    // too.
    const DayRange days = RangeOf(req);
    const web::CityFilter cities = web::CitiesOf(ctx, req);
    // EXISTS gives at most 1 per enrolment however many entries it has; joining HISTORIA would
    // multiply the rows and spoil count(*). The days limit the enrolment's date, not the entries,
    // so a call made after the range still counts.
    std::string sql =
        "SELECT z.MIASTO, count(*), "
        "sum(CASE WHEN EXISTS (SELECT 1 FROM HISTORIA h WHERE h.TABELA = 'ZAPIS' AND h.ID_ELEMENT = "
        "z.ID_ZAPIS AND h.STATUS = 1) THEN 1 ELSE 0 END), "
        "sum(CASE WHEN EXISTS (SELECT 1 FROM HISTORIA h WHERE h.TABELA = 'ZAPIS' AND h.ID_ELEMENT = "
        "z.ID_ZAPIS AND h.STATUS = 1 AND h.OPIS = 'VoIP') THEN 1 ELSE 0 END), "
        "sum(CASE WHEN z.STATUS = 2 THEN 1 ELSE 0 END) FROM ZAPIS z "
        "WHERE substr(z.DATA, 1, 10) >= ? AND substr(z.DATA, 1, 10) <= ?";
    std::vector<std::string> binds = {days.from, days.to};
    if (cities.restricted)
    {
        // The same rule as in EntriesOf: enrolments without a city are included for a limited
        // operator.
        sql += " AND z.MIASTO IN (''";
        for (const std::string& c : cities.cities)
        {
            sql += ", ?";
            binds.push_back(c);
        }
        sql += ")";
    }
    sql += " GROUP BY z.MIASTO ORDER BY z.MIASTO";
    Query q(ctx, sql);
    BindAll(q, binds);
    std::string rows;
    std::int64_t all = 0, handled = 0, called = 0, learners = 0;
    auto share = [](std::int64_t part, std::int64_t whole)
    {
        // Reached by the "Razem" row when no enrolment matched; dividing would fail there.
        if (whole == 0)
            return std::string("0,0%");
        // Integer rounding to tenths of a percent, half up: 2 of 3 gives (2000 + 1) / 3 = 667,
        // shown as "66,7%".
        const std::int64_t tenths = (part * 1000 + whole / 2) / whole;
        return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + "%";
    };
    // The share is learners to enrolments; handled and called do not affect it.
    auto line = [&](const std::string& city, std::int64_t n, std::int64_t h, std::int64_t c, std::int64_t l)
    {
        return "<tr>" + Cell(city) + NumberCell(n) + NumberCell(h) + NumberCell(c) + NumberCell(l) +
               "<td align=\"right\">" + share(l, n) + "</td></tr>\r\n";
    };
    while (q.step())
    {
        const std::int64_t n = q.integer(1), h = q.integer(2), c = q.integer(3), l = q.integer(4);
        rows += line(q.text(0).empty() ? "(bez miasta)" : q.text(0), n, h, c, l);
        // The last row's share comes from these sums, not from the cities' shares: 1 of 2 and 0 of
        // 8 give 10,0%, not the average of 25%.
        all += n;
        handled += h;
        called += c;
        learners += l;
    }
    std::string scope = "cała szkoła";
    if (cities.restricted)
    {
        scope.clear();
        for (const std::string& c : cities.cities)
            scope += (scope.empty() ? "" : ", ") + c;
        // Restricted with an empty list, the query matches only enrolments without a city, and the
        // heading tells the reader why.
        if (scope.empty())
            scope = "brak miast operatora";
    }
    std::string body = RangeLine(ctx, days) + "<p>Miasta: " + HtmlEscape(scope) + "</p>\r\n" + kTableHead +
                       "<tr><th>Miasto</th><th>Zapisy</th><th>Obsłużone</th><th>Z połączeniem</th>"
                       "<th>Przyjęci jako słuchacze</th><th>Efektywność</th></tr>\r\n" +
                       rows + line("Razem", all, handled, called, learners) + "</table>\r\n";
    return Answer::Html(HtmlPage("Obsługa zapisów WWW - efektywność", body));
}

// The operator and activity reports are shared and learn their family from the request's name, so
// a new family needs a row in kFamilies as well as entries here. Each report of each family has
// its own right.
const Handler kHandlers[] = {
    {"ZAPIS", "RAPORT_OPERATOR", &OperatorReport, kRead | RightOf(kRightWebEnrolmentOperatorReport)},
    {"ZAPIS", "RAPORT_AKTYWNOSC", &ActivityReport, kRead | RightOf(kRightWebEnrolmentActivityReport)},
    {"ZAPIS", "RAPORT_EFEKTYWNOSC", &EffectivenessReport,
     kRead | RightOf(kRightWebEnrolmentEffectivenessReport)},
    {"ODCHODZACY", "RAPORT_OPERATOR", &OperatorReport, kRead | RightOf(kRightLeaverOperatorReport)},
    {"ODCHODZACY", "RAPORT_AKTYWNOSC", &ActivityReport, kRead | RightOf(kRightLeaverActivityReport)},
    {"KONTAKT", "RAPORT_OPERATOR", &OperatorReport, kRead | RightOf(kRightWebContactOperatorReport)},
    {"KONTAKT", "RAPORT_AKTYWNOSC", &ActivityReport, kRead | RightOf(kRightWebContactActivityReport)},
};
const Registrar kRegistrar(kHandlers);
} // namespace SZK_LOCAL
} // namespace
} // namespace szk::engine
