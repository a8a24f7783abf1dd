/*
 * Answers questions about the side tree from two constant tables of branches and rows. The tree
 * shape is not stored as links: it follows from the order of the rows and their depth, so a parent
 * must stand before its children within a branch. ShownRows applies a SideTreeContext to these
 * rows and returns the visible ones with parent indexes, while the other queries look at the
 * tables without regard to rights.
 */
#include "commands/SideTreeCatalogue.h"
#include "core/EngineLibrary.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"

namespace szk
{
#include "commands/SideTreeCatalogueRows.inc"

SideTreeContext SideTreeContext::Current()
{
    SideTreeContext context;
    context.rightsFilter = SideTreeCatalogue::RightsFilterOn();
    context.secondEngine = SecondEngineLoaded;
    context.serviceOperator = SessionOperator.IsServiceOperator();
    // The flags above are copied once, but this function asks the session at each call.
    context.hasRight = [](long right) { return SessionHoldsRight(right); };
    return context;
}

const SideTreeBranch* SideTreeCatalogue::Branches(size_t& count)
{
    count = std::size(SideTreeCatalogueBranches);
    return SideTreeCatalogueBranches;
}

const SideTreeRow* SideTreeCatalogue::Rows(size_t& count)
{
    count = std::size(SideTreeCatalogueRows);
    return SideTreeCatalogueRows;
}

const SideTreeBranch* SideTreeCatalogue::FindBranch(long branchId)
{
    for (const SideTreeBranch& branch : SideTreeCatalogueBranches)
        if (branch.id == branchId)
            return &branch;
    return nullptr;
}

// Makes one pass in table order. Depths start at 1, because the parent is looked up at depth - 1;
// parent -1 marks a row directly under the branch. An unknown branch gives an empty result.
std::vector<SideTreeShownRow> SideTreeCatalogue::ShownRows(long branchId, const SideTreeContext& context)
{
    std::vector<SideTreeShownRow> shown;
    if (!FindBranch(branchId))
        return shown;
    // Index in shown of the latest row at each depth; -2 when it was dropped.
    std::vector<int> latest{-1};
    for (const SideTreeRow& row : SideTreeCatalogueRows)
    {
        if (row.branch != branchId)
            continue;
        // Cuts off deeper levels of the previous subtree and fills skipped levels with -2. For
        // depths 1, 2, 1, 2 with the third row dropped, the first two get indexes 0 and 1, then
        // latest becomes {-1, -2}, so the fourth row is dropped with its parent.
        latest.resize(size_t(row.depth) + 1, -2);
        const int parent = latest[size_t(row.depth) - 1];
        bool built = parent != -2;
        switch (row.condition)
        {
        case SideTreeCondition::Always:
            break;
        case SideTreeCondition::SecondEngine:
            built = built && context.secondEngine;
            break;
        case SideTreeCondition::ServiceOperator:
            built = built && context.serviceOperator;
            break;
        case SideTreeCondition::RightsFilter:
            built = built && context.rightsFilter;
            break;
        }
        // Rows already dropped are not asked about. Templates rows need no right of their own, but
        // still fall with their parent. With the filter on and no hasRight function, all other
        // rows are hidden.
        if (built && context.rightsFilter && row.kind != SideTreeRowKind::Templates)
            built = context.hasRight && context.hasRight(row.id);
        if (built)
        {
            latest[size_t(row.depth)] = int(shown.size());
            // The row pointer leads into the constant table and stays valid; parent is an index
            // into this result, not into the table.
            shown.push_back({&row, parent});
        }
        else
            latest[size_t(row.depth)] = -2;
    }
    return shown;
}

bool SideTreeCatalogue::IsCommand(long id)
{
    for (const SideTreeRow& row : SideTreeCatalogueRows)
        if (row.id == id && row.kind == SideTreeRowKind::Command)
            return true;
    return false;
}

namespace
{
namespace SZK_LOCAL
{
// Whether a row of the id is of a kind the test takes, or a section whose
// rows right below are there and all of such a kind.
template <typename Test> bool HoldsOnly(long id, Test test)
{
    size_t count = 0;
    const SideTreeRow* rows = SideTreeCatalogue::Rows(count);
    for (size_t i = 0; i < count; ++i)
    {
        const SideTreeRow& row = rows[i];
        // Id 0 matches nothing. The same id may stand in several rows, so a failed row does not
        // end the search.
        if (row.id != id || row.id == 0)
            continue;
        if (test(row.kind))
            return true;
        if (row.kind != SideTreeRowKind::Section)
            continue;
        bool any = false;
        bool only = true;
        // The section's block ends at the first row of another branch or of no greater depth. For
        // depths 1, 2, 3, 2, 1 the two rows at depth 2 are tested, the one at 3 is skipped, and
        // the last 1 ends the loop.
        for (size_t below = i + 1;
             below < count && rows[below].branch == row.branch && rows[below].depth > row.depth; ++below)
        {
            if (rows[below].depth != row.depth + 1)
                continue;
            any = true;
            only = only && test(rows[below].kind);
        }
        // A section with nothing below it does not count.
        if (any && only)
            return true;
    }
    return false;
}
} // namespace SZK_LOCAL
} // namespace

bool SideTreeCatalogue::HoldsOnlyTemplates(long id)
{
    // Takes every kind except Command and Section, so history groups pass too, and a nested
    // section makes its parent fail.
    return SZK_LOCAL::HoldsOnly(
        id, [](SideTreeRowKind kind)
        { return kind != SideTreeRowKind::Command && kind != SideTreeRowKind::Section; });
}

bool SideTreeCatalogue::HoldsOnlyHistories(long id)
{
    return SZK_LOCAL::HoldsOnly(id,
                                [](SideTreeRowKind kind) { return kind == SideTreeRowKind::HistoryGroup; });
}

wxString SideTreeCatalogue::LabelOf(long id)
{
    // The first row with the id decides the label; an unknown id gives an empty string.
    for (const SideTreeRow& row : SideTreeCatalogueRows)
        if (row.id == id)
            return row.label;
    return wxString();
}

bool SideTreeCatalogue::RightsFilterOn()
{
    return ReadBoolField(SystemOptions, "BezpKontrolaPraw");
}
} // namespace szk
