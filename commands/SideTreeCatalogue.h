// The fixed items of every branch of the side command tree: labels, icons,
// nesting, conditions and where print-template items go. A command id is
// also the number of the right that shows its item.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>
#include <wx/string.h>

namespace szk
{
enum class SideTreeRowKind
{
    Command,       // a leaf that runs an operation
    Section,       // a node with fixed children; runs nothing
    TemplateGroup, // a node holding the templates of a kind
    HistoryGroup,  // a node holding the templates of a kind that keep a history
    Templates      // templates of a kind straight under the parent (no node)
};

enum class SideTreeCondition
{
    Always,
    SecondEngine,    // the second engine library was loaded
    ServiceOperator, // the logged-in operator is the configured service account
    RightsFilter     // rights control is on
};

struct SideTreeRow
{
    long branch; // command id of the branch node
    int depth;   // 1: straight under the branch node
    long id;     // command id and right number; 0 for a Templates row
    const wchar_t* label;
    int icon;
    SideTreeRowKind kind;
    SideTreeCondition condition;
    int templateKind;       // print-template kind code (template rows)
    long templateBase;      // 10000, 11000, 12000 or 21000 (template rows)
    bool accommodationPath; // category path from the accommodation tree
};

struct SideTreeBranch
{
    long id;
    const wchar_t* label;
    int icon;
    bool shortBranch;
};

// What decides which rows of a branch are built.
struct SideTreeContext
{
    bool rightsFilter = false;
    bool secondEngine = false;
    bool serviceOperator = false;
    std::function<bool(long)> hasRight;

    // The logged-in session: the system option "BezpKontrolaPraw", the second
    // engine library, the right of the special operations and SessionRights.
    static SideTreeContext Current();
};

// A row that is built, with the index (into the same list) of its parent;
// -1 for the branch node.
struct SideTreeShownRow
{
    const SideTreeRow* row;
    int parent;
};

class SideTreeCatalogue
{
public:
    // Every branch (short branches first), in table order.
    static const SideTreeBranch* Branches(size_t& count);
    static const SideTreeRow* Rows(size_t& count);

    // Null for an id without a branch (0, 1105, 1107, 1523 ...).
    static const SideTreeBranch* FindBranch(long branchId);

    // The rows of the branch that are built, in display order. A row whose
    // condition fails, or (with the rights filter) whose right is not held,
    // is dropped with everything below it. Template rows are kept as places
    // where template items go; the branch node needs no right.
    static std::vector<SideTreeShownRow> ShownRows(long branchId, const SideTreeContext& context);

    // Whether the id belongs to a leaf that runs an operation.
    static bool IsCommand(long id);
    // Whether the id belongs to a node that holds print templates only (a
    // template group, or a section of template groups).
    static bool HoldsOnlyTemplates(long id);
    // Whether it holds the printout histories of templates only.
    static bool HoldsOnlyHistories(long id);
    // Label of the first row with the id; empty when there is none.
    static wxString LabelOf(long id);

    // Whether the rights control option of the system options is on.
    static bool RightsFilterOn();
};
} // namespace szk
