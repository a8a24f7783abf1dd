// Admissions after a secondary school.
//
// RAPORT TYP="PRZYJECIA_PO_LICEUM" POZIOM ILOSC_MIESIECY ID_KATEGORIA DATA_OD
// DATA_DO: the learners of the group's tree (0: the whole tree) admitted
// within DATA_OD..DATA_DO, counted under each element down to POZIOM levels
// (0: the totals only), and of them those whose person finished another
// learner record (status "Absolwent" or "Zakończył naukę") within
// ILOSC_MIESIECY months before the admission, the status's day included.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/GroupTreeCounts.h"
#include "reports/ReportConditions.h"

#include <map>
#include <set>

namespace szk::engine
{

namespace
{

// Checks the request, reads each learner with any finished record of the same person in one query,
// and decides in C++ whether that record falls in the month window. The learners are then counted
// by their own group, once for all and once for those with a match, and GroupTreeCounts turns both
// maps into totals over the group tree, which become the two number columns of the HTML table.
// Days travel as ISO text throughout, so plain string comparison orders them.
constexpr std::int64_t kMaxLevels = 100;
constexpr std::int64_t kMaxMonths = 100;

// Gives the day in ISO form or refuses the request; what is the Polish adjective that completes
// the message.
std::string RequiredDay(const Request& req, const char* name, const char* what)
{
    const std::optional<std::string> iso = DayToIso(req.attr(name));
    if (!iso)
        throw EngineError(std::string("Niepoprawna data ") + what);
    return *iso;
}

// An ISO day moved back by whole months; a day the month lacks becomes its
// last day.
std::string MonthsBefore(const std::string& iso, std::int64_t months)
{
    // The fixed offsets rely on the YYYY-MM-DD layout; an empty string would make stoi throw, so
    // callers check the length first.
    int y = std::stoi(iso.substr(0, 4)), m = std::stoi(iso.substr(5, 2)), d = std::stoi(iso.substr(8, 2));
    // Months are counted from year 0 with January as 0, so a step across New Year needs no special
    // case: 2024-01-15 less 1 month gives 24287, that is 2023, remainder 11, December.
    std::int64_t total = std::int64_t(y) * 12 + (m - 1) - months;
    y = int(total / 12);
    m = int(total % 12) + 1;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // 2024-03-31 less 1 month lands in February of a leap year, so 31 is cut to 29.
    d = std::min(d, kDays[m - 1] + (m == 2 && leap ? 1 : 0));
    char out[11];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
    return out;
}

Answer RaportPrzyjeciaPoLiceum(Context& ctx, const Request& req)
{
    const std::int64_t levels = req.attrInt("POZIOM");
    if (levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 100");
    const std::int64_t months = req.attrInt("ILOSC_MIESIECY");
    if (months < 1 || months > kMaxMonths)
        throw EngineError("Ilość miesięcy musi być liczbą od 1 do 100");
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group != 0 && CategoryPathText(ctx, group).empty())
        throw EngineError("Nie znaleziono grupy");
    const std::string from = RequiredDay(req, "DATA_OD", "początkowa");
    const std::string to = RequiredDay(req, "DATA_DO", "końcowa");
    // Equal days pass, giving a period of a single day.
    if (to < from)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");

    const std::string admitted = IsoDaySql("k.DATA1");
    // The status test belongs to the join condition: in WHERE it would drop the learners with no
    // finished record, who must still count as admitted. A learner with several such records comes
    // back in several rows.
    Query q(ctx,
            "SELECT k.ID_KLIENT, k.ID_KATEGORIA, " + admitted + ", " + IsoDaySql("o.DATA2") +
                " FROM KLIENT k LEFT JOIN KLIENT o ON o.ID_DANE = k.ID_DANE AND o.ID_KLIENT <> k.ID_KLIENT "
                "AND o.TYP IN (" +
                KindSqlList(kGroupReportKinds) + ") AND o.STATUS IN (?, ?) WHERE k.TYP IN (" +
                KindSqlList(kGroupReportKinds) + ") AND k.DATA1 <> '' AND " + admitted + " >= ? AND " +
                admitted + " <= ? ORDER BY k.ID_KLIENT");
    q.bind(1, Code(LearnerStatus::Graduate)).bind(2, Code(LearnerStatus::Finished)).bind(3, from).bind(4, to);
    // Keyed by learner, so the repeated rows of the join count once; one matching row is enough to
    // enter afterSchool.
    std::map<std::int64_t, std::int64_t> learnerGroup;
    std::set<std::int64_t> afterSchool;
    while (q.step())
    {
        const std::int64_t id = q.integer(0);
        learnerGroup[id] = q.integer(1);
        const std::string day = q.isNull(2) ? std::string() : q.text(2);
        const std::string finished = q.isNull(3) ? std::string() : q.text(3);
        // The length tests come first because a NULL day was turned into an empty string, which
        // MonthsBefore can't parse. Both ends are included: for an admission on 2024-09-01 and 3
        // months, days from 2024-06-01 to 2024-09-01 match.
        if (day.size() == 10 && finished.size() == 10 && finished <= day &&
            finished >= MonthsBefore(day, months))
            afterSchool.insert(id);
    }
    std::map<std::int64_t, std::int64_t> all, after;
    for (const auto& [id, g] : learnerGroup)
    {
        ++all[g];
        if (afterSchool.count(id))
            ++after[g];
    }
    const GroupTreeCounts tree(ctx);
    const auto allTotals = tree.Totals(all, group), afterTotals = tree.Totals(after, group);
    const std::string title = "Przyjęcia po liceum";
    std::string body =
        "<p>Grupa: " +
        HtmlEscape(group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group)) +
        "<br>Okres bazowy: " + HtmlEscape(DayForOperator(ctx, from)) + " - " +
        HtmlEscape(DayForOperator(ctx, to)) + "<br>Ilość miesięcy: " + std::to_string(months) + "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Kierunek / "
            "grupa</th><th>Przyjęci</th>"
            "<th>W tym po ukończeniu szkoły w ciągu " +
            std::to_string(months) + " mies.</th></tr>";
    // The order of the totals must follow the header cells above: all admitted first, then those
    // after school.
    body += tree.HtmlRows(group, levels, {allTotals, afterTotals});
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "PRZYJECIA_PO_LICEUM", &RaportPrzyjeciaPoLiceum,
     kRead | RightOf(kRightAdmissionsAfterSecondarySchool)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
