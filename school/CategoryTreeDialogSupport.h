// Pieces shared by the dialogs over one category tree (MyTreeCtrl): the four
// tools of their toolbars, the item data, error boxes and the context menu.
#pragma once
#include <wx/treebase.h>

class wxContextMenuEvent;
class wxMenu;
class wxString;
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

// "Dodaj równorzędny", "Dodaj podrzędny", "Edytuj" and "Usuń" with their
// 32 x 32 pictures; the toolbar is realized.
void AddCategoryTreeTools(wxToolBar& toolbar);

// The item's category data; null for the root, an invalid item or none.
MyTreeItemData* CategoryTreeItemData(const MyTreeCtrl* tree, const wxTreeItemId& item);
bool CategoryTreeItemHasChildren(const MyTreeCtrl* tree, const wxTreeItemId& item);

// A refusal: title "Błąd", OK, exclamation icon.
void ShowCategoryTreeError(wxWindow* parent, const wxString& message);

// Shows the menu over the tree where the event asks (at the selected item
// when it came from the keyboard).
void PopupCategoryTreeMenu(MyTreeCtrl* tree, wxMenu* menu, const wxContextMenuEvent& event);
} // namespace szk
