/*
 * Loads the group tree into memory once, in the constructor; the other methods only read it,
 * without further queries. Outline walks it depth first down to a level limit, while Totals,
 * through the recursive Sum, adds counts over the full depth. HtmlRows joins the two by element
 * id, so a line at the limit still carries the counts of the levels hidden below it.
 */
#include "reports/GroupTreeCounts.h"

#include "core/PolishCollation.h"

#include <algorithm>

namespace szk::engine
{

GroupTreeCounts::GroupTreeCounts(Context& ctx)
{
    std::map<std::int64_t, std::int64_t> parents;
    Query q(ctx,
            "SELECT ID_KATEGORIA, WYZEJ, NAZWA FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA' AND STATUS <> 2");
    while (q.step())
    {
        tree[q.integer(0)].name = q.text(2);
        parents[q.integer(0)] = q.integer(1);
    }
    // An element that is its own parent is left out of the children lists. Indexing by parent
    // creates a nameless node where the query gave none, as for root 0.
    for (const auto& [id, parent] : parents)
        if (id != parent)
            tree[parent].children.push_back(id);
    // Sorting waits until every name is loaded. Each child id came from the query, so at() finds
    // its node.
    for (auto& [id, node] : tree)
        std::sort(node.children.begin(), node.children.end(),
                  [this](std::int64_t a, std::int64_t b)
                  {
                      const int c = PolishCompare(tree.at(a).name, tree.at(b).name);
                      return c != 0 ? c < 0 : a < b;
                  });
}

std::vector<GroupTreeCounts::Line> GroupTreeCounts::Outline(std::int64_t root, std::int64_t levels) const
{
    std::vector<Line> out;
    // Depth first, each element once.
    struct Frame
    {
        std::int64_t id;
        std::int64_t level;
    };
    std::vector<Frame> stack;
    // Children go on in reverse, so the first by name is on top of the stack and is taken next,
    // with its subtree before its siblings.
    const auto push = [&](std::int64_t id, std::int64_t level)
    {
        const auto it = tree.find(id);
        if (it == tree.end())
            return;
        for (auto c = it->second.children.rbegin(); c != it->second.children.rend(); ++c)
            stack.push_back({*c, level});
    };
    // Starting with the root keeps a loop of parents from listing it as its own descendant.
    std::vector<std::int64_t> seen{root};
    push(root, 1);
    while (!stack.empty())
    {
        const Frame f = stack.back();
        stack.pop_back();
        if (f.level > levels || std::find(seen.begin(), seen.end(), f.id) != seen.end())
            continue;
        seen.push_back(f.id);
        out.push_back({f.id, f.level, tree.at(f.id).name});
        push(f.id, f.level + 1);
    }
    return out;
}

// The path holds the ancestors of the current element, and meeting one again adds 0. If 5 and 7
// are each other's parent with counts 2 and 3, starting at 5 gives 7 a total of 3 and 5 a total of
// 5.
std::int64_t GroupTreeCounts::Sum(std::int64_t id, const std::map<std::int64_t, std::int64_t>& own,
                                  std::map<std::int64_t, std::int64_t>& out,
                                  std::vector<std::int64_t>& path) const
{
    if (std::find(path.begin(), path.end(), id) != path.end())
        return 0;
    path.push_back(id);
    const auto o = own.find(id);
    std::int64_t sum = o == own.end() ? 0 : o->second;
    if (const auto it = tree.find(id); it != tree.end())
        for (std::int64_t child : it->second.children)
            sum += Sum(child, own, out, path);
    path.pop_back();
    out[id] = sum;
    return sum;
}

// The result holds just the root and the elements reached from it.
std::map<std::int64_t, std::int64_t> GroupTreeCounts::Totals(const std::map<std::int64_t, std::int64_t>& own,
                                                             std::int64_t root) const
{
    std::map<std::int64_t, std::int64_t> out;
    std::vector<std::int64_t> path;
    Sum(root, own, out, path);
    return out;
}

// Closes the table but doesn't open it: the caller must write the opening tag and the heading row
// first.
std::string GroupTreeCounts::HtmlRows(std::int64_t root, std::int64_t levels,
                                      const std::vector<std::map<std::int64_t, std::int64_t>>& totals) const
{
    const auto cells = [&totals](std::int64_t id, bool bold)
    {
        std::string out;
        for (const auto& t : totals)
        {
            const auto it = t.find(id);
            const std::string n = std::to_string(it == t.end() ? 0 : it->second);
            out += "<td align=\"right\">" + (bold ? "<b>" + n + "</b>" : n) + "</td>";
        }
        return out;
    };
    std::string body;
    for (const Line& line : Outline(root, levels))
        body += "<tr><td style=\"padding-left:" + std::to_string(line.level * 16) + "px\">" +
                HtmlEscape(line.name) + "</td>" + cells(line.id, false) + "</tr>";
    // Takes the root's own total, not the sum of the lines above, which would count subgroups
    // again and miss counts held by the root itself.
    return body + "<tr><td><b>Razem</b></td>" + cells(root, true) + "</tr></table>";
}

} // namespace szk::engine
