/*
 * Lets the operator edit or choose from a tree of groups or of subjects, with the space string
 * deciding which engine commands and checks apply. Toolbar, menu and double click lead to the
 * command methods, which check rights, take the ids from the tree item into chosenId and parentId,
 * and then branch by space. Adding, editing and deleting change the tree item in place once the
 * engine or the data dialog has succeeded, while a move reads the whole tree again. LoadTree must
 * come first, because it sets the space.
 */
#include "school/TFGrupa.h"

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
#include "forms/ConflictReload.h"
#include "lists/TWyborGrupy.h"
#include "school/CategoryTreeDialogSupport.h"
#include "school/TFGrupaToolbar.h"
#include "school/TFKategoria.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>

namespace szk
{
namespace
{
// Without it the group tree cannot be changed at all (rights control on).
const long TFGrupaRightEditTree = 1349;
// Adding at any level, and editing an element that has sub-elements.
const long TFGrupaRightAddAnyLevel = 1350;
// Passed to MayEditCategoryTreeItem when a group is edited; the right above it goes to
// MayAddCategoryTreeItem when one is added.
const long TFGrupaRightEditParent = 1352;

// Last names accepted by the two prompts, shared by every tree dialog.
wxString TFGrupaRenameMemory;
wxString TFGrupaAddMemory;

// Longest subject name a new subject gets.
const size_t TFGrupaMaxSubjectName = 200;

} // namespace

// The menu range relies on the command ids being contiguous, with CmdAddSibling lowest and
// CmdExpandAll highest. A command placed outside that range would not reach OnCommand.
wxBEGIN_EVENT_TABLE(TFGrupa, TFCategoryTreeDialog)
    EVT_BUTTON(wxID_OK, TFGrupa::OnOk)
    EVT_MENU(wxID_OK, TFGrupa::OnOk)
    EVT_MENU_RANGE(TFGrupa::CmdAddSibling, TFGrupa::CmdExpandAll, TFGrupa::OnCommand)
    EVT_TREE_ITEM_ACTIVATED(TFGrupa::ID_TREE, TFGrupa::OnItemActivated)
wxEND_EVENT_TABLE()

TFGrupa::TFGrupa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : TFCategoryTreeDialog(parent, id, title, pos, size, style)
{
    toolbar = new TFGrupaToolbar(this, wxID_ANY);
    // Creating the tree and buttons after the toolbar puts them behind it in the window order, and
    // DoLayout needs all of them to exist.
    CreateTreeAndButtons();
    SetTitle(_("Grupa"));
    DoLayout();
    SetSearchAccelerator(this);
}

void TFGrupa::DoLayout()
{
    tree->SetMinSize(wxSize(500, 400));
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableRow(1);
    grid->AddGrowableCol(0);
    grid->Add(toolbar, 0, wxEXPAND, 0);
    grid->Add(tree, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(chooseButton, 0, wxALL | wxFIXED_MINSIZE, 5);
    buttons->Add(cancelButton, 0, wxALL | wxFIXED_MINSIZE, 5);
    grid->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(grid);
    CentreOnScreen();
}

bool TFGrupa::LoadTree(const wxString& space, long root, int status)
{
    // A second root cannot be added, so a reload starts from an empty tree.
    if (!tree->IsEmpty())
        tree->DeleteAllItems();
    tree->SetSpace(space);
    const bool loaded = tree->Load(root, status);
    // Stored even when loading failed, and before ApplyRights, which asks IsGroupSpace and so
    // depends on the new value.
    this->space = space;
    ApplyRights();
    return loaded;
}

void TFGrupa::ApplyRights()
{
    // Only the group space hides the whole toolbar, and only when rights control is on and the
    // operator lacks the right. In the other cases each tool is enabled or disabled by itself.
    if (IsGroupSpace() && CategoryTreeRightsControl() && !SessionHoldsRight(TFGrupaRightEditTree))
    {
        toolbar->Hide();
        Layout();
        return;
    }
    // Tool ids are passed on as command ids, so the two sets must keep the same values.
    for (int tool = TFGrupaToolbar::ToolAddSibling; tool <= TFGrupaToolbar::ToolDelete; ++tool)
        toolbar->EnableTool(tool, IsCommandAllowed(tool));
}

bool TFGrupa::IsCommandAllowed(int command) const
{
    // Commands outside CmdAddSibling to CmdMove change nothing in the tree, so CmdExpandAll is
    // allowed even when read-only. A new changing command has to lie within these bounds to be
    // refused by the checks below.
    if (command < CmdAddSibling || command > CmdMove)
        return true;
    if (readOnly)
        return false;
    return tree->IsCommandAllowed(command);
}

void TFGrupa::SetReadOnly()
{
    toolbar->Hide();
    // The flag makes IsCommandAllowed refuse changes that arrive by other routes than the hidden
    // toolbar and the switched-off menu. It also turns a double click from editing into choosing.
    readOnly = true;
    tree->SetMenuOff(true);
    Layout();
}

bool TFGrupa::SelectById(long id)
{
    // Looked up separately because the selection is made either way, and the caller needs to know
    // whether the id itself was there.
    const bool found = tree->FindItemById(id).IsOk();
    tree->SelectItemById(id);
    return found;
}

wxString TFGrupa::GetSelectedText() const
{
    const wxTreeItemId item = tree->GetSelection();
    return item.IsOk() ? tree->GetItemText(item) : wxString();
}

bool TFGrupa::IsGroupHandled(long id)
{
    return CategoryTreeIdHandled(SessionOperator.groupsHandled, id);
}

void TFGrupa::Finish(int code)
{
    FinishCategoryTreeDialog(this, code);
}

void TFGrupa::OnOk(wxCommandEvent&)
{
    // If the selection cannot be chosen, the dialog stays open and chosenId is 0.
    if (ChooseSelected())
        Finish(wxID_OK);
}

void TFGrupa::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case CmdAddSibling:
        AddSibling();
        break;
    case CmdAddChild:
        AddChild();
        break;
    case CmdEdit:
        EditItem();
        break;
    case CmdDelete:
        DeleteItem();
        break;
    case CmdMove:
        MoveItem();
        break;
    case CmdCollapseAll:
        CollapseAll();
        break;
    case CmdExpandAll:
        ExpandAll();
        break;
    default:
        event.Skip();
    }
}

