/*
 * Guards the reading and writing of pupil-number statements, lists them for a span of days and
 * counts learners over the group tree. A submitted body and the stored one both go through
 * ParseBody, and CheckStatementWrite compares them line by line to find which line rights the
 * operator needs. The list checks its own right and answers with a table or an HTML page. The
 * counts handler builds the tree, places each group's own learners in it, then runs Sum before
 * AtLevel, because the rows shown must already hold subtree totals. Refusals are thrown as
 * EngineError.
 */
#include "reports/PupilStatements.h"

#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <pugixml.hpp>
#include <set>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// The 10000th line is still accepted and the next refused, which also bounds the pairwise search
// for repeated groups in ParseBody.
constexpr std::size_t kMaxLines = 10000;
constexpr std::int64_t kMaxLevels = 100;
constexpr std::int64_t kTextActive = 1;
// Each attribute named here is copied into Line::values, so a difference in any of them makes a
// stored line count as changed in CheckStatementWrite.
constexpr const char* kLineAttributes[] = {"SCIEZKA", "IL_AKTYWNYCH", "IL_KANDYDATOW", "IL_DEKLAROWANA"};

// One right of the list is enough. Administrators pass, and so does everyone while rights control
// is off, before any right is looked up.
void RequireAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return;
    throw EngineError(kMsgNoRight);
}

// The same test as RequireAnyRight for a single right, but returned instead of thrown, so the
// caller can combine it with what changed and choose the message.
bool HoldsRight(Context& ctx, std::int64_t right)
{
    return IsAdministrator(ctx.session()) || !RightsControlOn(ctx) ||
           OperatorHasRight(ctx, ctx.session().operatorId, right);
}

