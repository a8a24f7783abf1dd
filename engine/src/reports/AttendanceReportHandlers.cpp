// FREKWENCJA TYP_AKCJI="RAPORT_GRUPY" ID_KATEGORIA ID_OKRES POZIOM_ROZW
// [ZAKRES_DAT_OD ZAKRES_DAT_DO]: the attendance of a group's tree in a school
// period from its daily attendance lists, the elements listed POZIOM_ROZW
// levels below the group (0: the group's total only), optionally within a
// range of days. The period is a school-period code (100000 or 200000 plus
// a four-digit year); percentages in whole hundredths, rounded half up.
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

// Loads the group's subtree into a map of elements, adds to each the persons and presences of its
// own daily lists, then Sum rolls these up from the leaves and Rows flattens the tree into table
// lines down to the asked level. The order matters: names must be loaded before the children are
// sorted, and Sum must run before Rows or the total line, since both print only the rolled-up
// fields. All the working state lives in the local map of RaportGrupy, which the helpers share by
// reference.
constexpr std::int64_t kDailyList = 9;
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
constexpr std::int64_t kMaxLevels = 10;

// Works in integers: adding half the divisor before dividing rounds half up. For 2 of 3, (40000 +
// 3) / 6 = 6667, shown as "66,67"; for 1 of 99 the result is 101, and the padding makes it "1,01"
// rather than "1,1". No persons gives "0,00" instead of a division by zero.
std::string Percent(std::int64_t present, std::int64_t persons)
{
    if (persons <= 0)
        return "0,00";
    const std::int64_t h = (2 * present * 10000 + persons) / (2 * persons);
    const std::string part = std::to_string(h % 100);
    return std::to_string(h / 100) + "," + (part.size() < 2 ? "0" : "") + part;
}

// A node of the group tree; the children hold ids, so each is looked up in the same map.
struct Element
{
    std::string name;
    std::vector<std::int64_t> children;
    std::int64_t persons = 0, present = 0;           // of its own lists
    std::int64_t totalPersons = 0, totalPresent = 0; // with its subtree
};

// Depth first: a child's totals are complete before they are added to its parent. The path holds
// the ids from the start down to the current element and stops the recursion if one of them turns
// up again.
void Sum(std::map<std::int64_t, Element>& tree, std::int64_t id, std::vector<std::int64_t>& path)
{
    if (std::find(path.begin(), path.end(), id) != path.end())
        return;
    path.push_back(id);
    Element& e = tree[id];
    // Totals start from the element's own lists, as learners may be listed at an inner element as
    // well as at a leaf.
    e.totalPersons = e.persons;
    e.totalPresent = e.present;
    for (std::int64_t child : std::vector<std::int64_t>(e.children))
    {
        Sum(tree, child, path);
        tree[id].totalPersons += tree[child].totalPersons;
        tree[id].totalPresent += tree[child].totalPresent;
    }
    path.pop_back();
}

// Writes an element before its children, so rows come out in tree order. Level must start at 1,
// because the indent is 2 * (level - 1) cast to an unsigned size: level 3 is indented by 4 spaces.
void Rows(std::map<std::int64_t, Element>& tree, std::int64_t id, std::int64_t level, std::int64_t levels,
          std::vector<Row>& rows, std::vector<std::int64_t>& path)
{
    if (level > levels || std::find(path.begin(), path.end(), id) != path.end())
        return;
    path.push_back(id);
    const Element& e = tree[id];
    rows.push_back({std::string(static_cast<std::size_t>(2 * (level - 1)), ' ') + e.name,
                    std::to_string(e.totalPersons), std::to_string(e.totalPresent),
                    Percent(e.totalPresent, e.totalPersons)});
    for (std::int64_t child : e.children)
        Rows(tree, child, level + 1, levels, rows, path);
    path.pop_back();
}

