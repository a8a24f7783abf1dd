/*
 * Lets an operator edit the accommodation tree or pick one element from it, sending deletes and
 * moves to the engine and mirroring the results in the tree control. Most handlers follow one
 * path: take the selected item, check that the operator serves it and holds the right, run the
 * dialog or the write, then update the item or reload the tree. They share chosenId and parentId,
 * which must describe the item in hand before EditElement, AddAt or MoveElement runs. Each item
 * carries a change counter that goes out with a delete or move, so the engine can refuse a write
 * based on stale data. Successful changes also mark AccommodationList out of date.
 */
#include "school/TFZakwStruktura.h"

#include "controls/MyTreeCtrl.h"
#include "core/CategoryLists.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "school/CategoryTreeDialogSupport.h"
#include "school/TFZakwKategoria.h"
#include "school/TFZakwStrukturaToolbar.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
// Rights of the tree, checked while rights control is on.
const long TFZakwStrukturaRightEditTree = 1873;
// Also handed to the check in AddAt, which looks at the actual parent.
const long TFZakwStrukturaRightAddAnyLevel = 1874;
// Enough to enable the add commands; AddAt then decides for the chosen parent by the any-level
// right.
const long TFZakwStrukturaRightAddLastLevel = 1875;
const long TFZakwStrukturaRightDelete = 1876;
// Checked per item in EditElement, not in IsCommandAllowed, so the edit command may be enabled for
// an item that is then refused.
const long TFZakwStrukturaRightEditParent = 1878;
} // namespace

// wxID_OK is bound twice because accelerator keys arrive as menu events while the button sends a
// button event; both end in OnChoose.
wxBEGIN_EVENT_TABLE(TFZakwStruktura, TFCategoryTreeDialog)
    EVT_BUTTON(wxID_OK, TFZakwStruktura::OnChoose)
    EVT_MENU(wxID_OK, TFZakwStruktura::OnChoose)
    EVT_MENU(TFZakwStruktura::CmdAddSibling, TFZakwStruktura::OnAddSibling)
    EVT_MENU(TFZakwStruktura::CmdAddChild, TFZakwStruktura::OnAddChild)
    EVT_MENU(TFZakwStruktura::CmdEdit, TFZakwStruktura::OnEdit)
    EVT_MENU(TFZakwStruktura::CmdDelete, TFZakwStruktura::OnDelete)
    EVT_MENU(TFZakwStruktura::CmdMove, TFZakwStruktura::OnMove)
    EVT_MENU(TFZakwStruktura::CmdCollapseAll, TFZakwStruktura::OnCollapseAll)
    EVT_MENU(TFZakwStruktura::CmdExpandAll, TFZakwStruktura::OnExpandAll)
    EVT_TREE_ITEM_ACTIVATED(TFZakwStruktura::ID_TREE, TFZakwStruktura::OnItemActivated)
wxEND_EVENT_TABLE()

