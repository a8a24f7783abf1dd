// Comparison of counts.
//
// RAPORT TYP="POROWNANIE_ILOSCI" DEFINICJA holding <POROWNAJ DATA/>...: the
// quantity-report definition (a parameter of the group "DEF_RAP_IL") is
// evaluated at each date, the first being the base. Each of its data
// groupings (text records of kind 6 of the definition, QuantityGroupings.h)
// gives a row: the learners of its groups (those whose path matches) active
// at the date, that is admitted on or before it (or with no admission day)
// and active in their group that day by their group history.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/QuantityGroupings.h"
#include "reports/ReportConditions.h"

#include <map>

namespace szk::engine
{

namespace
{

constexpr std::size_t kMaxDates = 50;
constexpr std::int64_t kGroupingText = 6;
constexpr std::int64_t kActiveRecord = 1;

std::vector<std::string> DatesOf(const Request& req)
{
    std::vector<std::string> out;
    for (const Request& e : req.children())
    {
        if (e.name() != "POROWNAJ")
            throw EngineError("Niepoprawne parametry raportu");
        if (out.size() == kMaxDates)
            throw EngineError("Za dużo dat do porównania");
        const std::string text = e.attr("DATA");
        const std::optional<std::string> iso = text.size() == 10 ? DayToIso(text) : std::nullopt;
        if (!iso)
            throw EngineError("Niepełna lub niepoprawna data do porównania: " + text);
        out.push_back(*iso);
    }
    if (out.empty())
        throw EngineError("Nie podano daty bazowej");
    return out;
}

struct Grouping
{
    std::string name;
    QuantityGrouping rule;
};

std::vector<Grouping> GroupingsOf(Context& ctx, std::int64_t definition)
{
    std::vector<Grouping> out;
    Query q(ctx, "SELECT NAZWA, TEKST FROM SZK_TEKST WHERE TYP = ? AND ID_ELEMENT = ? AND STATUS = ? "
                 "ORDER BY ID_TEKST");
    q.bind(1, kGroupingText).bind(2, definition).bind(3, kActiveRecord);
    while (q.step())
    {
        std::optional<QuantityGrouping> rule = ParseQuantityGrouping(q.text(1));
        if (!rule)
            throw EngineError("Niepoprawna definicja grupowania danych: " + q.text(0));
        out.push_back({q.text(0), std::move(*rule)});
    }
    return out;
}

// Learners active at the day by the path of their group that day: the
// group and status of their group history's entry in force then; one
// without any history by its own group, active now or with a later change
// of status.
std::map<std::int64_t, std::int64_t> ActiveAt(Context& ctx, const std::string& day)
{
    Query q(ctx,
            std::string("SELECT k.ID_KATEGORIA, count(*) FROM (SELECT kk.TYP, kk.DATA1, kk.DATA2, "
                        "coalesce(h.ID_KATEGORIA, kk.ID_KATEGORIA) AS ID_KATEGORIA, coalesce(h.STATUS, "
                        "kk.STATUS) AS STATUS, CASE WHEN h.ID_OKRES IS NULL THEN 0 ELSE 1 END AS DZIEJE "
                        "FROM KLIENT kk LEFT JOIN SZK_KLIENT_KTG h ON h.ID_OKRES = (SELECT h2.ID_OKRES "
                        "FROM SZK_KLIENT_KTG h2 WHERE h2.ID_KLIENT = kk.ID_KLIENT AND h2.DATA_OD <= ?1 "
                        "ORDER BY h2.DATA_OD DESC, h2.ID_OKRES DESC LIMIT 1) WHERE h.ID_OKRES IS NOT NULL "
                        "OR NOT EXISTS (SELECT 1 FROM SZK_KLIENT_KTG h3 WHERE h3.ID_KLIENT = "
                        "kk.ID_KLIENT)) k WHERE k.TYP IN (") +
                KindSqlList(kGroupReportKinds) + ") AND (k.DATA1 = '' OR " + IsoDaySql("k.DATA1") +
                " <= ?1) AND (k.STATUS = ?2 OR (k.DZIEJE = 0 AND k.STATUS IN (?3, ?4, ?5, ?6, ?7, ?8) "
                "AND k.DATA2 <> '' AND " +
                IsoDaySql("k.DATA2") + " > ?1)) GROUP BY k.ID_KATEGORIA");
    q.bind(1, day)
        .bind(2, Code(LearnerStatus::Active))
        .bind(3, Code(LearnerStatus::StruckOff))
        .bind(4, Code(LearnerStatus::Expelled))
        .bind(5, Code(LearnerStatus::Resigned))
        .bind(6, Code(LearnerStatus::Graduate))
        .bind(7, Code(LearnerStatus::Finished))
        .bind(8, Code(LearnerStatus::Leave));
    std::map<std::int64_t, std::int64_t> out;
    while (q.step())
        out[q.integer(0)] += q.integer(1);
    return out;
}

Answer RaportPorownanieIlosci(Context& ctx, const Request& req)
{
    const std::int64_t definition = req.attrInt("DEFINICJA");
    if (definition == 0)
        throw EngineError("Definicja raportu nie została wybrana");
    Query def(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = 'DEF_RAP_IL' AND "
                   "STATUS = 1");
    def.bind(1, definition);
    if (!def.step())
        throw EngineError("Nie znaleziono definicji raportu");
    const std::string name = def.text(0);
    const std::vector<std::string> dates = DatesOf(req);
    const std::vector<Grouping> groupings = GroupingsOf(ctx, definition);

    // counts[grouping][date]
    std::vector<std::vector<std::int64_t>> counts(groupings.size(), std::vector<std::int64_t>(dates.size()));
    std::map<std::int64_t, std::string> paths;
    for (std::size_t d = 0; d < dates.size(); ++d)
    {
        ctx.checkStop();
        for (const auto& [group, n] : ActiveAt(ctx, dates[d]))
        {
            auto path = paths.find(group);
            if (path == paths.end())
                path = paths.emplace(group, CategoryPathText(ctx, group)).first;
            for (std::size_t g = 0; g < groupings.size(); ++g)
                if (GroupingMatches(groupings[g].rule, path->second))
                    counts[g][d] += n;
        }
    }

    const std::string title = "Porównanie ilości";
    std::string body = "<p>Definicja raportu: " + HtmlEscape(name) +
                       "<br>Data bazowa: " + HtmlEscape(DayForOperator(ctx, dates.front())) + "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Grupowanie danych</th>";
    for (const std::string& d : dates)
        body += "<th>" + HtmlEscape(DayForOperator(ctx, d)) + "</th>";
    body += "</tr>";
    for (std::size_t g = 0; g < groupings.size(); ++g)
    {
        body += "<tr><td>" + HtmlEscape(groupings[g].name) + "</td>";
        for (std::int64_t n : counts[g])
            body += "<td align=\"right\">" + std::to_string(n) + "</td>";
        body += "</tr>";
    }
    if (groupings.empty())
        body += "<tr><td colspan=\"" + std::to_string(dates.size() + 1) +
                "\">Definicja nie ma grupowań danych</td></tr>";
    body += "</table>";
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "POROWNANIE_ILOSCI", &RaportPorownanieIlosci, kRead | RightOf(kRightCountsComparison)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