Answer RaportGrupy(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group <= 0 || CategoryPathText(ctx, group).empty())
        throw EngineError("Grupa nie została podana");
    // Text that isn't an integer becomes -1, which fails the range test below and so gets the same
    // refusal as a wrong code.
    std::int64_t period = 0;
    if (!ParseStrictInteger(req.attr("ID_OKRES"), period))
        period = -1;
    // 102024 is the autumn of 2024 and 202024 the spring term of the same school year, shown as
    // 2024/2025; the base values themselves belong to neither term.
    const bool autumn = period > kAutumnBase && period < kSpringBase;
    const std::int64_t year = period - (autumn ? kAutumnBase : kSpringBase);
    if (!(autumn || (period > kSpringBase && period < kSpringBase + 10000)) || year < 1000 || year > 9999)
        throw EngineError("Rok szkolny musi być liczbą czterocyfrową");
    const std::int64_t levels = req.attrInt("POZIOM_ROZW");
    if (levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 10");
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError("Niepoprawna data w zakresie dat");
    // The range is either absent or complete. With both ends empty this test and the next one
    // pass, and the query then sets no limit on the day.
    if (from.empty() != to.empty())
        throw EngineError(from.empty() ? "Podaj datę początkową zakresu" : "Podaj datę końcową zakresu");
    if (from > to)
        throw EngineError("Data końcowa nie może być wcześniejsza niż data początkowa");

    std::map<std::int64_t, Element> tree;
    {
        // UNION ALL doesn't drop repeated ids, so the level limit is what ends the recursion
        // should the parent links form a loop; the outer IN then returns each element once.
        Query q(ctx, "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(? AS BIGINT), 0 UNION ALL "
                     "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
                     "WHERE sub.LVL < 1000) SELECT k.ID_KATEGORIA, k.WYZEJ, k.NAZWA FROM KATEGORIA k "
                     "WHERE k.ID_KATEGORIA IN (SELECT ID FROM sub)");
        q.bind(1, group);
        std::vector<std::pair<std::int64_t, std::int64_t>> links;
        while (q.step())
        {
            tree[q.integer(0)].name = q.text(2);
            // The chosen group is the root here, so the link to its own parent is left out; that
            // parent normally lies outside the loaded tree.
            if (q.integer(0) != group)
                links.emplace_back(q.integer(1), q.integer(0));
        }
        // Each parent linked here was itself selected by the recursion, so the lookup finds an
        // existing element and adds no nameless one.
        for (const auto& [parent, child] : links)
            tree[parent].children.push_back(child);
        // Sorting waits until all names are read, since the comparison looks them up in the map.
        for (auto& [id, e] : tree)
            std::sort(e.children.begin(), e.children.end(),
                      [&tree](std::int64_t a, std::int64_t b)
                      { return PolishCompare(tree[a].name, tree[b].name) < 0; });
    }
    const std::string day = IsoDaySql("l.DATA");
    // Each row is a group with the number of entries on its daily lists and, of these, the ones
    // with status 1. A person on several lists counts once for each. The range ends are bound
    // twice, once for the empty test and once for the comparison.
    Query q(ctx, "SELECT l.ID_KATEGORIA, count(p.ID_KLIENT), "
                 "coalesce(sum(CASE WHEN p.STATUS = 1 THEN 1 ELSE 0 END), 0) "
                 "FROM SZK_KL_LISTA l JOIN SZK_KL_LISTA_OSOBA p ON p.ID_KL_LISTA = l.ID_KL_LISTA "
                 "WHERE l.ID_OKRES = ? AND l.TYP = ? AND (? = '' OR " +
                     day + " >= ?) AND (? = '' OR " + day + " <= ?) GROUP BY l.ID_KATEGORIA");
    q.bind(1, period).bind(2, kDailyList).bind(3, from).bind(4, from).bind(5, to).bind(6, to);
    while (q.step())
    {
        // The query covers the lists of all groups, so those outside the subtree are skipped; find
        // is used because indexing would insert them into the tree.
        auto it = tree.find(q.integer(0));
        if (it == tree.end())
            continue;
        it->second.persons += q.integer(1);
        it->second.present += q.integer(2);
    }
    std::vector<std::int64_t> path;
    Sum(tree, group, path);
    std::vector<Row> rows;
    // Starts at the children, as the group itself is the closing total line. With 0 levels Rows
    // returns at once and only that line remains.
    for (std::int64_t child : tree[group].children)
        Rows(tree, child, 1, levels, rows, path);
    // Includes lists held by the group itself, so the total can exceed the sum of the first-level
    // rows.
    const Element& all = tree[group];
    rows.push_back({"Razem", std::to_string(all.totalPersons), std::to_string(all.totalPresent),
                    Percent(all.totalPresent, all.totalPersons)});

    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::string title = "Raport frekwencji";
    std::string params = "<p>Grupa: " + HtmlEscape(CategoryPathText(ctx, group)) + "<br>Rok szkolny " +
                         std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
                         (autumn ? "jesienny" : "wiosenny");
    if (!from.empty())
        params +=
            "<br>Od " + HtmlEscape(DayText(from, dayFirst)) + " do " + HtmlEscape(DayText(to, dayFirst));
    params += "<br>Poziom rozwinięcia: " + std::to_string(levels) + "</p>";
    return Answer::Html(HtmlPage(
        title,
        params +
            HtmlTable({{"Kierunek / grupa"}, {"Obecności do odnotowania"}, {"Obecności"}, {"Frekwencja %"}},
                      rows)));
}

const Handler kHandlers[] = {
    {"FREKWENCJA", "RAPORT_GRUPY", &RaportGrupy, kRead | RightOf(kRightGroupAttendanceReport)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
