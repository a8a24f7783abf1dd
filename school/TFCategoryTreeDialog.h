// Base of the dialogs over one category tree (MyTreeCtrl): the tree with its
// toolbar above and "Wybierz" and "Anuluj" below, the chosen element and its
// parent, the selection modes, the editor mode, the context menu with the
// refused commands disabled, and collapsing and expanding the tree. Each
// kind adds its toolbar, its loading, its rights and its commands.
#pragma once
#include "school/CategoryTreeDialogSupport.h"

#include <memory>
#include <wx/dialog.h>
#include <wx/treebase.h>

class wxButton;
class wxContextMenuEvent;
class wxMenu;

namespace szk
{
class MyTreeCtrl;

class TFCategoryTreeDialog : public wxDialog
{
public:
    enum
    {
        ID_TREE = 1000,
    };
    // Tree commands: the tools send 1 to 4, the context menu 1 to 7.
    enum Command
    {
        CmdAddSibling = CategoryToolAddSibling,
        CmdAddChild = CategoryToolAddChild,
        CmdEdit = CategoryToolEdit,
        CmdDelete = CategoryToolDelete,
        CmdMove = CategoryCmdMove,
        CmdCollapseAll = CategoryCmdCollapseAll,
        CmdExpandAll = CategoryCmdExpandAll,
    };
    // 1 chooses only an element without sub-elements, 2 any element but the
    // root.
    enum
    {
        SelectLeaf = 1,
        SelectAny = 2,
    };

    TFCategoryTreeDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style);

    // The tree of the space from the engine, with the tools the operator may
    // use; false when the read failed (the error has been shown).
    virtual bool LoadTree(const wxString& space, long root, int status) = 0;
    // Whether the command may be carried out now: the tools, the context
    // menu and the keys are all refused by it.
    virtual bool IsCommandAllowed(int command) const = 0;

    void SetSelectionMode(int mode) { selectionMode = mode; }
    int GetSelectionMode() const { return selectionMode; }
    // "Wybierz" hidden, "Anuluj" becomes "Zamknij".
    void SetEditorMode();
    // The element of the last command; after OK the chosen element.
    long GetSelectedId() const { return chosenId; }
    long GetCurrentParentId() const { return parentId; }
    const wxString& GetSpace() const { return space; }

    // What "Wybierz" does: the selected element by the selection mode into
    // the chosen id; false when it cannot be chosen.
    bool ChooseSelected();
    // The tree's context menu with refused commands disabled; null when the
    // tree has none.
    std::unique_ptr<wxMenu> CreateContextMenu();

    // Commands 6 and 7: the root collapsed, or opened one level.
    void CollapseAll();
    void ExpandAll();

    MyTreeCtrl* GetTree() const { return tree; }
    wxButton* GetChooseButton() const { return chooseButton; }
    wxButton* GetCancelButton() const { return cancelButton; }

protected:
    // The tree (after the kind's toolbar, for the order of the windows) and
    // the two buttons.
    void CreateTreeAndButtons();
    // The selected item, or an invalid one after "Wybierz element drzewa".
    wxTreeItemId SelectedItemOrWarn();
    // Chosen id and parent id from the item; false for the root.
    bool TakeItem(const wxTreeItemId& item);
    void OnTreeContextMenu(wxContextMenuEvent& event);
    // Add beside (CmdAddSibling) or under (CmdAddChild) the selected item:
    // the new element's parent into parentId, then AddAt.
    void AddNew(int command);
    // Adds an element of the kind under the receiving item.
    virtual void AddAt(const wxTreeItemId& receivingItem) = 0;

    long chosenId = 0;
    long parentId = 0;
    wxString space;
    int selectionMode = SelectLeaf;

    MyTreeCtrl* tree = nullptr;
    wxButton* chooseButton = nullptr;
    wxButton* cancelButton = nullptr;
};
} // namespace szk
