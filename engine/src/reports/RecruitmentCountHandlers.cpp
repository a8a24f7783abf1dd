// Counts by recruitments.
//
// RAPORT TYP="ILOSCI_WG_NABOROW" POZIOM ID_KATEGORIA OGRANICZ_DATY holding
// <POROWNAJ ID_NABOR DATA_OD DATA_DO/>...: the first POROWNAJ is the base
// recruitment, the others the ones compared with it. Each recruitment gives
// a column of the learners of the group's tree (0: the whole tree) counted
// under each element down to POZIOM levels (0: the total only). With
// OGRANICZ_DATY="1" a learner counts only when its group history starts on
// or before the recruitment's DATA_DO. The descriptions come from the recruitments
// themselves; the page names its parameters.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/GroupTreeCounts.h"
#include "reports/ReportConditions.h"

#include <algorithm>
#include <map>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kMaxLevels = 100;
constexpr std::size_t kMaxRecruitments = 50;
// Learners of every report kind; a candidate who withdrew does not count.
std::string LearnerWhere()
{
    static constexpr LearnerStatus kCounted[] = {
        LearnerStatus::Active,   LearnerStatus::StruckOff, LearnerStatus::Expelled, LearnerStatus::Resigned,
        LearnerStatus::Graduate, LearnerStatus::Finished,  LearnerStatus::Leave,    LearnerStatus::Candidate};
    std::string statuses;
    for (LearnerStatus status : kCounted)
        statuses += (statuses.empty() ? "" : ", ") + std::to_string(Code(status));
    return "k.TYP IN (" + KindSqlList(kGroupReportKinds) + ") AND k.STATUS IN (" + statuses + ")";
}

struct Compared
{
    std::int64_t id = 0;
    std::string description, start, end; // days as "YYYY-MM-DD"
};

std::string IsoOrRefuse(const std::string& text, const std::string& stored, const char* what)
{
    if (text.empty())
        return stored;
    const std::optional<std::string> iso = DayToIso(text);
    if (!iso)
        throw EngineError(std::string("Niepoprawna data ") + what);
    return *iso;
}

std::vector<Compared> ComparedOf(Context& ctx, const Request& req)
{
    std::vector<Compared> out;
    for (const Request& e : req.children())
    {
        if (e.name() != "POROWNAJ")
            throw EngineError("Niepoprawne parametry raportu");
        if (out.size() == kMaxRecruitments)
            throw EngineError("Za dużo naborów do porównania");
        Compared c;
        if (!ParseStrictInteger(e.attr("ID_NABOR"), c.id))
            throw EngineError("Niepoprawny nabór w parametrach raportu");
        Query q(ctx, "SELECT OPIS, DATA_OD, DATA_DO FROM NABOR WHERE ID_OKRES = ?");
        q.bind(1, c.id);
        if (!q.step())
            throw EngineError("Nie znaleziono naboru");
        c.description = q.text(0);
        c.start = IsoOrRefuse(e.attr("DATA_OD"), q.text(1), "początkowa naboru");
        c.end = IsoOrRefuse(e.attr("DATA_DO"), q.text(2), "końcowa naboru");
        if (!c.start.empty() && !c.end.empty() && c.end < c.start)
            throw EngineError("Data końcowa naboru " + c.description + " jest wcześniejsza niż początkowa");
        if (std::any_of(out.begin(), out.end(), [&c](const Compared& o) { return o.id == c.id; }))
            throw EngineError("Nabór " + c.description + " jest wybrany więcej niż raz");
        out.push_back(c);
    }
    if (out.empty())
        throw EngineError("Nabór bazowy nie został wybrany");
    return out;
}

// The learners of one recruitment by their own group.
std::map<std::int64_t, std::int64_t> OwnCounts(Context& ctx, const Compared& c, bool limit)
{
    std::string sql =
        "SELECT k.ID_KATEGORIA, count(*) FROM KLIENT k WHERE " + LearnerWhere() + " AND k.ID_OKRES = ?";
    if (limit && !c.end.empty())
        // The day the learner's group history starts (the admission day,
        // else the day it was entered), not the day the entry was written:
        // learners of an earlier recruitment entered later, or imported,
        // count by their own day. One without entries counts.
        sql += " AND COALESCE((SELECT min(h.DATA_OD) FROM SZK_KLIENT_KTG h "
               "WHERE h.ID_KLIENT = k.ID_KLIENT AND h.DATA_OD <> ''), '') <= ?";
    sql += " GROUP BY k.ID_KATEGORIA";
    Query q(ctx, sql);
    q.bind(1, c.id);
    if (limit && !c.end.empty())
        q.bind(2, c.end);
    std::map<std::int64_t, std::int64_t> out;
    while (q.step())
        out[q.integer(0)] += q.integer(1);
    return out;
}

Answer RaportIlosciWgNaborow(Context& ctx, const Request& req)
{
    const std::int64_t levels = req.attrInt("POZIOM");
    if (levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 100");
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group != 0 && CategoryPathText(ctx, group).empty())
        throw EngineError("Nie znaleziono grupy");
    const bool limit = req.attrInt("OGRANICZ_DATY") == 1;
    const std::vector<Compared> compared = ComparedOf(ctx, req);

    const GroupTreeCounts tree(ctx);
    std::vector<std::map<std::int64_t, std::int64_t>> totals;
    for (const Compared& c : compared)
        totals.push_back(tree.Totals(OwnCounts(ctx, c, limit), group));

    const std::string title = "Ilości uczniów wg naborów";
    std::string body =
        "<p>Grupa: " +
        HtmlEscape(group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group)) +
        "<br>Nabór bazowy: " + HtmlEscape(compared.front().description) +
        "<br>Daty ograniczone: " + (limit ? "tak" : "nie") + "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Kierunek / grupa</th>";
    for (const Compared& c : compared)
        body += "<th>" + HtmlEscape(c.description) + "<br>" + HtmlEscape(DayForOperator(ctx, c.start)) +
                " - " + HtmlEscape(DayForOperator(ctx, c.end)) + "</th>";
    body += "</tr>";
    body += tree.HtmlRows(group, levels, totals);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "ILOSCI_WG_NABOROW", &RaportIlosciWgNaborow, kRead | RightOf(kRightPupilCountsByRecruitments)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