void TFGrupa::OnItemActivated(wxTreeEvent& event)
{
    // An activation without a valid item falls back to the selected one. TakeItem then refuses the
    // root and stores the ids that the editing methods below read.
    const wxTreeItemId item = event.GetItem().IsOk() ? event.GetItem() : SelectedItemOrWarn();
    if (!item.IsOk() || !TakeItem(item))
        return;
    // In an editable tree outside SelectLeafOnActivate, a double click edits and never closes the
    // dialog. A group outside the handled ones is passed over silently here, whereas EditItem
    // reports it; further group rights are left to EditGroup.
    if (!readOnly && selectionMode != SelectLeafOnActivate)
    {
        if (IsGroupSpace() && IsGroupHandled(chosenId))
            EditGroup(item);
        else if (IsSubjectSpace() && IsCommandAllowed(CmdEdit))
            RenameSubject(item);
        return;
    }
    if (chosenId != 0)
        Finish(wxID_OK);
}

void TFGrupa::EditItem()
{
    if (!IsCommandAllowed(CmdEdit))
        return;
    const wxTreeItemId item = SelectedItemOrWarn();
    // TakeItem must succeed before the branch, because EditGroup and RenameSubject get the
    // element's id from chosenId, not from the item.
    if (!item.IsOk() || !TakeItem(item))
        return;
    if (IsGroupSpace())
        EditGroup(item);
    else if (IsSubjectSpace())
        RenameSubject(item);
}

