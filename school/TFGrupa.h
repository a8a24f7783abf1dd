// The tree of directions and groups (space "GRUPA") or of subjects (space
// "PRZEDMIOT"): an editor of the tree (add beside or under, edit or rename,
// delete, move, collapse and expand) and a chooser whose "Wybierz" closes it
// with the chosen element.
#pragma once
#include "school/TFCategoryTreeDialog.h"

class wxTreeEvent;

namespace szk
{
class TFGrupaToolbar;

class TFGrupa : public TFCategoryTreeDialog
{
public:
    // Beside the base's modes: as 1, and a double click chooses instead of
    // editing.
    enum
    {
        SelectLeafOnActivate = 3,
    };

    TFGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxDEFAULT_DIALOG_STYLE);

    // The tree of the space from the engine (an error is shown and the tree
    // left empty when the read fails), with the tools the operator may use.
    bool LoadTree(const wxString& space, long root, int status) override;
    void SetCaption(const wxString& text) { SetTitle(text); }
    // No toolbar, no context menu, no changes; a double click chooses.
    void SetReadOnly();
    bool IsReadOnly() const { return readOnly; }
    // Selects the element and scrolls to it, or the root when no element
    // has the id; true when the element was found.
    bool SelectById(long id);

    // Caption of the item selected in the tree, "" when none is.
    wxString GetSelectedText() const;

    bool IsCommandAllowed(int command) const override;

    // The tree's commands.
    void AddSibling();
    void AddChild();
    void EditItem();
    void DeleteItem();
    void MoveItem();

    TFGrupaToolbar* GetToolbar() const { return toolbar; }

protected:
    void DoLayout();
    void ApplyRights();
    // Ends the dialog with the code (only sets it when it is not modal).
    void Finish(int code);
    // Whether the operator's handled groups hold the id (all when empty).
    static bool IsGroupHandled(long id);
    bool IsGroupSpace() const { return space == "GRUPA"; }
    bool IsSubjectSpace() const { return space == "PRZEDMIOT"; }

    void AddAt(const wxTreeItemId& receivingItem) override;
    // The group-data dialog for the element of the item, or for a new
    // element appended under the receiving item.
    void EditGroup(const wxTreeItemId& item);
    void AddGroup(const wxTreeItemId& receivingItem);
    // A new group at the top of the tree is a main branch, which takes no
    // pupils: the operator is told how to add a class and asked; true for
    // "Tak".
    bool ConfirmTopLevelGroup();
    void RenameSubject(const wxTreeItemId& item);
    void AddSubject(const wxTreeItemId& receivingItem);
    void MoveGroup();
    void MoveSubject();
    // Empties the tree and reads the whole tree of the space again.
    void Reload();

    void OnOk(wxCommandEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnItemActivated(wxTreeEvent& event);

    bool readOnly = false;
    TFGrupaToolbar* toolbar = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
