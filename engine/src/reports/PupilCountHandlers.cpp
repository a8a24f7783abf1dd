// Pupil counts: by the directions and groups of the groups tree, and by the
// year of birth.
//
// RAPORT TYP="ILOSCI_UCZNIOW" POZIOM NABOR ID_KATEGORIA DATA_AKT with
// <STATUSY><STATUS ID/>...</STATUSY><TYPY><TYP ID/>...</TYPY>: the learners
// of the group's tree (0: the whole tree) counted under each element down to
// POZIOM levels below it (0: the total only). A learner counts at the date
// of currency when admitted on or before it (or with no admission date),
// under the group and status of its group history on that day.
// RAPORT TYP="ILOSCI_UCZNIOW_ROK_UR" NABOR ID_KATEGORIA with the same lists:
// the learners by their year of birth.
// NABOR 0 takes every recruitment; an empty TYPY every report kind; STATUSY
// must name at least one status. The pages name their parameters.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"
#include "reports/ReportConditions.h"

#include <algorithm>
#include <map>

namespace szk::engine
{

namespace
{

// The group reports' learners (kGroupReportKinds) in the order the
// report's parameters name them.
constexpr std::int64_t kCountKinds[] = {
    Code(ClientKind::Listener),           Code(ClientKind::Pupil),           Code(ClientKind::CourseMember),
    Code(ClientKind::VocationalListener), Code(ClientKind::OneYearListener), Code(ClientKind::TradePupil)};
constexpr std::int64_t kCountStatuses[] = {1, 4, 5, 6, 7, 8, 10, 11, 13};
constexpr std::int64_t kMaxLevels = 100;

struct CountFilter
{
    std::int64_t group = 0;
    std::int64_t recruitment = 0;
    std::vector<std::int64_t> kinds, statuses;
};

std::vector<std::int64_t> IdList(const Request& req, std::string_view list, std::string_view item,
                                 std::span<const std::int64_t> allowed, const char* what)
{
    std::vector<std::int64_t> out;
    const Request node = req.child(list);
    if (!node.valid())
        return out;
    for (const Request& e : node.children())
    {
        std::int64_t v = 0;
        if (e.name() != item || !ParseStrictInteger(e.attr("ID"), v) ||
            std::find(allowed.begin(), allowed.end(), v) == allowed.end())
            throw EngineError(std::string("Niepoprawny ") + what + " w parametrach raportu");
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
    }
    return out;
}

CountFilter FilterOf(Context& ctx, const Request& req)
{
    CountFilter f;
    f.group = req.attrInt("ID_KATEGORIA");
    f.recruitment = req.attrInt("NABOR");
    f.kinds = IdList(req, "TYPY", "TYP", kCountKinds, "typ osoby");
    f.statuses = IdList(req, "STATUSY", "STATUS", kCountStatuses, "status");
    if (f.statuses.empty())
        throw EngineError("Nie zaznaczono żadnego statusu");
    if (f.kinds.empty())
        f.kinds.assign(std::begin(kCountKinds), std::end(kCountKinds));
    if (f.group != 0 && CategoryPathText(ctx, f.group).empty())
        throw EngineError("Nie znaleziono grupy");
    return f;
}

std::string Placeholders(std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += i ? ", ?" : "?";
    return out;
}

// The learners' WHERE (alias k) with its values: kinds, statuses, the
// recruitment and, when given, the day of currency.
std::string LearnerWhere(const CountFilter& f, const std::string& day, std::vector<Value>& binds)
{
    std::string sql = "k.TYP IN (" + Placeholders(f.kinds.size()) + ") AND k.STATUS IN (" +
                      Placeholders(f.statuses.size()) + ")";
    for (std::int64_t v : f.kinds)
        binds.emplace_back(v);
    for (std::int64_t v : f.statuses)
        binds.emplace_back(v);
    if (f.recruitment != 0)
    {
        sql += " AND k.ID_OKRES = ?";
        binds.emplace_back(f.recruitment);
    }
    if (!day.empty())
    {
        sql += " AND (k.DATA1 = '' OR " + IsoDaySql("k.DATA1") + " <= ?)";
        binds.emplace_back(day);
    }
    return sql;
}

// The learners as "k" with the group and status of the day bound first: its
// group history's entry in force then (a learner without any history as it
// stands; one whose history begins later is left out).
const char* const kLearnersOnDay =
    "(SELECT kk.ID_KLIENT, kk.TYP, kk.ID_OKRES, kk.DATA1, coalesce(h.ID_KATEGORIA, kk.ID_KATEGORIA) AS "
    "ID_KATEGORIA, coalesce(h.STATUS, kk.STATUS) AS STATUS FROM KLIENT kk LEFT JOIN SZK_KLIENT_KTG h ON "
    "h.ID_OKRES = (SELECT h2.ID_OKRES FROM SZK_KLIENT_KTG h2 WHERE h2.ID_KLIENT = kk.ID_KLIENT AND "
    "h2.DATA_OD "
    "<= ? ORDER BY h2.DATA_OD DESC, h2.ID_OKRES DESC LIMIT 1) WHERE h.ID_OKRES IS NOT NULL OR NOT EXISTS "
    "(SELECT 1 FROM SZK_KLIENT_KTG h3 WHERE h3.ID_KLIENT = kk.ID_KLIENT)) k";

std::string ParametersHtml(Context& ctx, const CountFilter& f, const std::string& day)
{
    std::string kinds, statuses;
    for (std::int64_t k : f.kinds)
        kinds += (kinds.empty() ? "" : ", ") + ClientKindName(k);
    for (std::int64_t s : f.statuses)
        statuses += (statuses.empty() ? "" : ", ") + LearnerStatusName(s);
    std::string recruitment = "wszystkie";
    if (f.recruitment != 0)
    {
        Query q(ctx, "SELECT OPIS FROM OKRES WHERE ID_OKRES = ?");
        q.bind(1, f.recruitment);
        recruitment = q.step() ? q.text(0) : std::to_string(f.recruitment);
    }
    std::string out =
        "<p>Grupa: " +
        HtmlEscape(f.group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, f.group)) +
        "<br>Nabór: " + HtmlEscape(recruitment) + "<br>Statusy: " + HtmlEscape(statuses) +
        "<br>Typy: " + HtmlEscape(kinds);
    if (!day.empty())
        out += "<br>Data aktualności: " + HtmlEscape(DayForOperator(ctx, day));
    return out + "</p>";
}

struct Element
{
    std::int64_t parent = 0;
    std::string name;
    std::int64_t own = 0;   // learners of the element itself
    std::int64_t total = 0; // with its whole subtree
    std::vector<std::int64_t> children;
};

// Adds the subtree's learners to each element's total; a loop of parents
// counts once.
std::int64_t Total(std::map<std::int64_t, Element>& tree, std::int64_t id, std::vector<std::int64_t>& path)
{
    if (std::find(path.begin(), path.end(), id) != path.end())
        return 0;
    path.push_back(id);
    Element& e = tree[id];
    std::int64_t sum = e.own;
    for (std::int64_t child : std::vector<std::int64_t>(e.children))
        sum += Total(tree, child, path);
    path.pop_back();
    tree[id].total = sum;
    return sum;
}

void Rows(std::map<std::int64_t, Element>& tree, std::int64_t id, std::int64_t level, std::int64_t levels,
          std::string& body, std::vector<std::int64_t>& path)
{
    if (level > levels || std::find(path.begin(), path.end(), id) != path.end())
        return;
    path.push_back(id);
    const Element& e = tree[id];
    body += "<tr><td style=\"padding-left:" + std::to_string(level * 16) + "px\">" + HtmlEscape(e.name) +
            "</td><td align=\"right\">" + std::to_string(e.total) + "</td></tr>";
    for (std::int64_t child : e.children)
        Rows(tree, child, level + 1, levels, body, path);
    path.pop_back();
}

Answer RaportIlosciUczniow(Context& ctx, const Request& req)
{
    const CountFilter f = FilterOf(ctx, req);
    const std::int64_t levels = req.attrInt("POZIOM");
    if (levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 100");
    std::string day;
    if (const std::string text = req.attr("DATA_AKT"); !text.empty())
    {
        const std::optional<std::string> iso = DayToIso(text);
        if (!iso)
            throw EngineError("Niepoprawna data aktualności");
        day = *iso;
    }

    std::map<std::int64_t, Element> tree;
    {
        Query q(ctx,
                "SELECT ID_KATEGORIA, WYZEJ, NAZWA FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA' AND STATUS <> 2 "
                "ORDER BY NAZWA COLLATE PL, ID_KATEGORIA");
        while (q.step())
        {
            Element& e = tree[q.integer(0)];
            e.parent = q.integer(1);
            e.name = q.text(2);
        }
    }
    for (auto& [id, e] : tree)
        if (id != e.parent)
            tree[e.parent].children.push_back(id);
    // Children in the order of their names.
    for (auto& [id, e] : tree)
        std::sort(e.children.begin(), e.children.end(),
                  [&tree](std::int64_t a, std::int64_t b)
                  { return PolishCompare(tree[a].name, tree[b].name) < 0; });

    std::vector<Value> binds;
    std::string learners = "KLIENT k";
    if (!day.empty())
    {
        learners = kLearnersOnDay;
        binds.emplace_back(day);
    }
    Query q(ctx, "SELECT k.ID_KATEGORIA, count(*) FROM " + learners + " WHERE " +
                     LearnerWhere(f, day, binds) + " GROUP BY k.ID_KATEGORIA");
    q.bindAll(binds);
    while (q.step())
        tree[q.integer(0)].own += q.integer(1);

    std::vector<std::int64_t> path;
    const std::int64_t root = f.group;
    Total(tree, root, path);
    std::string body = ParametersHtml(ctx, f, day);
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Kierunek / "
            "grupa</th><th>Ilość</th></tr>";
    if (levels > 0)
    {
        for (std::int64_t child : tree[root].children)
            Rows(tree, child, 1, levels, body, path);
        if (root != 0)
        {
            // The learners of the chosen element itself.
            if (tree[root].own != 0)
                body += "<tr><td>" + HtmlEscape(tree[root].name) + " (bez podgrup)</td><td align=\"right\">" +
                        std::to_string(tree[root].own) + "</td></tr>";
        }
    }
    body += "<tr><td><b>Razem</b></td><td align=\"right\"><b>" + std::to_string(tree[root].total) +
            "</b></td></tr></table>";
    return Answer::Html(HtmlPage("Ilości uczniów", body));
}

Answer RaportIlosciRokUr(Context& ctx, const Request& req)
{
    const CountFilter f = FilterOf(ctx, req);
    std::vector<Value> binds{Value(f.group), Value(f.group)};
    const std::string year = "substr(" + IsoDaySql("o.DATA_URODZENIA") + ", 1, 4)";
    Query q(ctx, "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(? AS BIGINT), 0 UNION ALL "
                 "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
                 "WHERE sub.LVL < 1000) SELECT " +
                     year +
                     " AS ROK, count(*) FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
                     "WHERE (? = 0 OR k.ID_KATEGORIA IN (SELECT ID FROM sub)) AND " +
                     LearnerWhere(f, {}, binds) + " GROUP BY " + year + " ORDER BY " + year);
    q.bindAll(binds);
    std::vector<Row> rows;
    std::int64_t total = 0;
    while (q.step())
    {
        const std::string y = q.isNull(0) ? std::string() : q.text(0);
        rows.push_back({y.empty() || y == "0000" ? std::string("brak daty urodzenia") : y,
                        std::to_string(q.integer(1))});
        total += q.integer(1);
    }
    rows.push_back({"Razem", std::to_string(total)});
    const std::string title = "Ilości uczniów wg roku urodzenia";
    return Answer::Html(
        HtmlPage(title, ParametersHtml(ctx, f, {}) + HtmlTable({{"Rok urodzenia"}, {"Ilość"}}, rows)));
}

const Handler kHandlers[] = {
    {"RAPORT", "ILOSCI_UCZNIOW", &RaportIlosciUczniow, kRead | RightOf(kRightPupilCountsByGroups)},
    {"RAPORT", "ILOSCI_UCZNIOW_ROK_UR", &RaportIlosciRokUr, kRead | RightOf(kRightPupilCountsByBirthYear)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
