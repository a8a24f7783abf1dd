// "Struktura zakwaterowania": the boarding house's tree of accommodation
// elements. It edits the tree (add beside or under, edit, delete, move,
// collapse and expand) and chooses one element ("Wybierz").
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
class TFZakwStrukturaToolbar;

class TFZakwStruktura : public wxDialog
{
public:
    enum
    {
        ID_TREE = 1000,
    };
    // Tree commands, from the tools (1 to 4) and the context menu.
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
    // Selection modes: 1 only an element without sub-elements, 2 any element.
    enum
    {
        SelectLeaf = 1,
        SelectAny = 2,
    };

    TFZakwStruktura(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The tree of the space from the engine, with the tools the operator may
    // use; false when the read failed (the error has been shown).
    bool LoadTree(const wxString& space, long root, int status);
    // "Wybierz" hidden, "Anuluj" becomes "Zamknij".
    void SetEditorMode();
    void SetSelectionMode(int mode) { selectionMode = mode; }
    int GetSelectionMode() const { return selectionMode; }
    bool SelectById(long id);
    // The element of the last command; after OK the chosen element.
    long GetSelectedId() const { return currentId; }
    long GetCurrentParentId() const { return parentId; }
    const wxString& GetSpace() const { return space; }

    // What "Wybierz" does: the selected element by the selection mode into
    // the current id; false (message shown) when it cannot be chosen.
    bool ChooseSelected();
    // Whether the operator may carry out the tree command; the tools, the
    // keys and the context menu are all refused by it.
    bool IsCommandAllowed(int command) const;
    // The tree's context menu with the refused commands disabled; null when
    // the tree has none.
    std::unique_ptr<wxMenu> CreateContextMenu();

    MyTreeCtrl* GetTree() const { return tree; }
    TFZakwStrukturaToolbar* GetToolbar() const { return toolbar; }
    wxButton* GetChooseButton() const { return chooseButton; }
    wxButton* GetCancelButton() const { return cancelButton; }

protected:
    void DoLayout();
    void ApplyRights();

    void OnChoose(wxCommandEvent& event);
    void OnAddSibling(wxCommandEvent& event);
    void OnAddChild(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnCollapseAll(wxCommandEvent& event);
    void OnExpandAll(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);
    void OnTreeContextMenu(wxContextMenuEvent& event);

    // The selected item, or an invalid one after "Wybierz element drzewa".
    wxTreeItemId SelectedItemOrWarn();
    // Add beside (command 1) or under (2) the selected item.
    void AddNew(int command);
    void EditElement(const wxTreeItemId& item);
    void AddElement(const wxTreeItemId& parentItem);
    void MoveElement();
    // The operator serves the element (or serves every element).
    static bool IsServed(long id);

    long currentId = 0;
    long parentId = 0;
    wxString space = "ZAKWATER";
    int selectionMode = SelectLeaf;

    TFZakwStrukturaToolbar* toolbar = nullptr;
    MyTreeCtrl* tree = nullptr;
    wxButton* chooseButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
