/*
 * Fills a category tree from one of two lists and, in counts mode, removes the branches whose
 * labels are all marked with a leading "#". Pruning repeats whole-tree passes until one deletes
 * nothing, and only then strips the marks, since the marks are what the passes look for.
 */
#include "lists/MyTreeCtrl_1.h"

#include "core/CategoryLists.h"
#include "core/TEngineRecordset.h"

#include <vector>

namespace szk
{
// The handler is empty and does not skip, so a context menu handler in the base class's table is
// not reached.
wxBEGIN_EVENT_TABLE(MyTreeCtrl_1, MyTreeCtrl)
    EVT_CONTEXT_MENU(MyTreeCtrl_1::OnNoContextMenu)
wxEND_EVENT_TABLE()

MyTreeCtrl_1::MyTreeCtrl_1(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : MyTreeCtrl(parent, id, pos, size, style), plainList(&GroupList), countedList(&GroupCountList)
{
}

void MyTreeCtrl_1::SetLists(TListaKategoria* plain, TListaKategoria* counted)
{
    plainList = plain;
    countedList = counted;
}

void MyTreeCtrl_1::FillFromList(bool counts)
{
    countsMode = counts;
    TListaKategoria* list = GetList(counts);
    if (list->Load(-1, counts))
        Populate(list->GetRows());
    if (counts)
        PruneEmpty();
}

bool MyTreeCtrl_1::PruneWalk(const wxTreeItemId& item)
{
    bool deleted = false;
    std::vector<wxTreeItemId> children;
    wxTreeItemIdValue cookie;
    // Collected first because deleting items while stepping with the cookie would break the walk.
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        children.push_back(c);
    for (const auto& c : children)
    {
        // A parent emptied in this pass goes only in the next: for "#B" under "#A", pass one
        // deletes B, pass two A, and pass three ends the loop.
        if (ItemHasChildren(c))
            deleted |= PruneWalk(c);
        else if (GetItemText(c).StartsWith("#"))
        {
            wxTreeCtrl::Delete(c);
            deleted = true;
        }
    }
    return deleted;
}

void MyTreeCtrl_1::UnmarkWalk(const wxTreeItemId& item)
{
    const wxString label = GetItemText(item);
    if (label.StartsWith("#"))
        SetItemText(item, label.AfterFirst('#'));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = GetFirstChild(item, cookie); c.IsOk(); c = GetNextChild(item, cookie))
        UnmarkWalk(c);
}

void MyTreeCtrl_1::PruneEmpty()
{
    const wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        return;
    while (PruneWalk(root))
    {
    }
    UnmarkWalk(root);
}
} // namespace szk
