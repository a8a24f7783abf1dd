// The tree of directions and groups (space "GRUPA") or of subjects (space
// "PRZEDMIOT"): an editor of the tree (add beside or under, edit or rename,
// delete, move, collapse and expand) and a chooser whose "Wybierz" closes it
// with the chosen element.
#pragma once
#include "school/CategoryTreeDialogSupport.h"

#include <memory>
#include <wx/dialog.h>
#include <wx/treebase.h>

class wxButton;
class wxContextMenuEvent;
class wxMenu;
class wxTreeEvent;

namespace szk
{
class MyTreeCtrl;
class TFGrupaToolbar;

class TFGrupa : public wxDialog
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
    // root, 3 as 1 and a double click chooses instead of editing.
    enum
    {
        SelectLeaf = 1,
        SelectAny = 2,
        SelectLeafOnActivate = 3,
    };

    TFGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE);

    // The tree of the space from the engine (an error is shown and the tree
    // left empty when the read fails), with the tools the operator may use.
    bool LoadTree(const wxString& space, long root, int status);
    void SetCaption(const wxString& text) { SetTitle(text); }
    void SetSelectionMode(int mode) { selectionMode = mode; }
    int GetSelectionMode() const { return selectionMode; }
    // No toolbar, no context menu, no changes; a double click chooses.
    void SetReadOnly();
    bool IsReadOnly() const { return readOnly; }
    // "Wybierz" hidden, "Anuluj" becomes "Zamknij".
    void SetEditorMode();
    // Selects the element and scrolls to it, or the root when no element
    // has the id; true when the element was found.
    bool SelectById(long id);

    // The element of the last command; after OK the chosen element.
    long GetSelectedId() const { return chosenId; }
    long GetCurrentParentId() const { return parentId; }
    // Caption of the item selected in the tree, "" when none is.
    wxString GetSelectedText() const;
    const wxString& GetSpace() const { return space; }

    // What "Wybierz" does: the selected element by the selection mode into
    // the chosen id; false (message shown) when it cannot be chosen.
    bool ChooseSelected();
    // Whether the command may be carried out now: the tools, the context
    // menu and the keys are all refused by it.
    bool IsCommandAllowed(int command) const;
    // The tree's context menu with refused commands disabled; null when the
    // tree has none.
    std::unique_ptr<wxMenu> CreateContextMenu();

    // The tree's commands.
    void AddSibling();
    void AddChild();
    void EditItem();
    void DeleteItem();
    void MoveItem();
    void CollapseAll();
    void ExpandAll();

    MyTreeCtrl* GetTree() const { return tree; }
    TFGrupaToolbar* GetToolbar() const { return toolbar; }
    wxButton* GetChooseButton() const { return chooseButton; }
    wxButton* GetCancelButton() const { return cancelButton; }

protected:
    void DoLayout();
    void ApplyRights();
    // Ends the dialog with the code (only sets it when it is not modal).
    void Finish(int code);
    // The selected item, or an invalid one after "Wybierz element drzewa".
    wxTreeItemId SelectedItemOrWarn();
    // Chosen id and parent id from the item; false for the root.
    bool TakeItem(const wxTreeItemId& item);
    // Whether the operator's handled groups hold the id (all when empty).
    static bool IsGroupHandled(long id);
    bool IsGroupSpace() const { return space == "GRUPA"; }
    bool IsSubjectSpace() const { return space == "PRZEDMIOT"; }

    // Add beside (command 1) or under (2) the selected item.
    void AddNew(int command);
    void AddBelow(const wxTreeItemId& receivingItem);
    void RenameSubject(const wxTreeItemId& item);
    void AddSubject(const wxTreeItemId& receivingItem);
    void MoveGroup();
    void MoveSubject();
    // Empties the tree and reads the whole tree of the space again.
    void Reload();

    void OnOk(wxCommandEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnTreeContextMenu(wxContextMenuEvent& event);

    long chosenId = 0;
    long parentId = 0;
    wxString space;
    bool readOnly = false;
    int selectionMode = SelectLeaf;

    TFGrupaToolbar* toolbar = nullptr;
    MyTreeCtrl* tree = nullptr;
    wxButton* chooseButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
