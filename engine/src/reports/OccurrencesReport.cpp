// Occurrences report: the persons of a group's tree with the numbers of
// their learner records in the whole school, in total and per status.
//
// RAPORT TYP="RAPORT_WYSTAPIEN" FORMAT="HTML" holding <FILTR> with
// <ID_KATEGORIA WARTOSC/> (0: the whole tree), <ID_OKRES WARTOSC/> (a
// recruitment, optional), <STATUSY><STATUS WARTOSC/>...</STATUSY> (none:
// every status), <OSOBA_DATA_WPISU_OD WARTOSC/> and <OSOBA_DATA_WPISU_DO
// WARTOSC/> (the person's first admission day, each optional), then
// <WARUNKI><WIERSZ POLE OPERATOR WARTOSC LACZNIK/>...</WARUNKI>: up to four
// rows on the counts, turned into SQL by the condition grammar with values
// bound. A condition text of the client's own is refused. The persons are
// those with a learner record in the tree that the recruitment and the
// statuses admit.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/ReportConditions.h"

#include <algorithm>

namespace szk::engine
{

namespace
{

// Builds one HTML page from a single query. The handler checks the filter first, so bad input
// throws before the report's query runs, then grows the SQL text and its list of bound values side
// by side; every appended "?" needs its value added at the same moment, in the same order. The
// query first picks the persons the filter admits, then counts their records without that filter.
// The kCounts table ties the steps together: it supplies the condition fields, the SQL count
// columns, the cells read back and the headings, so its order fixes the layout.
constexpr std::int64_t kStatuses[] = {1, 4, 5, 6, 7, 8, 10, 11, 13, 14};
// Bounds the walk down the groups, so a loop of parents ends instead of recursing for ever.
constexpr std::int64_t kMaxDepth = 1000;
constexpr std::size_t kOccurrenceRows = 4;

struct CountColumn
{
    const char* name;
    const char* label;
    const char* caption;
    std::int64_t status; // 0: every record
};

// Each name serves as the condition field and as the SQL alias, so it must stay a plain SQL
// identifier. Fewer statuses have a column here than kStatuses admits, so the total can exceed the
// sum of the other columns.
const CountColumn kCounts[] = {
    {"ILOSC_WYSTAPIEN_LACZNA", "Ilość wystąpień łączna", "Łącznie", 0},
    {"ILOSC_WYSTAPIEN_AKTYWNYCH", "Ilość wystąpień: aktywny", "Aktywny", Code(LearnerStatus::Active)},
    {"ILOSC_WYSTAPIEN_SKRESLONY", "Ilość wystąpień: skreślony", "Skreślony", Code(LearnerStatus::StruckOff)},
    {"ILOSC_WYSTAPIEN_REZYGNACJA", "Ilość wystąpień: zrezygnował", "Zrezygnował",
     Code(LearnerStatus::Resigned)},
    {"ILOSC_WYSTAPIEN_ABSOLWENT", "Ilość wystąpień: absolwent", "Absolwent", Code(LearnerStatus::Graduate)},
    {"ILOSC_WYSTAPIEN_ZAKONCZONY", "Ilość wystąpień: zakończył naukę", "Zakończył naukę",
     Code(LearnerStatus::Finished)},
    {"ILOSC_WYSTAPIEN_KANDYDAT", "Ilość wystąpień: kandydat", "Kandydat", Code(LearnerStatus::Candidate)},
    {"ILOSC_WYSTAPIEN_KANDYDAT_ZREZYGNOWAL", "Ilość wystąpień: kandydat zrezygnował", "Kandydat zrezygnował",
     Code(LearnerStatus::CandidateResigned)},
};

// The condition fields: the counts of the persons' query (alias c).
const std::vector<ConditionField>& OccurrenceFields()
{
    static const std::vector<ConditionField> fields = []
    {
        // The strings live in a static vector that is full before the first c_str() is taken, so a
        // field that keeps the pointer never sees its text moved or freed.
        static std::vector<std::string> sql;
        for (const CountColumn& c : kCounts)
            sql.push_back(std::string("c.") + c.name);
        std::vector<ConditionField> out;
        for (std::size_t i = 0; i < std::size(kCounts); ++i)
            out.push_back({kCounts[i].name, kCounts[i].label, ConditionKind::Number, sql[i].c_str()});
        return out;
    }();
    return fields;
}

// A missing element reads as 0, which the callers take as "no restriction"; an element whose value
// does not parse is refused rather than treated as 0.
std::int64_t ValueOf(const Request& filter, std::string_view name)
{
    const Request node = filter.child(name);
    if (!node.valid())
        return 0;
    std::int64_t v = 0;
    if (!ParseStrictInteger(node.attr("WARTOSC"), v))
        throw EngineError("Niepoprawne parametry raportu");
    return v;
}

std::string DayOf(const Request& filter, std::string_view name)
{
    const Request node = filter.child(name);
    if (!node.valid() || node.attr("WARTOSC").empty())
        return {};
    const std::string text = node.attr("WARTOSC");
    // The length test turns away partial dates, such as a seven-character month and year, before
    // conversion. The ISO result lets days be compared as plain text, here and in the SQL.
    const std::optional<std::string> iso = text.size() == 10 ? DayToIso(text) : std::nullopt;
    if (!iso)
        throw EngineError("Niepełna lub niepoprawna data pierwszego kontaktu: " + text);
    return *iso;
}

// An empty result means no status filter. Values outside kStatuses are refused and repeats
// dropped, so 1, 4, 1 gives {1, 4} and later two placeholders.
std::vector<std::int64_t> StatusesOf(const Request& filter)
{
    std::vector<std::int64_t> out;
    if (const Request list = filter.child("STATUSY"); list.valid())
        for (const Request& e : list.children())
        {
            std::int64_t v = 0;
            if (e.name() != "STATUS" || !ParseStrictInteger(e.attr("WARTOSC"), v) ||
                std::find(std::begin(kStatuses), std::end(kStatuses), v) == std::end(kStatuses))
                throw EngineError("Niepoprawny status w parametrach raportu");
            if (std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v);
        }
    return out;
}

Answer RaportWystapien(Context& ctx, const Request& req)
{
    // Unknown elements are refused, not skipped, so a misspelt filter cannot silently widen the
    // report.
    for (const Request& e : req.children())
        if (e.name() != "FILTR" && e.name() != "WARUNKI")
            throw EngineError("Niepoprawne parametry raportu: " + std::string(e.name()));
    const Request filter = req.child("FILTR");
    for (const Request& e : filter.children())
    {
        static constexpr std::string_view kFilterElements[] = {"ID_KATEGORIA", "ID_OKRES", "STATUSY",
                                                               "OSOBA_DATA_WPISU_OD", "OSOBA_DATA_WPISU_DO"};
        if (std::find(std::begin(kFilterElements), std::end(kFilterElements), e.name()) ==
            std::end(kFilterElements))
            throw EngineError("Niepoprawne parametry raportu: " + std::string(e.name()));
    }
    const std::int64_t group = ValueOf(filter, "ID_KATEGORIA");
    const std::int64_t recruitment = ValueOf(filter, "ID_OKRES");
    const std::string path = group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group);
    if (path.empty())
        throw EngineError("Nie znaleziono grupy");
    const std::vector<std::int64_t> statuses = StatusesOf(filter);
    const std::string from = DayOf(filter, "OSOBA_DATA_WPISU_OD"), to = DayOf(filter, "OSOBA_DATA_WPISU_DO");
    // Both days are ISO text, so text order is date order. Equal days pass and select a single
    // day.
    if (!from.empty() && !to.empty() && to < from)
        throw EngineError("Nieprawidłowy zakres data: data początkowa jest późniejsza niż data końcowa");
    const std::vector<ConditionRow> rows = ConditionRowsOf(req.child("WARUNKI"), kOccurrenceRows);
    const SqlFragment condition = ConditionSql(rows, OccurrenceFields());