// Expects chosenId and parentId to belong to the item already. The handled-groups check comes
// before the general rights check, so an element outside that range gets its own message.
void TFGrupa::EditGroup(const wxTreeItemId& item)
{
    if (!IsGroupHandled(chosenId))
    {
        ShowCategoryTreeError(this, _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    if (!MayEditCategoryTreeItem(this, tree, item, TFGrupaRightEditTree, TFGrupaRightEditParent,
                                 _(L"Brak praw do edycji danych kierunków i grup")))
        return;
    TFKategoria dialog(this);
    if (!dialog.Load(chosenId, parentId))
        return;
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The caption and the inactive mark are updated on the existing item, which spares a reload
    // and keeps the selection and the opened branches.
    tree->SetItemText(item, dialog.GetGroupName());
    tree->SetItemMarked(item, dialog.IsInactive());
    GroupList.MarkOutOfDate();
}

// Expects parentId from AddNew, with 0 standing for the top of the tree, where the operator must
// confirm first. A refusal or cancel leaves chosenId at 0, as AddNew set it.
void TFGrupa::AddGroup(const wxTreeItemId& receivingItem)
{
    if (!MayAddCategoryTreeItem(this, parentId, IsGroupHandled(parentId), TFGrupaRightAddAnyLevel))
        return;
    if (parentId == 0 && !ConfirmTopLevelGroup())
        return;
    TFKategoria dialog(this);
    // Shown whatever preparing reported; its errors have been shown.
    dialog.Load(0, parentId);
    if (dialog.ShowModal() != wxID_OK)
        return;
    chosenId = dialog.GetGroupId();
    AppendCategoryTreeItem(tree, receivingItem, dialog.GetGroupName(), chosenId, parentId,
                           dialog.IsInactive());
    GroupList.MarkOutOfDate();
    // The new group joins the operator's handled groups, so it can be edited at once: "3,7"
    // becomes "3,7,12" for id 12. An empty list means all groups are handled and must stay empty,
    // since adding an id would narrow it to that one.
    if (!SessionOperator.groupsHandled.empty())
        SessionOperator.groupsHandled += wxString::Format(",%ld", chosenId);
}

// "No" is the default button, so pressing Enter by habit does not create a main branch.
bool TFGrupa::ConfirmTopLevelGroup()
{
    return wxMessageBox(
               _(L"Nowy element będzie gałęzią główną drzewa (szkołą), a gałąź główna nie może być "
                 L"grupą docelową przeniesienia ani promocji uczniów.\nKierunek lub klasę dodaje się "
                 L"pod szkołą: wybierz szkołę i użyj „Dodaj podrzędny” (+).\n\nCzy dodać nową "
                 L"gałąź główną?"),
               _("Pytanie"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES;
}

void TFGrupa::RenameSubject(const wxTreeItemId& item)
{
    // The change counter as stored when the rename starts; read again, with
    // the stored name then shown, after a refusal as stale.
    const long subject = chosenId;
    wxString counter, storedName;
    bool reloaded = false;
    const auto read = [&]
    {
        TEngineQuery query;
        if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", subject), true, false))
            return false;
        counter = query.GetField("ZMIANA_NR");
        storedName = query.GetField("NAZWA");
        return true;
    };
    // The counter is read before the prompt opens, so a change stored by someone else while the
    // operator is typing makes the counter sent with the rename out of date.
    if (!read())
        return;
    TFGrupaRenameMemory =
        wxGetTextFromUser(_("Nowa nazwa: "), _("Wprowadzenie danych"), TFGrupaRenameMemory, this);
    const wxString name = TFGrupaRenameMemory;
    // Cancel and an empty entry both come back as an empty string, and neither sends a command.
    if (name.empty())
        return;
    // The assignment both returns the result and remembers it. From then on the stored name is
    // shown instead of the typed one, and the caption below can follow it.
    const auto reload = [&] { return reloaded = read(); };
    const auto shown = [&] {
        return std::vector<TShownValue>{{"NAZWA", _("Nazwa"), reloaded ? storedName : name}};
    };
    const bool saved = SaveEditOrOfferReload(
        this,
        FormatCommand("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"%ld\" NAZWA=\"%s\" ZMIANA_NR=\"%s\" />", subject,
                      name, counter),
        nullptr, reload, shown);
    // A saved rename shows the typed name. If it was refused and reloaded, the item takes the
    // stored name: typing "Chemia" while "Biologia" was stored meanwhile gives "Biologia". With
    // neither, the caption stays as it was.
    if (saved || reloaded)
        tree->SetItemText(item, saved ? name : storedName);
}

void TFGrupa::AddSibling()
{
    AddNew(CmdAddSibling);
}

void TFGrupa::AddChild()
{
    AddNew(CmdAddChild);
}

// In a space that is neither groups nor subjects nothing is added, and chosenId remains 0.
void TFGrupa::AddAt(const wxTreeItemId& receivingItem)
{
    if (IsGroupSpace())
        AddGroup(receivingItem);
    else if (IsSubjectSpace())
        AddSubject(receivingItem);
}

void TFGrupa::AddSubject(const wxTreeItemId& receivingItem)
{
    TFGrupaAddMemory = wxGetTextFromUser(_("Nazwa"), _("Wprowadzenie danych"), TFGrupaAddMemory, this);
    if (TFGrupaAddMemory.empty())
        return;
    // The shortened name goes both to the engine and into the tree, so the caption matches what
    // was sent. The remembered prompt text keeps its full length.
    const wxString name = TFGrupaAddMemory.Left(TFGrupaMaxSubjectName);
    long id = 0;
    if (!EngineSetId(FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"%ld\" NAZWA=\"%s\" PRZESTRZEN=\"%s\"/>", parentId,
                                   name, tree->GetSpace()),
                     id, true, false))
        return;
    chosenId = id;
    AppendCategoryTreeItem(tree, receivingItem, name, id, parentId);
}

void TFGrupa::DeleteItem()
{
    if (!IsCommandAllowed(CmdDelete))
        return;
    const wxTreeItemId item = SelectedItemOrWarn();
    if (!item.IsOk())
        return;
    // Null means the item may not be deleted, so nothing further is asked. The data belongs to the
    // tree item and is destroyed with it, which is why the id is copied to chosenId before the
    // deletion.
    const MyTreeItemData* data = CategoryTreeItemToDelete(this, tree, item);
    if (!data)
        return;
    if (IsGroupSpace() && !IsGroupHandled(data->GetCategoryId()))
    {
        ShowCategoryTreeError(this, _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
        return;
    }
    if (!ConfirmCategoryTreeDelete(this))
        return;
    chosenId = data->GetCategoryId();
    const wxString command = IsGroupSpace()
                                 ? FormatCommand("<GRUPA TYP_AKCJI=\"USUN\" ID_KATEGORIA=\"%ld\"/>", chosenId)
                                 : FormatCommand("<KATEGORIA_USUN ID_KATEGORIA=\"%ld\"/>", chosenId);
    // The engine deletes first; if it refuses, the item stays in the tree.
    if (!EngineExecuteWrite(command, true, false))
        return;
    // The cast makes the call use the Delete declared in wxTreeCtrl instead of looking the name up
    // in MyTreeCtrl.
    static_cast<wxTreeCtrl*>(tree)->Delete(item);
    GroupList.MarkOutOfDate();
}

void TFGrupa::MoveItem()
{
    if (!IsCommandAllowed(CmdMove))
        return;
    const wxTreeItemId item = SelectedItemOrWarn();
    // Stores the id that both kinds of move read from chosenId, and stops a move of the root.
    if (!item.IsOk() || !TakeItem(item))
        return;
    if (IsGroupSpace())
    {
        if (!IsGroupHandled(chosenId))
        {
            ShowCategoryTreeError(this,
                                  _(L"Brak praw do edycji poza zakresem obsługiwanych kierunków i grup"));
            return;
        }
        MoveGroup();
    }
    else if (IsSubjectSpace())
        MoveSubject();
}

void TFGrupa::MoveGroup()
{
    TWyborGrupy* picker = GroupPickerInstance();
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() != wxID_OK)
        return;
    TEngineQuery query;
    // The group in chosenId is placed under the element selected in the picker, sent as WYZEJ. A
    // cancelled picker or a refused command returns before the reload, so the tree keeps its
    // present state.
    if (!query.ExecuteWrite(
            FormatCommand("<GRUPA TYP_AKCJI=\"PRZENIES\" ID_KATEGORIA=\"%ld\" WYZEJ=\"%ld\"/>", chosenId,
                          picker->GetSelectedId()),
            true, false))
        return;
    Reload();
    GroupList.MarkOutOfDate();
}

void TFGrupa::MoveSubject()
{
    // Reads the tree again only after a successful move, so otherwise the opened branches and the
    // selection remain.
    if (MoveCategoryThroughChooser(*this, chosenId))
        Reload();
}

void TFGrupa::Reload()
{
    // Rebuilding the tree invalidates every wxTreeItemId taken before, so callers must not use an
    // earlier item afterwards. chosenId and parentId are not reset.
    LoadTree(space, -1, 0);
}
} // namespace szk
