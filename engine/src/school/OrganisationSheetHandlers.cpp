// The organisation sheet of a node of the group tree: the node's subtree in
// tree order (PRZEDM_LISTA LISTA_GRUP) and the sheet built from the
// operator's definition (PRZEDM_LISTA ARKUSZ_ORGANIZACYJNY): one column per
// group marked as a column, summing the weekly hours of the subject lists of
// the counted groups below it, one row per subject.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <map>
#include <set>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
constexpr std::int64_t kGroupSubjects = 3; // a group's subject list of a period
constexpr std::int64_t kGroupFinal = 10;   // a group's final-classification list
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxGroups = 5000;

constexpr const char* kMsgNoNode = "Nie określono grupy arkusza organizacyjnego";
constexpr const char* kMsgTooMany = "Zbyt wiele grup w arkuszu organizacyjnym";
constexpr const char* kMsgOtherGroup = "Definicja arkusza organizacyjnego zawiera grupę spoza drzewa";

struct Group
{
    std::int64_t id = 0;
    std::string name;
    int level = 0; // 0: the node
    bool hasChildren = false;
};

// The node and its active groups below it, depth first, siblings by name.
std::vector<Group> Subtree(Context& ctx, std::int64_t node)
{
    Query self(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    self.bind(1, node);
    if (node <= 0 || !self.step())
        throw EngineError(kMsgNoNode);
    Query kids(ctx, "SELECT ID_KATEGORIA, NAZWA FROM KATEGORIA WHERE WYZEJ = ? AND STATUS = 1 AND "
                    "PRZESTRZEN = 'GRUPA' ORDER BY NAZWA COLLATE PL, ID_KATEGORIA");
    std::vector<Group> out;
    std::set<std::int64_t> seen;
    // An explicit stack keeps deep trees off the call stack.
    std::vector<Group> stack{{node, self.text("NAZWA"), 0, false}};
    while (!stack.empty())
    {
        Group g = std::move(stack.back());
        stack.pop_back();
        if (!seen.insert(g.id).second)
            continue;
        if (out.size() >= kMaxGroups)
            throw EngineError(kMsgTooMany);
        std::vector<Group> children;
        if (g.level < kMaxDepth)
        {
            kids.statement().reset();
            kids.bind(1, g.id);
            while (kids.step())
                children.push_back({kids.integer("ID_KATEGORIA"), kids.text("NAZWA"), g.level + 1, false});
        }
        g.hasChildren = !children.empty();
        out.push_back(std::move(g));
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(std::move(*it));
    }
    return out;
}

// The group's active list of a kind (of the period when not 0); 0 when none.
std::int64_t GroupList(Context& ctx, std::int64_t group, std::int64_t kind, std::int64_t period)
{
    Query q(ctx, "SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = ? AND TYP = ? AND STATUS = 1 "
                 "AND (? = 0 OR ID_OKRES = ?) ORDER BY ID_OKRES DESC, ID_PRZEDM_LISTA DESC");
    q.bind(1, group).bind(2, kind).bind(3, period).bind(4, period);
    return q.step() ? q.integer("ID_PRZEDM_LISTA") : 0;
}

// The school period of today for the whole school, as OKRES Z_DATY answers
// it without a group: autumn from 1 September, spring from 1 February.
std::int64_t SchoolPeriodToday()
{
    const std::string day = TodayText();
    const std::int64_t year = std::stoll(day.substr(0, 4));
    const std::string monthDay = day.substr(5, 5);
    if (monthDay >= "09-01")
        return year + kAutumnBase;
    if (monthDay >= "02-01")
        return year - 1 + kSpringBase;
    return year - 1 + kAutumnBase;
}

// One column of the sheet: its caption and the counted groups it sums.
struct SheetColumn
{
    std::string caption;
    std::vector<std::int64_t> groups;
};

struct Mark
{
    bool column = false;
    bool counted = true;
    std::string caption;
};

bool Flag(const Request& e, const char* name)
{
    return TextToInt(e.attr(name)) != 0;
}
} // namespace SZK_LOCAL

// PRZEDM_LISTA LISTA_GRUP ID_KATEGORIA ID_OKRES: the node's subtree with each
// group's level below the node, whether it has subgroups, and its subject
// list of the period (ID_DOD) and final-classification list (ID_DOD1).
Answer ListaGrup(Context& ctx, const Request& req)
{
    const std::int64_t period = req.attrInt("ID_OKRES");
    const std::vector<SZK_LOCAL::Group> groups = SZK_LOCAL::Subtree(ctx, req.attrInt("ID_KATEGORIA"));
    std::vector<Row> rows;
    rows.reserve(groups.size());
    for (const SZK_LOCAL::Group& g : groups)
    {
        ctx.checkStop();
        rows.push_back({std::to_string(g.id), g.name, std::to_string(g.level), g.hasChildren ? "1" : "0",
                        std::to_string(SZK_LOCAL::GroupList(ctx, g.id, SZK_LOCAL::kGroupSubjects, period)),
                        std::to_string(SZK_LOCAL::GroupList(ctx, g.id, SZK_LOCAL::kGroupFinal, 0))});
    }
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"NAZWA", kTypeText},
                          {"POZIOM", kTypeInteger},
                          {"MA_POTOMKA", kTypeInteger},
                          {"ID_DOD", kTypeInteger},
                          {"ID_DOD1", kTypeInteger}},
                         rows);
}

