/*
 * Runs a dialog around one category tree and keeps the chosen element's id and its parent's id,
 * which derived dialogs read and overwrite. CreateTreeAndButtons must run before the other
 * methods, because they use the pointers it fills. Commands are checked through the virtual
 * IsCommandAllowed, and adding ends in the derived class's AddAt.
 */
#include "school/TFCategoryTreeDialog.h"

#include "controls/MyTreeCtrl.h"
#include "school/CategoryTreeDialogSupport.h"

#include <wx/button.h>
#include <wx/menu.h>

namespace szk
{
TFCategoryTreeDialog::TFCategoryTreeDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

void TFCategoryTreeDialog::CreateTreeAndButtons()
{
    tree = new MyTreeCtrl(this, ID_TREE, wxDefaultPosition, wxDefaultSize,
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_ROW_LINES | wxTR_SINGLE |
                              wxSUNKEN_BORDER);
    // Ahead of the tree's own menu, so that refused commands show disabled.
    tree->Bind(wxEVT_CONTEXT_MENU, &TFCategoryTreeDialog::OnTreeContextMenu, this);
    chooseButton = new wxButton(this, wxID_OK, _("Wybierz"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));
}

void TFCategoryTreeDialog::SetEditorMode()
{
    chooseButton->Hide();
    cancelButton->SetLabel(_("Zamknij"));
    Layout();
}

bool TFCategoryTreeDialog::ChooseSelected()
{
    // The id is overwritten even on failure, and 0 then means that nothing can be chosen. Every
    // mode other than SelectAny takes the leaf path, including modes a derived class adds.
    chosenId = selectionMode == SelectAny ? tree->GetSelectedId() : tree->GetSelectedLeafId();
    return chosenId != 0;
}

wxTreeItemId TFCategoryTreeDialog::SelectedItemOrWarn()
{
    return CategoryTreeSelectionOrWarn(this, tree);
}

bool TFCategoryTreeDialog::TakeItem(const wxTreeItemId& item)
{
    return TakeCategoryTreeItem(tree, item, chosenId, parentId);
}

void TFCategoryTreeDialog::CollapseAll()
{
    CollapseCategoryTreeRoot(tree);
}

void TFCategoryTreeDialog::ExpandAll()
{
    ExpandCategoryTreeRoot(tree);
}

std::unique_ptr<wxMenu> TFCategoryTreeDialog::CreateContextMenu()
{
    return CreateCategoryTreeMenu(tree, [this](int command) { return IsCommandAllowed(command); });
}

void TFCategoryTreeDialog::OnTreeContextMenu(wxContextMenuEvent& event)
{
    // The temporary that owns the menu lives until the end of this statement, so the menu exists
    // for the whole popup call.
    PopupCategoryTreeMenu(tree, CreateContextMenu().get(), event);
}
void TFCategoryTreeDialog::AddNew(int command)
{
    CategoryTreeNewPlace place;
    if (!IsCommandAllowed(command) || !CategoryTreePlaceForNew(this, tree, command, place))
        return;
    // There is no new element yet, so the id stays 0 until AddAt stores one. The parent is set
    // first because AddAt receives only the tree item.
    chosenId = 0;
    parentId = place.parentId;
    AddAt(place.receivingItem);
}
} // namespace szk
