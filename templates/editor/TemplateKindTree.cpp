/*
 * Builds the tree of template kinds from a flat table and answers questions about its items. Each
 * item carries a data object with its kind code, which the lookups read back, so captions play no
 * part in a search. The tree has to be filled before FindTemplateKindItem can find anything;
 * TemplateKindOf and TemplateKindPath work on the item passed in.
 */
#include "templates/editor/TemplateKindTree.h"
#include "templates/editor/TTreeWyborItemData.h"
#include <vector>
#include <wx/intl.h>
#include <wx/treectrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One row of the table. The order of the rows matters as much as the level, since a row's parent
// is decided by the rows before it.
struct KindItem
{
    int level;
    const char* caption;
    int kind;
};

// Level 1 items stand under the root; a deeper item under the last item of
// the level above it.
const KindItem kKindItems[] = {
    {1, "Wzorce predefiniowane", 0},
    {2, "Uczeń", 1},
    {3, "Zaświadczenie zwykłe", 2},
    {3, "Zaświadczenie ZUS", 3},
    {3, "Zaświadczenie WKU", 4},
    {3, "Dokument KP", 5},
    {3, "Dokument KW", 6},
    {3, "Przegląd płatności", 7},
    {3, "Koperta mała", 8},
    {3, "Koperta podłużna", 9},
    {3, "Koperta A4", 10},
    {2, "Grupa", 11},
    {2, "Nauczyciel", 12},
    {2, "Operator", 13},
    {2, "Raport", 15},
    {3, "Lista oper. finansowych", 16},
    {3, "Lista wpłat", 18},
    {3, "Lista wpłat-przelew", 19},
    {3, "Lista wpłat za okres", 20},
    {3, "Lista wpłat-przelew za okres", 21},
    {3, "Lista wypłat", 22},
    {3, "Lista wypłat za okres", 23},
    {3, "Informacje marketingowe", 24},
    {2, "Kasa", 25},
    {3, "Raport kasowy", 26},
    {2, "Inne", 27},
    {3, "Ekran powitalny", 28},
    {1, "Wzorce użytkownika", 0},
    {2, "Uczeń", 29},
    {2, "Grupa", 30},
    {2, "Nauczyciel", 31},
    {2, "Operator", 32},
    {2, "Raport", 34},
    {2, "Kasa", 35},
    {1, "Wydruki seryjne", 0},
    {2, "Uczeń", 40},
    {2, "Grupa", 41},
    {1, "Świadectwa", 37},
    {1, "Arkusz ocen", 38},
};

// Depth-first search below parent, with the parent itself left out. Codes other than 0 occur once
// in the table, so the first hit is the right one.
wxTreeItemId FindIn(const wxTreeCtrl& tree, const wxTreeItemId& parent, int kind)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
    {
        // Code 0 is shared by the grouping items, so a search for 0 matches nothing and ends with
        // an invalid id.
        if (kind != 0 && TemplateKindOf(tree, child) == kind)
            return child;
        if (wxTreeItemId found = FindIn(tree, child, kind); found.IsOk())
            return found;
    }
    return wxTreeItemId();
}
} // namespace SZK_LOCAL
} // namespace

void FillTemplateKindTree(wxTreeCtrl& tree)
{
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(_("Wzorce"), -1, -1, new TTreeWyborItemData(0));
    std::vector<wxTreeItemId> parents{root};
    for (const SZK_LOCAL::KindItem& item : SZK_LOCAL::kKindItems)
    {
        // parents[n] is the last item of level n, with the root as level 0. For "Inne" (level 2)
        // after "Raport kasowy" (level 3) the list shrinks from four entries to two, the item goes
        // under parents[1], "Wzorce predefiniowane", and becomes parents[2]. A row may be at most
        // one level deeper than the row before it, or the resize would fill in invalid ids.
        parents.resize(item.level);
        // The tree control takes ownership of the data object and deletes it with the item.
        parents.push_back(tree.AppendItem(parents[item.level - 1], wxString::FromUTF8(item.caption), -1, -1,
                                          new TTreeWyborItemData(item.kind)));
    }
    // wxWidgets does not allow a hidden root to be expanded.
    if (!tree.HasFlag(wxTR_HIDE_ROOT))
        tree.Expand(root);
}

int TemplateKindOf(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    if (!item.IsOk())
        return 0;
    // An item with no data, or with data of another class, gives 0 like a grouping item.
    const auto* data = dynamic_cast<const TTreeWyborItemData*>(tree.GetItemData(item));
    return data ? data->GetKind() : 0;
}

wxString TemplateKindPath(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    wxString path = tree.GetItemText(item);
    // The root's parent is an invalid id, which ends the climb.
    for (wxTreeItemId up = tree.GetItemParent(item); up.IsOk(); up = tree.GetItemParent(up))
        path = tree.GetItemText(up) + " / " + path;
    return path;
}

wxTreeItemId FindTemplateKindItem(const wxTreeCtrl& tree, int kind)
{
    const wxTreeItemId root = tree.GetRootItem();
    return root.IsOk() ? SZK_LOCAL::FindIn(tree, root, kind) : wxTreeItemId();
}
} // namespace szk
