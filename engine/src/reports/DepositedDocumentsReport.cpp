// Deposited documents of the learners of a group's tree.
//
// RAPORT TYP="DEPONOWANE_DOKUMENTY" holding <ID_KATEGORIA WARTOSC/>,
// <ID_OKRES WARTOSC/> (0: every recruitment) and
// <STATUSY><STATUS WARTOSC/>...</STATUSY>: every document the learners of
// the group's tree, of those statuses, have deposited and not had removed,
// with its days, then the documents still held counted by their type. The
// group and at least one status are required.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <map>

namespace szk::engine
{

namespace
{

// Statuses a request may name. StatusesOf refuses any other value, so a wrong number gives an
// error and not a silently empty report.
constexpr std::int64_t kStatuses[] = {1, 4, 5, 6, 7, 8, 10, 11, 13};
constexpr std::int64_t kDepositLink = 3;
// Ends the recursion in the query. It uses UNION ALL, so a loop of WYZEJ would otherwise yield
// rows without end; repeated IDs do no harm, as they only feed an IN test.
constexpr std::int64_t kMaxDepth = 1000;

// A missing element reads as 0, which the handler refuses for the group and takes as no filter for
// the recruitment. An element with an unreadable WARTOSC throws, so a bad value can't pass for 0
// and widen the report.
std::int64_t ValueOf(const Request& req, std::string_view name)
{
    const Request node = req.child(name);
    if (!node.valid())
        return 0;
    std::int64_t v = 0;
    if (!ParseStrictInteger(node.attr("WARTOSC"), v))
        throw EngineError("Niepoprawne parametry raportu");
    return v;
}

std::vector<std::int64_t> StatusesOf(const Request& req)
{
    std::vector<std::int64_t> out;
    if (const Request list = req.child("STATUSY"); list.valid())
        for (const Request& e : list.children())
        {
            std::int64_t v = 0;
            // The parse must come before the search, which reads the v it fills. A child of any
            // other name fails the whole request.
            if (e.name() != "STATUS" || !ParseStrictInteger(e.attr("WARTOSC"), v) ||
                std::find(std::begin(kStatuses), std::end(kStatuses), v) == std::end(kStatuses))
                throw EngineError("Niepoprawny status w parametrach raportu");
            // Repeats are dropped and the first order kept: 4, 1, 4 gives 4, 1, so neither the
            // binds nor the heading name a status twice.
            if (std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v);
        }
    if (out.empty())
        throw EngineError("Nie zaznaczono żadnego statusu");
    return out;
}

Answer RaportDeponowaneDokumenty(Context& ctx, const Request& req)
{
    const std::int64_t group = ValueOf(req, "ID_KATEGORIA");
    const std::int64_t recruitment = ValueOf(req, "ID_OKRES");
    if (group == 0)
        throw EngineError("Grupa nie została wybrana");
    // Serves both as the check that the group exists and as the heading's text.
    const std::string path = CategoryPathText(ctx, group);
    if (path.empty())
        throw EngineError("Nie znaleziono grupy");
    const std::vector<std::int64_t> statuses = StatusesOf(req);

    // The test on t.GRUPA stands in the join, not in WHERE, so a document without a matching type
    // keeps its row, with an empty type name.
    std::string sql =
        "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(? AS BIGINT), 0 UNION ALL "
        "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
        "WHERE sub.LVL < " +
        std::to_string(kMaxDepth) +
        ") SELECT o.NAZWISKO, o.IMIE, g.NAZWA, COALESCE(t.WARTOSC_TEKST, ''), p.CZAS1, p.CZAS2, "
        "p.OPIS FROM POLACZENIE p JOIN KLIENT k ON k.ID_KLIENT = p.ID_ELEMENT1 "
        "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
        "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = k.ID_KATEGORIA "
        "LEFT JOIN PARAMETR t ON t.ID_PARAMETR = p.ID_ELEMENT2 AND t.GRUPA = 'DEPOZYT_TYP' "
        "WHERE p.TYP = ? AND p.STATUS <> 2 AND k.ID_KATEGORIA IN (SELECT ID FROM sub) "
        "AND k.STATUS IN (";
    // Values must follow the order of the question marks in the text: group, link type, statuses,
    // then the recruitment if given.
    std::vector<Value> binds{Value(group), Value(kDepositLink)};
    for (std::size_t i = 0; i < statuses.size(); ++i)
    {
        sql += i ? ", ?" : "?";
        binds.emplace_back(statuses[i]);
    }
    sql += ")";
    if (recruitment != 0)
    {
        sql += " AND k.ID_OKRES = ?";
        binds.emplace_back(recruitment);
    }
    // ID_KLIENT before the dates keeps the documents of two learners of the same name apart.
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT, p.CZAS1, p.ID_POLACZENIE";
    Query q(ctx, sql);
    q.bindAll(binds);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    std::map<std::string, std::int64_t> held;
    while (q.step())
    {
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), DayText(q.text(4), dayFirst),
                        DayText(q.text(5), dayFirst), q.text(6)});
        // Column 5 is CZAS2, the day of return; while it is empty the document counts as held.
        // Returned ones stay in the main table but not in the summary, which groups by type name,
        // so types of equal name share a count.
        if (q.text(5).empty())
            ++held[q.text(3)];
    }
    std::vector<Row> summary;
    for (const auto& [type, n] : held)
        summary.push_back({type, std::to_string(n)});

    std::string statusText, recruitmentText = "wszystkie";
    for (std::int64_t s : statuses)
        statusText += (statusText.empty() ? "" : ", ") + LearnerStatusName(s);
    if (recruitment != 0)
    {
        Query r(ctx, "SELECT OPIS FROM NABOR WHERE ID_OKRES = ?");
        r.bind(1, recruitment);
        // The recruitment isn't checked beforehand; one not found is shown by its number.
        recruitmentText = r.step() ? r.text(0) : std::to_string(recruitment);
    }
    const std::string title = "Deponowane dokumenty";
    const std::string body =
        "<p>Grupa: " + HtmlEscape(path) + "<br>Nabór: " + HtmlEscape(recruitmentText) +
        "<br>Statusy: " + HtmlEscape(statusText) + "</p>" +
        HtmlTable(
            {{"Nazwisko"}, {"Imię"}, {"Grupa"}, {"Dokument"}, {"Data przyjęcia"}, {"Data wydania"}, {"Opis"}},
            rows) +
        "<p>Dokumenty w depozycie:</p>" + HtmlTable({{"Dokument"}, {"Ilość"}}, summary);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "DEPONOWANE_DOKUMENTY", &RaportDeponowaneDokumenty,
     kRead | RightOf(kRightGroupDepositedDocuments, kRightSubgroupsDepositedDocuments,
                     kRightDepositedDocumentsReport)},
};
// Must stay below kHandlers, since objects of one source file are initialised in the order they
// are defined.
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