// Nine digits at most keep the number within 32 bits (999999999). Empty text, signs, spaces and
// decimal points fail.
bool Digits(std::string_view text)
{
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Line
{
    std::int64_t group = 0;
    // Keyed by attribute name and kept as the text received, so "7" and "07" are different values
    // when lines are compared.
    std::map<std::string, std::string> values;
};

// The lines of a body in order; a body that is no MELDUNEK document, a line
// without its group or with a count that is no whole number is refused.
std::vector<Line> ParseBody(const std::string& body)
{
    std::vector<Line> lines;
    // An empty body is no error here: for a new statement it stands for "nothing stored".
    // CheckStatementWrite refuses an empty result for the submitted body itself.
    if (body.empty())
        return lines;
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8) ||
        std::string_view(doc.document_element().name()) != "MELDUNEK")
        throw EngineError("Treść meldunku nie jest poprawnym dokumentem");
    for (pugi::xml_node n : doc.document_element().children())
    {
        if (n.type() != pugi::node_element)
            continue;
        if (std::string_view(n.name()) != "GRUPA" || lines.size() >= kMaxLines)
            throw EngineError("Treść meldunku nie jest poprawnym dokumentem");
        Line line;
        if (!ParseStrictInteger(n.attribute("ID_GRUPA").value(), line.group) || line.group <= 0)
            throw EngineError("Linia meldunku nie określa grupy");
        // A missing attribute reads as an empty text, so all four keys exist in every parsed line
        // and values.at("SCIEZKA") in CheckStatementWrite cannot throw.
        for (const char* name : kLineAttributes)
            line.values[name] = n.attribute(name).value();
        // Both counts are required: a missing one is empty and fails Digits. The declared count
        // below may be left empty.
        for (const char* name : {"IL_AKTYWNYCH", "IL_KANDYDATOW"})
            if (!Digits(line.values[name]))
                throw EngineError("Niepoprawna ilość w linii meldunku: " + line.values["SCIEZKA"]);
        const std::string& declared = line.values["IL_DEKLAROWANA"];
        if (!declared.empty() && !Digits(declared))
            throw EngineError("Ilość deklarowana musi być liczbą całkowitą: " + line.values["SCIEZKA"]);
        // One line per group is what lets FindLine match old and new lines by group alone.
        for (const Line& other : lines)
            if (other.group == line.group)
                throw EngineError("Grupa występuje w meldunku dwukrotnie: " + line.values["SCIEZKA"]);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The pointer leads into the given vector and holds only while that vector is neither changed nor
// destroyed; nullptr means the group has no line.
const Line* FindLine(const std::vector<Line>& lines, std::int64_t group)
{
    for (const Line& line : lines)
        if (line.group == group)
            return &line;
    return nullptr;
}

struct Element
{
    std::string name;
    // Holds the group's own learners at first; Sum turns both counts into totals of the subtree.
    std::int64_t active = 0;
    std::int64_t candidates = 0;
    std::vector<std::int64_t> children;
};

// Adds each element's subtree into its counts; a loop of parents counts once.
void Sum(std::map<std::int64_t, Element>& tree, std::int64_t id, std::vector<std::int64_t>& path)
{
    // The path holds the ancestors of the current element. Meeting one again ends the recursion,
    // which a loop of parents would otherwise keep going forever.
    if (std::find(path.begin(), path.end(), id) != path.end())
        return;
    path.push_back(id);
    for (std::int64_t child : std::vector<std::int64_t>(tree[id].children))
    {
        // Children are completed before they are added. With own counts of 3 for a group and 10
        // and 4 for its two leaf children, the group ends at 17. The sums are written in place, so
        // a second run would add the children again.
        Sum(tree, child, path);
        tree[id].active += tree[child].active;
        tree[id].candidates += tree[child].candidates;
    }
    path.pop_back();
}

// The elements exactly `levels` below id, in the order of the tree.
void AtLevel(std::map<std::int64_t, Element>& tree, std::int64_t id, std::int64_t levels,
             std::vector<std::int64_t>& out, std::vector<std::int64_t>& path)
{
    if (std::find(path.begin(), path.end(), id) != path.end())
        return;
    // With levels 1 the direct children are collected, with 2 their children. A branch that ends
    // sooner adds nothing, so the result can be empty.
    if (levels == 0)
    {
        out.push_back(id);
        return;
    }
    path.push_back(id);
    for (std::int64_t child : tree[id].children)
        AtLevel(tree, child, levels - 1, out, path);
    path.pop_back();
}

// GRUPA TYP_AKCJI="ILOSCI_UCZNIOW" ID_GRUPA POZIOM ID_OKRES: the groups
// POZIOM levels below the group (0: the group itself), each with the active
// learners and candidates of its whole subtree, today's state (ID_OKRES 0;
// no saved distribution of another day is kept).
Answer GrupaIlosciUczniow(Context& ctx, const Request& req)
{
    std::int64_t group = 0, levels = 0, period = 0;
    if (!ParseStrictInteger(req.attr("ID_GRUPA"), group) || group <= 0 ||
        CategoryPathText(ctx, group).empty())
        throw EngineError("Grupa nie jest określona");
    if (!ParseStrictInteger(req.attr("POZIOM", "0"), levels) || levels < 0 || levels > kMaxLevels)
        throw EngineError("Poziom rozwinięcia musi być liczbą od 0 do 100");
    // Only the current state can be counted, so any period other than 0 is refused rather than
    // answered with today's numbers.
    if (!ParseStrictInteger(req.attr("ID_OKRES", "0"), period) || period != 0)
        throw EngineError("Rozkład uczniów w grupach na ten dzień nie jest zapisany");
    {
        // The path check above does not look at PRZESTRZEN; this query refuses a category that is
        // not a group.
        Query g(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        g.bind(1, group);
        if (!g.step())
            throw EngineError("Grupa nie jest określona");
    }

    std::map<std::int64_t, Element> tree;
    std::map<std::int64_t, std::int64_t> parents;
    {
        Query q(
            ctx,
            "SELECT ID_KATEGORIA, WYZEJ, NAZWA FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA' AND STATUS <> 2");
        while (q.step())
        {
            tree[q.integer(0)].name = q.text(2);
            parents[q.integer(0)] = q.integer(1);
        }
    }
    // Links are made after all rows are read, as a parent may come later than its child. A parent
    // the query did not return gets an entry without a name, and a group that is its own parent is
    // not linked to itself.
    for (const auto& [id, parent] : parents)
        if (id != parent)
            tree[parent].children.push_back(id);
    // AtLevel keeps the order of the children, so sorting them here by Polish collation sets the
    // order of the rows in the answer.
    for (auto& [id, e] : tree)
        std::sort(e.children.begin(), e.children.end(),
                  [&tree](std::int64_t a, std::int64_t b)
                  { return PolishCompare(tree[a].name, tree[b].name) < 0; });
    {
        Query q(ctx, "SELECT ID_KATEGORIA, STATUS, count(*) FROM KLIENT WHERE TYP IN (" +
                         KindSqlList(kLearnerKinds) + ") AND STATUS IN (?, ?) GROUP BY ID_KATEGORIA, STATUS");
        q.bind(1, Code(LearnerStatus::Active)).bind(2, Code(LearnerStatus::Candidate));
        while (q.step())
        {
            // Learners of a group outside the tree are skipped. find is used because operator[]
            // would create an entry for that group.
            auto at = tree.find(q.integer(0));
            if (at == tree.end())
                continue;
            (q.integer(1) == Code(LearnerStatus::Active) ? at->second.active : at->second.candidates) +=
                q.integer(2);
        }
    }
    // Sum removes everything it pushed, so the path is empty again when AtLevel takes it over.
    std::vector<std::int64_t> path;
    Sum(tree, group, path);
    std::vector<std::int64_t> shown;
    AtLevel(tree, group, levels, shown, path);

    std::vector<Row> rows;
    for (std::int64_t id : shown)
    {
        const Element& e = tree[id];
        rows.push_back({std::to_string(id), CategoryPathText(ctx, id), std::to_string(e.active),
                        std::to_string(e.candidates), std::to_string(e.active + e.candidates)});
    }
    return Answer::Table({{"ID_KATEGORIA", kTypeInteger},
                          {"SCIEZKA", kTypeText},
                          {"IL_AKTYWNYCH", kTypeInteger},
                          {"IL_KANDYDATOW", kTypeInteger},
                          {"RAZEM", kTypeInteger}},
                         rows);
}

// The handler checks no right itself; the entry carries the right to add statement lines.
const Handler kHandlers[] = {
    {"GRUPA", "ILOSCI_UCZNIOW", &GrupaIlosciUczniow, kRead | RightOf(kRightPupilStatementAddLines)},
};

const Registrar kRegistrar(kHandlers);
} // namespace SZK_LOCAL
} // namespace

