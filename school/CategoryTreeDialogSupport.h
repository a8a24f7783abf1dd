// Pieces shared by the dialogs over one category tree (MyTreeCtrl): the four
// tools of their toolbars, the item data, the places of new elements, error
// boxes, the context menu and the move through a second dialog.
#pragma once
#include <functional>
#include <memory>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxContextMenuEvent;
class wxDialog;
class wxMenu;
class wxToolBar;
class wxWindow;

namespace szk
{
class MyTreeCtrl;
class MyTreeItemData;

// Tool ids of a category tree's toolbar; they are also the tree's commands.
enum CategoryTreeTool
{
    CategoryToolAddSibling = 1,
    CategoryToolAddChild = 2,
    CategoryToolEdit = 3,
    CategoryToolDelete = 4,
};

// The commands only the tree's context menu sends.
enum CategoryTreeMenuCommand
{
    CategoryCmdMove = 5,
    CategoryCmdCollapseAll = 6,
    CategoryCmdExpandAll = 7,
};

// "Dodaj podrzędny" (the "+"), "Dodaj równorzędny", "Edytuj" and "Usuń"
// with their 32 x 32 pictures, the caption also as long help when asked; the
// toolbar is realized.
void AddCategoryTreeTools(wxToolBar& toolbar, bool captionAsLongHelp = false);

// The item's category data; null for the root, an invalid item or none.
MyTreeItemData* CategoryTreeItemData(const MyTreeCtrl* tree, const wxTreeItemId& item);
// The element's id and parent id from the item; false (both kept) for the
// root or an invalid item.
bool TakeCategoryTreeItem(const MyTreeCtrl* tree, const wxTreeItemId& item, long& id, long& parentId);
bool CategoryTreeItemHasChildren(const MyTreeCtrl* tree, const wxTreeItemId& item);

// Whether the operator's comma list of handled ids holds the id; an empty
// list holds every id.
bool CategoryTreeIdHandled(const wxString& handledIds, long id);

// A refusal: title "Błąd", OK, exclamation icon.
void ShowCategoryTreeError(wxWindow* parent, const wxString& message);

// The rights control of the system options is on.
bool CategoryTreeRightsControl();
// Under rights control an element is edited only with the tree's edit right
// (else the refusal noEditRight), one with sub-elements only with
// editParentRight too; false after the refusal.
bool MayEditCategoryTreeItem(wxWindow* parent, const MyTreeCtrl* tree, const wxTreeItemId& item,
                             long editRight, long editParentRight, const wxString& noEditRight);
// A new element under the parent: within the operator's range (served), and
// under rights control beside elements without sub-elements only, unless
// addAnyLevelRight is held; false after the refusal.
bool MayAddCategoryTreeItem(wxWindow* parent, long parentId, bool served, long addAnyLevelRight);

// The selected item, or an invalid one after "Wybierz element drzewa".
wxTreeItemId CategoryTreeSelectionOrWarn(wxWindow* parent, const MyTreeCtrl* tree);

// Where a new element goes for the selected item: its parent id (0 on the
// top level) and the tree item that receives it. Beside an element it shares
// the element's parent (the root when no item carries it), under it the
// element itself; for the root both give the top level under the root.
struct CategoryTreeNewPlace
{
    long parentId = 0;
    wxTreeItemId receivingItem;
};
// The place for add beside (command 1) or under (2) the selected item;
// false after "Wybierz element drzewa" when none is selected.
bool CategoryTreePlaceForNew(wxWindow* parent, const MyTreeCtrl* tree, int command,
                             CategoryTreeNewPlace& place);

// A new element's item appended under the receiving item, marked when
// inactive, its branch opened and the item selected.
wxTreeItemId AppendCategoryTreeItem(MyTreeCtrl* tree, const wxTreeItemId& receivingItem,
                                    const wxString& caption, long id, long parentId, bool marked = false);

// The data of the item to delete; null (refusal shown) for the root and for
// an element with sub-elements.
MyTreeItemData* CategoryTreeItemToDelete(wxWindow* parent, const MyTreeCtrl* tree, const wxTreeItemId& item);
// "Czy usunąć element?"; true only for OK.
bool ConfirmCategoryTreeDelete(wxWindow* parent);

// Ends the dialog with the code (only sets it when it is not modal).
void FinishCategoryTreeDialog(wxDialog* dialog, int code);

// Commands 6 and 7: the root collapsed, or opened one level.
void CollapseCategoryTreeRoot(MyTreeCtrl* tree);
void ExpandCategoryTreeRoot(MyTreeCtrl* tree);

// The tree's context menu with the commands 1 to 5 the dialog refuses
// disabled; null when the tree has none.
std::unique_ptr<wxMenu> CreateCategoryTreeMenu(MyTreeCtrl* tree, const std::function<bool(int)>& allowed);

// Shows the menu over the tree where the event asks (at the selected item
// when it came from the keyboard); nothing without a menu.
void PopupCategoryTreeMenu(MyTreeCtrl* tree, wxMenu* menu, const wxContextMenuEvent& event);

// A move or delete of a tree's element, engine errors shown; true when the
// engine wrote it. With the element's change counter as the tree read it the
// command names it: when another workstation changed or moved the element
// since, the owner offers to read its tree again (reloadTree).
bool SendCategoryTreeWrite(wxWindow* owner, const wxString& command, const wxString& changeCounter,
                           const std::function<bool()>& reloadTree);

// "KATEGORIA_PRZENIES" of the element under the new parent, as above.
bool SendCategoryTreeMove(wxWindow* owner, long id, long newParentId, const wxString& changeCounter,
                          const std::function<bool()>& reloadTree);

// The element's change counter as stored now ("" when it cannot be read).
wxString ReadCategoryChangeCounter(long id);

// Move: a second dialog of the same kind over the owner (title + " - wybór",
// any element but the root, the whole tree of the owner's space, 10 pixels
// right and down) chooses the new parent, then the element is moved there.
// True when the engine moved it; the owner then reloads its tree.
template <class TreeDialog>
bool MoveCategoryThroughChooser(TreeDialog& owner, long id, const wxString& changeCounter = wxString(),
                                const std::function<bool()>& reloadTree = {})
{
    TreeDialog chooser(&owner);
    chooser.SetTitle(owner.GetTitle() + _(L" - wybór"));
    chooser.SetSelectionMode(TreeDialog::SelectAny);
    chooser.LoadTree(owner.GetSpace(), -1, 0);
    chooser.Move(owner.GetPosition() + wxPoint(10, 10));
    if (chooser.ShowModal() != wxID_OK)
        return false;
    return SendCategoryTreeMove(&owner, id, chooser.GetSelectedId(), changeCounter, reloadTree);
}
} // namespace szk