// PRZEDM_LISTA ARKUSZ_ORGANIZACYJNY ID_KATEGORIA with the definition's
// ARKUSZ_ORGANIZACYJNY child (GRUPA ID_KATEGORIA NAGLOWEK WLICZAC OPIS): the
// sheet for the school period of today. A group the definition leaves out
// is counted and no column; a group outside the node's subtree is refused.
Answer ArkuszOrganizacyjny(Context& ctx, const Request& req)
{
    const std::vector<SZK_LOCAL::Group> groups = SZK_LOCAL::Subtree(ctx, req.attrInt("ID_KATEGORIA"));
    std::map<std::int64_t, SZK_LOCAL::Mark> marks;
    for (const SZK_LOCAL::Group& g : groups)
        marks[g.id].caption = g.name;
    for (const Request& e : req.child("ARKUSZ_ORGANIZACYJNY").children("GRUPA"))
    {
        auto at = marks.find(TextToInt(e.attr("ID_KATEGORIA")));
        if (at == marks.end())
            throw EngineError(SZK_LOCAL::kMsgOtherGroup);
        at->second.column = SZK_LOCAL::Flag(e, "NAGLOWEK");
        at->second.counted = !e.has("WLICZAC") || SZK_LOCAL::Flag(e, "WLICZAC");
        at->second.caption = e.attr("OPIS");
    }
    // A column sums the counted groups without subgroups of its subtree.
    std::vector<SZK_LOCAL::SheetColumn> columns;
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        if (!marks[groups[i].id].column)
            continue;
        SZK_LOCAL::SheetColumn c{marks[groups[i].id].caption, {}};
        for (std::size_t j = i; j < groups.size() && (j == i || groups[j].level > groups[i].level); ++j)
            if (!groups[j].hasChildren && marks[groups[j].id].counted)
                c.groups.push_back(groups[j].id);
        columns.push_back(std::move(c));
    }
    const std::int64_t period = SZK_LOCAL::SchoolPeriodToday();
    const std::string node = groups.front().name;
    std::string body = "<p>" + HtmlEscape(node) + "<br>Rok szkolny " +
                       std::to_string(period % SZK_LOCAL::kAutumnBase) + "/" +
                       std::to_string(period % SZK_LOCAL::kAutumnBase + 1) + " semestr " +
                       (period < SZK_LOCAL::kSpringBase ? "jesienny" : "wiosenny") + "</p>";
    if (columns.empty())
        return Answer::Html(HtmlPage("Arkusz organizacyjny", body + "<p>Nie zaznaczono kolumn arkusza</p>"));

    // Hours per subject and column, the subjects in the order first met.
    Query hours(ctx,
                "SELECT p.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(s.NAZWA, '') AS NAZWA, p.LICZBA AS "
                "LICZBA FROM PRZEDM_LISTA_POZ p LEFT JOIN KATEGORIA s ON s.ID_KATEGORIA = p.ID_PRZEDMIOT "
                "WHERE p.ID_PRZEDM_LISTA = ? ORDER BY p.KOLEJNOSC, p.ID_PRZEDMIOT");
    std::vector<std::int64_t> subjects;
    std::map<std::int64_t, std::string> subjectNames;
    std::map<std::pair<std::int64_t, std::size_t>, std::int64_t> cell;
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::int64_t group : columns[c].groups)
        {
            const std::int64_t list = SZK_LOCAL::GroupList(ctx, group, SZK_LOCAL::kGroupSubjects, period);
            if (list == 0)
                continue;
            hours.statement().reset();
            hours.bind(1, list);
            while (hours.step())
            {
                const std::int64_t subject = hours.integer("ID_PRZEDMIOT");
                if (subjectNames.emplace(subject, hours.text("NAZWA")).second)
                    subjects.push_back(subject);
                cell[{subject, c}] += hours.integer("LICZBA");
            }
        }
    std::string table = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Przedmiot</th>";
    for (const SZK_LOCAL::SheetColumn& c : columns)
        table += "<th>" + HtmlEscape(c.caption) + "</th>";
    table += "<th>Razem</th></tr>\r\n";
    std::vector<std::int64_t> columnSums(columns.size(), 0);
    for (std::int64_t subject : subjects)
    {
        table += "<tr><td>" + HtmlEscape(subjectNames[subject]) + "</td>";
        std::int64_t rowSum = 0;
        for (std::size_t c = 0; c < columns.size(); ++c)
        {
            auto at = cell.find({subject, c});
            const std::int64_t v = at == cell.end() ? 0 : at->second;
            rowSum += v;
            columnSums[c] += v;
            table += "<td align=\"right\">" + (at == cell.end() ? std::string("&nbsp;") : std::to_string(v)) +
                     "</td>";
        }
        table += "<td align=\"right\">" + std::to_string(rowSum) + "</td></tr>\r\n";
    }
    table += "<tr><th>Razem</th>";
    std::int64_t total = 0;
    for (std::int64_t s : columnSums)
    {
        total += s;
        table += "<th align=\"right\">" + std::to_string(s) + "</th>";
    }
    table += "<th align=\"right\">" + std::to_string(total) + "</th></tr>\r\n</table>";
    return Answer::Html(HtmlPage("Arkusz organizacyjny", body + table));
}

const Handler kHandlers[] = {
    {"PRZEDM_LISTA", "LISTA_GRUP", &ListaGrup,
     kRead | RightOf(kRightOrganisationSheet, kRightTeacherWorkPlan)},
    {"PRZEDM_LISTA", "ARKUSZ_ORGANIZACYJNY", &ArkuszOrganizacyjny, kRead | RightOf(kRightOrganisationSheet)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
