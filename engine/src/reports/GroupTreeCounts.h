// The groups tree of the count reports: its elements in outline order down
// to a depth, and counts per element summed up its subtree.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace szk::engine
{

class GroupTreeCounts
{
public:
    // The elements of the groups tree (PRZESTRZEN 'GRUPA'), children in
    // the order of their names; 0 is the tree's root.
    explicit GroupTreeCounts(Context& ctx);

    struct Line
    {
        std::int64_t id;
        std::int64_t level; // 1 for the root's children
        std::string name;
    };
    // The elements below root down to `levels` levels, in outline order.
    std::vector<Line> Outline(std::int64_t root, std::int64_t levels) const;

    // The totals of each element with its whole subtree from the counts of
    // the elements themselves; a loop of parents counts once.
    std::map<std::int64_t, std::int64_t> Totals(const std::map<std::int64_t, std::int64_t>& own,
                                                std::int64_t root) const;

    // The table rows of an outline with one count cell per column of
    // totals (0 where a column lacks the element), then the root's "Razem"
    // row in bold and the table's end.
    std::string HtmlRows(std::int64_t root, std::int64_t levels,
                         const std::vector<std::map<std::int64_t, std::int64_t>>& totals) const;

private:
    struct Node
    {
        std::string name;
        std::vector<std::int64_t> children;
    };
    std::int64_t Sum(std::int64_t id, const std::map<std::int64_t, std::int64_t>& own,
                     std::map<std::int64_t, std::int64_t>& out, std::vector<std::int64_t>& path) const;
    std::map<std::int64_t, Node> tree;
};

} // namespace szk::engine