    const std::string kinds = "(" + KindSqlList(kGroupReportKinds) + ")";
    std::vector<Value> binds;
    // UNION ALL does not remove repeats, so a group in a loop may come up many times; the IN test
    // and DISTINCT keep that from repeating a person. Group 0 works as the starting parent of the
    // top branches.
    std::string sql = "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(? AS BIGINT), 0 UNION ALL "
                      "SELECT g.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA g JOIN sub ON g.WYZEJ = sub.ID "
                      "WHERE sub.LVL < " +
                      std::to_string(kMaxDepth) +
                      "), persons AS (SELECT DISTINCT k.ID_DANE AS ID FROM KLIENT k "
                      "WHERE k.TYP IN " +
                      kinds + " AND k.ID_KATEGORIA IN (SELECT ID FROM sub)";
    binds.emplace_back(group);
    if (!statuses.empty())
    {
        sql += " AND k.STATUS IN (";
        for (std::size_t i = 0; i < statuses.size(); ++i)
        {
            sql += i ? ", ?" : "?";
            binds.emplace_back(statuses[i]);
        }
        sql += ")";
    }
    if (recruitment != 0)
    {
        sql += " AND k.ID_OKRES = ?";
        binds.emplace_back(recruitment);
    }
    // Only the kinds and the chosen persons limit this count, not the group, statuses or
    // recruitment. A person with one admitted record in the tree and two elsewhere therefore shows
    // a total of 3.
    sql += "), c AS (SELECT a.ID_DANE, count(*) AS ILOSC_WYSTAPIEN_LACZNA";
    for (const CountColumn& c : kCounts)
        if (c.status != 0)
            sql += ", CAST(sum(CASE WHEN a.STATUS = " + std::to_string(c.status) +
                   " THEN 1 ELSE 0 END) AS BIGINT) AS " + c.name;
    // An empty admission date becomes NULL, which min() ignores, so PIERWSZY is the earliest known
    // day among the person's counted records, or NULL when none has a date.
    sql += ", min(CASE WHEN a.DATA1 <> '' THEN " + IsoDaySql("a.DATA1") +
           " END) AS PIERWSZY FROM KLIENT a WHERE a.TYP IN " + kinds +
           " AND a.ID_DANE IN (SELECT ID FROM persons) GROUP BY a.ID_DANE) "
           "SELECT o.NAZWISKO, o.IMIE, o.PESEL, c.PIERWSZY";
    for (const CountColumn& c : kCounts)
        sql += std::string(", c.") + c.name;
    // The constant condition lets each optional part below begin with AND.
    sql += " FROM c JOIN OSOBA o ON o.ID_OSOBA = c.ID_DANE WHERE 1 = 1";
    // Both bounds are inclusive. A person with a NULL first day fails either comparison, so
    // setting just one bound already leaves out persons without any admission date.
    if (!from.empty())
    {
        sql += " AND c.PIERWSZY >= ?";
        binds.emplace_back(from);
    }
    if (!to.empty())
    {
        sql += " AND c.PIERWSZY <= ?";
        binds.emplace_back(to);
    }
    if (!condition.sql.empty())
    {
        // The parentheses keep an OR between the client's rows from overriding the date bounds.
        // The condition's values go in last because its placeholders come last.
        sql += " AND (" + condition.sql + ")";
        binds.insert(binds.end(), condition.binds.begin(), condition.binds.end());
    }
    // The person's number settles the order of namesakes, so repeated runs list them alike.
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, c.ID_DANE";
    Query q(ctx, sql);
    q.bindAll(binds);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> table;
    while (q.step())
    {
        ctx.checkStop();
        Row row{q.text(0), q.text(1), q.text(2), q.isNull(3) ? std::string() : DayText(q.text(3), dayFirst)};
        // The counts follow the four personal columns in kCounts order, so entry i sits in result
        // column 4 + i. Changing the SELECT list means changing this offset and the headings
        // below.
        for (std::size_t i = 0; i < std::size(kCounts); ++i)
            row.push_back(std::to_string(q.integer(int(4 + i))));
        table.push_back(std::move(row));
    }