TFZakwStruktura::TFZakwStruktura(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : TFCategoryTreeDialog(parent, id, title, pos, size, style)
{
    // The order matters: CreateTreeAndButtons makes the tree and the buttons, so the calls on tree
    // and DoLayout have to follow it. Nothing is read from the engine here; the tree stays empty
    // until LoadTree.
    space = "ZAKWATER";
    SetTitle(_("Struktura zakwaterowania"));
    toolbar = new TFZakwStrukturaToolbar(this, wxID_ANY);
    toolbar->AddTools();
    CreateTreeAndButtons();
    tree->SetRootCaption(_("Struktura zakwaterowania"));
    tree->SetSpace(space);
    DoLayout();
    SetSearchAccelerator(this);
}

void TFZakwStruktura::DoLayout()
{
    tree->SetMinSize(wxSize(500, 400));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(chooseButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(toolbar, 0, wxEXPAND, 0);
    top->Add(tree, 1, wxEXPAND, 0);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    SetSizerAndFit(top);
    CentreOnScreen();
}

// Empties the tree before reading, so a failed load leaves no items of the earlier space behind.
// The space is kept even then, which lets ReloadTree repeat the request.
bool TFZakwStruktura::LoadTree(const wxString& space, long root, int status)
{
    tree->SetSpace(space);
    if (!tree->IsEmpty())
        tree->DeleteAllItems();
    const bool loaded = tree->Load(root, status);
    this->space = space;
    const wxString sibling = _(L"Dodaj równorzędny");
    const wxString child = _(L"Dodaj podrzędny");
    toolbar->SetToolShortHelp(TFZakwStrukturaToolbar::ToolAddSibling, sibling);
    toolbar->SetToolLongHelp(TFZakwStrukturaToolbar::ToolAddSibling, sibling);
    toolbar->SetToolShortHelp(TFZakwStrukturaToolbar::ToolAddChild, child);
    toolbar->SetToolLongHelp(TFZakwStrukturaToolbar::ToolAddChild, child);
    // Runs after a failed load too, so the tools match the operator's rights in either case.
    ApplyRights();
    return loaded;
}

// Without the edit-tree right the whole toolbar goes, and Layout gives its strip to the tree.
// Otherwise both add tools share one answer, because IsCommandAllowed treats the two commands
// alike. The edit tool needs no call: the right it depends on has just been confirmed. An operator
// with 1873 and 1876 alone gets both add tools greyed and delete enabled.
void TFZakwStruktura::ApplyRights()
{
    if (!CategoryTreeRightsControl())
        return;
    if (!SessionHoldsRight(TFZakwStrukturaRightEditTree))
    {
        toolbar->Hide();
        Layout();
        return;
    }
    const bool add = IsCommandAllowed(CmdAddSibling);
    toolbar->EnableTool(TFZakwStrukturaToolbar::ToolAddSibling, add);
    toolbar->EnableTool(TFZakwStrukturaToolbar::ToolAddChild, add);
    toolbar->EnableTool(TFZakwStrukturaToolbar::ToolDelete, IsCommandAllowed(CmdDelete));
}

// Judges the command and not the element; the handlers check separately whether the element is
// served. The edit-tree right is required for every change, so holding 1876 without 1873 does not
// allow a delete. Commands not named here, such as collapse and expand, are allowed.
bool TFZakwStruktura::IsCommandAllowed(int command) const
{
    if (!CategoryTreeRightsControl())
        return true;
    const bool editTree = SessionHoldsRight(TFZakwStrukturaRightEditTree);
    switch (command)
    {
    case CmdAddSibling:
    case CmdAddChild:
        return editTree && (SessionHoldsRight(TFZakwStrukturaRightAddAnyLevel) ||
                            SessionHoldsRight(TFZakwStrukturaRightAddLastLevel));
    case CmdDelete:
        return editTree && SessionHoldsRight(TFZakwStrukturaRightDelete);
    case CmdEdit:
    case CmdMove:
        return editTree;
    default:
        return true;
    }
}

// The lookup comes first so that an id missing from the tree gives false without a selection being
// attempted.
bool TFZakwStruktura::SelectById(long id)
{
    if (!tree->FindItemById(id).IsOk())
        return false;
    return tree->SelectItemById(id);
}

bool TFZakwStruktura::IsServed(long id)
{
    return CategoryTreeIdHandled(SessionOperator.accommodationHandled, id);
}

void TFZakwStruktura::OnChoose(wxCommandEvent&)
{
    // The search key reaches here in editor mode too, where there is no choice.
    if (!chooseButton->IsShown())
        return;
    // The dialog stays open when the selected item is not accepted.
    if (ChooseSelected())
        FinishCategoryTreeDialog(this, wxID_OK);
}

void TFZakwStruktura::OnEdit(wxCommandEvent&)
{
    const wxTreeItemId item = SelectedItemOrWarn();
    if (TakeItem(item))
        EditElement(item);
}

// Falls back to the selection when the event names no item. An element outside the operator's
// branches is ignored silently here, whereas the edit command reaches EditElement and shows its
// message.
void TFZakwStruktura::OnItemActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem().IsOk() ? event.GetItem() : tree->GetSelection();
    if (TakeItem(item) && IsServed(chosenId))
        EditElement(item);
}

// Expects chosenId and parentId to belong to item, which is why both callers run TakeItem first.
// The checks come before the dialog is created, and a cancelled dialog leaves the tree untouched.
// After a save the item is changed in place, which keeps the expanded branches and the selection.
void TFZakwStruktura::EditElement(const wxTreeItemId& item)
{
    if (!IsServed(chosenId))
    {
        ShowCategoryTreeError(this, _(L"Brak praw do edycji poza zakresem obsługiwanych gałęzi"));
        return;
    }
    if (!MayEditCategoryTreeItem(this, tree, item, TFZakwStrukturaRightEditTree,
                                 TFZakwStrukturaRightEditParent, _("Brak praw do edycji danych drzewa")))
        return;
    TFZakwKategoria dialog(this);
    if (!dialog.Init(chosenId, parentId))
        return;
    if (dialog.ShowModal() != wxID_OK)
        return;
    tree->SetItemText(item, dialog.GetElementName());
    tree->SetItemMarked(item, dialog.IsInactive());
    // If the tree still held 7 after this save had moved the stored counter to 8, the next delete
    // would name 7 and look like a stale write.
    KeepStoredCounter(item, chosenId);
    AccommodationList.MarkOutOfDate();
}

// This workstation's own save moved the element's counter on: the tree takes
// the stored one, so that its move and delete name it.
void TFZakwStruktura::KeepStoredCounter(const wxTreeItemId& item, long id)
{
    if (MyTreeItemData* data = CategoryTreeItemData(tree, item))
        data->SetChangeCounter(ReadCategoryChangeCounter(id));
}

// Gives an empty text when the element is not in the tree or its item has no data.
wxString TFZakwStruktura::CounterOf(long id) const
{
    const MyTreeItemData* data = CategoryTreeItemData(tree, tree->FindItemById(id));
    return data ? data->GetChangeCounter() : wxString();
}

// Reads with root -1 and status 0, whatever the first load used. The shared list is marked even
// when the read fails, since the reload follows a change made here or elsewhere.
bool TFZakwStruktura::ReloadTree()
{
    const bool loaded = LoadTree(space, -1, 0);
    AccommodationList.MarkOutOfDate();
    return loaded;
}

void TFZakwStruktura::OnAddSibling(wxCommandEvent&)
{
    AddNew(CmdAddSibling);
}

void TFZakwStruktura::OnAddChild(wxCommandEvent&)
{
    AddNew(CmdAddChild);
}

// parentItem and parentId must describe the same element: the first places the new item, the
// second is stored with it. Init gets id 0 for a new element, and the real id is known only after
// the dialog has saved. The handled list is extended only if it already names places: "12,40"
// becomes "12,40,57" for a new element 57, without which the operator could not edit what was just
// added.
void TFZakwStruktura::AddAt(const wxTreeItemId& parentItem)
{
    if (!MayAddCategoryTreeItem(this, parentId, IsServed(parentId), TFZakwStrukturaRightAddAnyLevel))
        return;
    TFZakwKategoria dialog(this);
    if (!dialog.Init(0, parentId) || dialog.ShowModal() != wxID_OK)
        return;
    chosenId = dialog.GetElementId();
    KeepStoredCounter(AppendCategoryTreeItem(tree, parentItem, dialog.GetElementName(), chosenId, parentId,
                                             dialog.IsInactive()),
                      chosenId);
    AccommodationList.MarkOutOfDate();
    // Served until the next log-in reads the operator's places again.
    if (!SessionOperator.accommodationHandled.empty())
        SessionOperator.accommodationHandled << "," << wxString::Format("%ld", chosenId);
}

void TFZakwStruktura::OnDelete(wxCommandEvent&)
{
    if (!IsCommandAllowed(CmdDelete))
        return;
    const wxTreeItemId item = SelectedItemOrWarn();
    if (!item.IsOk())
        return;
    // Null means the item cannot be deleted, and the handler stops before asking for confirmation.
    const MyTreeItemData* data = CategoryTreeItemToDelete(this, tree, item);
    if (!data)
        return;
    if (!IsServed(data->GetCategoryId()))
    {
        ShowCategoryTreeError(this, _(L"Brak praw do edycji poza zakresem obsługiwanych gałęzi"));
        return;
    }
    if (!ConfirmCategoryTreeDelete(this))
        return;
    chosenId = data->GetCategoryId();
    // The counter the tree read: an element changed, moved or deleted by
    // another workstation since is not deleted.
    const wxString counter = data->GetChangeCounter();
    const wxString command =
        counter.empty()
            ? FormatCommand("<KATEGORIA_USUN ID_KATEGORIA=\"%ld\"/>", chosenId)
            : FormatCommand("<KATEGORIA_USUN ID_KATEGORIA=\"%ld\" ZMIANA_NR=\"%s\"/>", chosenId, counter);
    // A refused write may reload the tree through the callback, which destroys item and data. For
    // that reason counter is a copy, and nothing after a failure touches the item.
    if (!SendCategoryTreeWrite(this, command, counter, [this] { return ReloadTree(); }))
        return;
    // Removes the item with its children and frees its data object, so data must not be read past
    // this point.
    static_cast<wxTreeCtrl*>(tree)->Delete(item);
    AccommodationList.MarkOutOfDate();
}

void TFZakwStruktura::OnMove(wxCommandEvent&)
{
    if (!IsCommandAllowed(CmdMove))
        return;
    const wxTreeItemId item = SelectedItemOrWarn();
    if (!TakeItem(item))
        return;
    if (!IsServed(chosenId))
    {
        ShowCategoryTreeError(this, _(L"Brak praw do edycji poza zakresem obsługiwanych gałęzi"));
        return;
    }
    MoveElement();
}

// A move changes the place of a whole branch, so the tree is read again instead of being patched.
// The same reload is passed as a callback for the chooser to use when the write is refused.
void TFZakwStruktura::MoveElement()
{
    if (MoveCategoryThroughChooser(*this, chosenId, CounterOf(chosenId), [this] { return ReloadTree(); }))
        ReloadTree();
}

void TFZakwStruktura::OnCollapseAll(wxCommandEvent&)
{
    CollapseAll();
}

void TFZakwStruktura::OnExpandAll(wxCommandEvent&)
{
    ExpandAll();
}
} // namespace szk
