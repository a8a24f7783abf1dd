// Text picture of a side tree for comparisons: one "label=id" line per
// item, two blanks of indentation per level below the given item.
#pragma once
#include "commands/TTree_menu.h"
#include <vector>
#include <wx/string.h>

namespace szk::test
{
inline void DumpSideTree(const TTree_menu& tree, const wxTreeItemId& item, int depth,
                         std::vector<wxString>& out)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
    {
        const auto* data = dynamic_cast<TTree_menuItemData*>(tree.GetItemData(child));
        out.push_back(wxString(' ', size_t(depth) * 2) + tree.GetItemText(child) + "=" +
                      wxString::Format("%ld", data ? data->GetCommandId() : -1L));
        DumpSideTree(tree, child, depth + 1, out);
    }
}

inline std::vector<wxString> DumpSideTree(const TTree_menu& tree, const wxTreeItemId& item)
{
    std::vector<wxString> out;
    if (item.IsOk())
        DumpSideTree(tree, item, 0, out);
    return out;
}

// First item (depth first) carrying the command id.
inline wxTreeItemId FindSideTreeItem(const TTree_menu& tree, const wxTreeItemId& item, long id)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
    {
        const auto* data = dynamic_cast<TTree_menuItemData*>(tree.GetItemData(child));
        if (data && data->GetCommandId() == id)
            return child;
        const wxTreeItemId found = FindSideTreeItem(tree, child, id);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// Selects and activates the item of the command id as the operator's double
// click does; false when the tree shows no such item.
inline bool ActivateSideTreeItem(TTree_menu& tree, long id)
{
    const wxTreeItemId item = FindSideTreeItem(tree, tree.GetRootItem(), id);
    if (!item.IsOk())
        return false;
    tree.SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &tree, item);
    tree.GetEventHandler()->ProcessEvent(event);
    return true;
}
} // namespace szk::test