    std::vector<Column> columns{{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Pierwszy kontakt"}};
    for (const CountColumn& c : kCounts)
        columns.push_back({c.caption});
    std::string statusText = "wszystkie";
    if (!statuses.empty())
    {
        statusText.clear();
        for (std::int64_t s : statuses)
            statusText += (statusText.empty() ? "" : ", ") + LearnerStatusName(s);
    }
    std::string conditionText;
    // Retells the condition rows in words for the page heading. Rows without a field are skipped,
    // the first one shown has no joiner, and an empty value prints as 0. A second row joined by
    // "lub" reads "... lub label operator value"; other joiners print as "i".
    for (const ConditionRow& r : rows)
    {
        if (r.field.empty())
            continue;
        const auto f = std::find_if(std::begin(kCounts), std::end(kCounts),
                                    [&r](const CountColumn& c) { return r.field == c.name; });
        conditionText += (conditionText.empty() ? "" : (r.joiner == "lub" ? " lub " : " i ")) +
                         std::string(f->label) + " " + r.op + " " + (r.value.empty() ? "0" : r.value);
    }
    std::string recruitmentText = "wszystkie";
    if (recruitment != 0)
    {
        Query r(ctx, "SELECT OPIS FROM OKRES WHERE ID_OKRES = ?");
        r.bind(1, recruitment);
        // A recruitment with no OKRES entry is shown by its number, so the page still states what
        // was filtered.
        recruitmentText = r.step() ? r.text(0) : std::to_string(recruitment);
    }
    const std::string title = "Raport wystąpień";
    std::string body = "<p>Grupa: " + HtmlEscape(path) + "<br>Nabór: " + HtmlEscape(recruitmentText) +
                       "<br>Statusy: " + HtmlEscape(statusText);
    // With one bound set the line still appears, leaving the open side of the dash blank.
    if (!from.empty() || !to.empty())
        body += "<br>Pierwszy kontakt ze szkołą: " + HtmlEscape(from.empty() ? "" : DayText(from, dayFirst)) +
                " - " + HtmlEscape(to.empty() ? "" : DayText(to, dayFirst));
    if (!conditionText.empty())
        body += "<br>Warunki: " + HtmlEscape(conditionText);
    body += "<br>Ilość osób: " + std::to_string(table.size()) + "</p>" + HtmlTable(columns, table);
    return Answer::Html(HtmlPage(title, body));
}

// Ties the request name and type to the handler, and asks for both read access and the right to
// this report.
const Handler kHandlers[] = {
    {"RAPORT", "RAPORT_WYSTAPIEN", &RaportWystapien, kRead | RightOf(kRightOccurrencesReport)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