void RequireStatementWriteRight(Context& ctx, StatementWrite write)
{
    // Each write asks for its own right, so the right to edit does not allow a delete. Rights over
    // single lines are checked apart, in CheckStatementWrite.
    switch (write)
    {
    case StatementWrite::New:
        SZK_LOCAL::RequireAnyRight(ctx, {kRightPupilStatementNew});
        break;
    case StatementWrite::Edit:
        SZK_LOCAL::RequireAnyRight(ctx, {kRightPupilStatementEdit});
        break;
    case StatementWrite::Delete:
        SZK_LOCAL::RequireAnyRight(ctx, {kRightPupilStatementDelete});
        break;
    }
}

void RequireStatementReadRight(Context& ctx)
{
    // Either right opens the reading; the operator need not hold both.
    SZK_LOCAL::RequireAnyRight(ctx, {kRightPupilStatements, kRightPupilStatementsReview});
}

std::string CheckStatementWrite(Context& ctx, const Request& item, const std::string& storedBody)
{
    const std::string dayText = item.attr("DATA");
    if (dayText.empty())
        throw EngineError("Data nie jest określona");
    const std::optional<std::string> day = DayToIso(dayText);
    if (!day)
        throw EngineError("Niepoprawna data meldunku: " + dayText);
    const std::vector<SZK_LOCAL::Line> lines = SZK_LOCAL::ParseBody(item.childValue("TEKST"));
    if (lines.empty())
        throw EngineError("Nie wpisano żadnych danych grup");
    const std::vector<SZK_LOCAL::Line> stored = SZK_LOCAL::ParseBody(storedBody);

    // Example: stored groups 5 and 7, submitted 5 with a new count and 9. Group 9 sets added, 7
    // sets removed and 5 sets storedChanged, so all three line rights are needed.
    bool added = false, removed = false, storedChanged = false;
    for (const SZK_LOCAL::Line& line : lines)
    {
        const SZK_LOCAL::Line* old = SZK_LOCAL::FindLine(stored, line.group);
        if (!old)
        {
            added = true;
            // Only added lines have their group looked up, so a statement can still be saved when
            // the group of a line stored earlier no longer exists.
            Query g(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
            g.bind(1, line.group);
            if (!g.step())
                throw EngineError("Nie znaleziono grupy linii meldunku: " + line.values.at("SCIEZKA"));
        }
        else if (old->values != line.values)
            storedChanged = true;
    }
    for (const SZK_LOCAL::Line& old : stored)
        removed = removed || !SZK_LOCAL::FindLine(lines, old.group);
    if ((added && !SZK_LOCAL::HoldsRight(ctx, kRightPupilStatementAddLines)) ||
        (removed && !SZK_LOCAL::HoldsRight(ctx, kRightPupilStatementRemoveLines)))
        throw EngineError(kMsgNoRight);
    // Removing a stored line needs this right on top of the one for removing lines; adding lines
    // alone does not.
    if ((removed || storedChanged) && !SZK_LOCAL::HoldsRight(ctx, kRightPupilStatementStoredLines))
        throw EngineError("Brak praw do edycji wcześniej zapisanych informacji");
    return *day;
}

Answer StatementList(Context& ctx, const Request& req)
{
    RequireStatementReadRight(ctx);
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError("Niepoprawny zakres dat");
    // The days are compared as text, which gives their order only while they are written year
    // first. Equal ends are allowed and mean one day.
    if (!from.empty() && !to.empty() && from > to)
        throw EngineError("Data początkowa jest późniejsza niż końcowa");
    if (req.attrInt("STATUS", SZK_LOCAL::kTextActive) != SZK_LOCAL::kTextActive)
        throw EngineError("Niepoprawny status meldunku");
    // Each end of the span is bound twice, once to test for an empty text, which leaves that end
    // open, and once to compare; both ends are included. The left join keeps statements without a
    // matching operator, with an empty name.
    Query q(ctx,
            "SELECT t.ID_TEKST, t.ID_ELEMENT, t.DATA, coalesce(o.USER_NAME, ''), t.NAZWA FROM SZK_TEKST t "
            "LEFT JOIN OPERATOR o ON o.ID_OPERATOR = t.ID_OPERATOR "
            "WHERE t.TYP = ? AND t.STATUS = ? AND (? = '' OR t.DATA >= ?) AND (? = '' OR t.DATA <= ?) "
            "ORDER BY t.DATA, t.ID_TEKST");
    q.bind(1, kTextPupilStatement)
        .bind(2, SZK_LOCAL::kTextActive)
        .bind(3, from)
        .bind(4, from)
        .bind(5, to)
        .bind(6, to);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // Paths are kept by group, so a group with many statements has its path built once.
    std::map<std::int64_t, std::string> paths;
    std::vector<Row> rows;
    while (q.step())
    {
        const std::int64_t group = q.integer(1);
        if (!paths.count(group))
            paths[group] = CategoryPathText(ctx, group);
        // Both outputs read this order of columns; the page below picks them by index, so moving
        // one here means changing r[1] to r[4] there.
        rows.push_back(
            {std::to_string(q.integer(0)), paths[group], DayText(q.text(2), dayFirst), q.text(3), q.text(4)});
    }
    if (req.attr("FORMAT") == "XML")
        return Answer::Table({{"ID_TEKST", kTypeInteger},
                              {"SCIEZKA", kTypeText},
                              {"DATA", kTypeText},
                              {"USER_NAME", kTypeText},
                              {"OPIS", kTypeText}},
                             rows);
    std::string body = "<p>Od: " + HtmlEscape(from.empty() ? std::string("-") : DayText(from, dayFirst)) +
                       "<br>Do: " + HtmlEscape(to.empty() ? std::string("-") : DayText(to, dayFirst)) +
                       "</p>";
    body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Data</th><th>Grupa</th>"
            "<th>Opis</th><th>Wpisał</th></tr>";
    // Texts are escaped because they go straight into the markup; r[0] is a number turned to text
    // and needs none.
    for (const Row& r : rows)
        body += "<tr><td><a href=\"MELDUNEK?ID=" + r[0] + "\">" + HtmlEscape(r[2]) + "</a></td><td>" +
                HtmlEscape(r[1]) + "</td><td>" + HtmlEscape(r[4]) + "</td><td>" + HtmlEscape(r[3]) +
                "</td></tr>";
    body += "</table><p>Razem: " + std::to_string(rows.size()) + "</p>";
    return Answer::Html(HtmlPage("Meldunki ilości uczniów", body));
}

} // namespace szk::engine
