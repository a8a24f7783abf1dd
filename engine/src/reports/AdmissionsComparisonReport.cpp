// Comparison of admissions.
//
// RAPORT TYP="PRZYJECIA_ILOSCI" POZIOM ID_KATEGORIA TYLKO_NOWE_OSOBY holding
// <POROWNAJ DATA_OD DATA_DO/>...: the first period is the base, the others
// the ones compared with it. Each period gives a column of the learners of
// the group's tree (0: the whole tree) admitted within it, counted under
// each element down to POZIOM levels (0: the totals only). With
// TYLKO_NOWE_OSOBY="1" a learner counts only when no learner record of the
// same person was admitted before the period: the person's first contact
// with the school lies in it.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/GroupTreeCounts.h"
#include "reports/ReportConditions.h"

#include <map>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kMaxLevels = 100;
constexpr std::size_t kMaxPeriods = 50;

struct Period
{
    std::string from, to; // "YYYY-MM-DD"
};

std::string DayOrRefuse(const Request& e, const char* name, const char* what)
{
    const std::optional<std::string> iso = DayToIso(e.attr(name));
    if (!iso || e.attr(name).size() != 10)
        throw EngineError(std::string("Niepoprawna data ") + what + " okresu do porównania");
    return *iso;
}

std::vector<Period> PeriodsOf(const Request& req)
{
    std::vector<Period> out;
    for (const Request& e : req.children())
    {
        if (e.name() != "POROWNAJ")
            throw EngineError("Niepoprawne parametry raportu");
        if (out.size() == kMaxPeriods)
            throw EngineError("Za dużo okresów do porównania");
        Period p{DayOrRefuse(e, "DATA_OD", "początkowa"), DayOrRefuse(e, "DATA_DO", "końcowa")};
        if (p.to < p.from)
            throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
        out.push_back(p);
    }
    if (out.empty())
        throw EngineError("Nie podano okresu bazowego");
    return out;
}

// The learners admitted within the period by their own group.
std::map<std::int64_t, std::int64_t> Admitted(Context& ctx, const Period& p, bool onlyNew)
{
    const std::string admitted = IsoDaySql("k.DATA1");
    std::string sql = "SELECT k.ID_KATEGORIA, count(*) FROM KLIENT k WHERE k.TYP IN (" +
                      KindSqlList(kGroupReportKinds) + ") AND k.STATUS NOT IN (?, ?) AND k.DATA1 <> '' AND " +
                      admitted + " >= ? AND " + admitted + " <= ?";
    if (onlyNew)
        sql += " AND NOT EXISTS (SELECT 1 FROM KLIENT e WHERE e.ID_DANE = k.ID_DANE AND e.ID_KLIENT <> "
               "k.ID_KLIENT AND e.TYP IN (" +
               KindSqlList(kGroupReportKinds) + ") AND e.DATA1 <> '' AND " + IsoDaySql("e.DATA1") + " < ?)";
    sql += " GROUP BY k.ID_KATEGORIA";
    Query q(ctx, sql);
    q.bind(1, Code(LearnerStatus::Deleted))
        .bind(2, Code(LearnerStatus::WrongEntry))
        .bind(3, p.from)
        .bind(4, p.to);
    if (onlyNew)
        q.bind(5, p.from);
    std::map<std::int64_t, std::int64_t> out;
    while (q.step())
        out[q.integer(0)] += q.integer(1);
    return out;
}

Answer RaportPrzyjeciaIlosci(Context& ctx, const Request& req)
{
    const std::int64_t levels = req.attrInt("POZIOM");
    if (levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 100");
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group != 0 && CategoryPathText(ctx, group).empty())
        throw EngineError("Nie znaleziono grupy");
    const bool onlyNew = req.attrInt("TYLKO_NOWE_OSOBY") == 1;
    const std::vector<Period> periods = PeriodsOf(req);

    const GroupTreeCounts tree(ctx);
    std::vector<std::map<std::int64_t, std::int64_t>> totals;
    for (const Period& p : periods)
    {
        ctx.checkStop();
        totals.push_back(tree.Totals(Admitted(ctx, p, onlyNew), group));
    }

    const std::string title = "Porównanie przyjęć do szkoły";
    std::string body =
        "<p>Grupa: " +
        HtmlEscape(group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group)) +
        "<br>Okres bazowy: " + HtmlEscape(DayForOperator(ctx, periods.front().from)) + " - " +
        HtmlEscape(DayForOperator(ctx, periods.front().to)) +
        "<br>Tylko osoby z pierwszym kontaktem ze szkołą w okresie: " + (onlyNew ? "tak" : "nie") + "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Kierunek / grupa</th>";
    for (const Period& p : periods)
        body += "<th>" + HtmlEscape(DayForOperator(ctx, p.from)) + " - " +
                HtmlEscape(DayForOperator(ctx, p.to)) + "</th>";
    body += "</tr>";
    body += tree.HtmlRows(group, levels, totals);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "PRZYJECIA_ILOSCI", &RaportPrzyjeciaIlosci, kRead | RightOf(kRightAdmissionsComparison)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
