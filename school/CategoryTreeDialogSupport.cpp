/*
 * Helpers without state of their own for dialogs over a category tree: they fill the toolbar,
 * check rights, find where a new element goes and send moves and deletes to the engine. The ids
 * come from the MyTreeItemData hung on the tree's items, and an item without that data is handled
 * like the root, which as a parent has id 0. The checks show their refusals themselves, so a
 * caller only has to stop on false or null. Adding and deleting start from the tree's items, while
 * writes go through SendCategoryTreeWrite, whose path depends on whether a change counter is
 * given.
 */
#include "school/CategoryTreeDialogSupport.h"

#include "controls/MyTreeCtrl.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"
#include "forms/ConflictReload.h"

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
struct CategoryTreeToolEntry
{
    int id;
    const wchar_t* caption;
    const char* icon;
};

// The "+" adds under the selected element and comes first: from the tree's
// top a new user builds school, direction and class with it alone.
const CategoryTreeToolEntry CategoryTreeToolEntries[] = {
    {CategoryToolAddChild, L"Dodaj podrzędny", "pics\\add.png"},
    {CategoryToolAddSibling, L"Dodaj równorzędny", "pics\\add_tree.png"},
    {CategoryToolEdit, L"Edytuj", "pics\\edit1.png"},
    {CategoryToolDelete, L"Usuń", "pics\\delete.png"},
};
} // namespace

void AddCategoryTreeTools(wxToolBar& toolbar, bool captionAsLongHelp)
{
    for (const CategoryTreeToolEntry& tool : CategoryTreeToolEntries)
    {
        // The table holds untranslated literals, so the caption is looked up at each call and
        // follows the locale in use then.
        const wxString caption = wxGetTranslation(tool.caption);
        toolbar.AddTool(tool.id, caption, LoadProgramIcon(tool.icon, 32), wxNullBitmap, wxITEM_NORMAL,
                        caption, captionAsLongHelp ? caption : wxString());
    }
    // wxToolBar needs Realize after tools are added, otherwise they may not appear.
    toolbar.Realize();
}

MyTreeItemData* CategoryTreeItemData(const MyTreeCtrl* tree, const wxTreeItemId& item)
{
    // IsOk comes first because GetItemData must not be asked about an invalid item. The cast gives
    // null both for an item without data and for data of another type.
    return item.IsOk() ? dynamic_cast<MyTreeItemData*>(tree->GetItemData(item)) : nullptr;
}

bool TakeCategoryTreeItem(const MyTreeCtrl* tree, const wxTreeItemId& item, long& id, long& parentId)
{
    const MyTreeItemData* data = CategoryTreeItemData(tree, item);
    if (!data)
        return false;
    id = data->GetCategoryId();
    parentId = data->GetParentId();
    return true;
}

bool CategoryTreeItemHasChildren(const MyTreeCtrl* tree, const wxTreeItemId& item)
{
    // GetFirstChild demands a cookie for later GetNextChild calls; here one child settles the
    // answer, so it is dropped.
    wxTreeItemIdValue cookie;
    return item.IsOk() && tree->GetFirstChild(item, cookie).IsOk();
}

bool CategoryTreeIdHandled(const wxString& handledIds, long id)
{
    return handledIds.empty() || CommaListContains(handledIds, wxString::Format("%ld", id));
}

void ShowCategoryTreeError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

bool CategoryTreeRightsControl()
{
    return ReadBoolField(SystemOptions, "BezpKontrolaPraw");
}

bool MayEditCategoryTreeItem(wxWindow* parent, const MyTreeCtrl* tree, const wxTreeItemId& item,
                             long editRight, long editParentRight, const wxString& noEditRight)
{
    // With rights control off neither right is looked at and every item passes, even an invalid
    // one.
    if (!CategoryTreeRightsControl())
        return true;
    if (!SessionHoldsRight(editRight))
    {
        ShowCategoryTreeError(parent, noEditRight);
        return false;
    }
    // The second right matters only for an item that has children in the tree as loaded, so a leaf
    // needs editRight alone.
    if (CategoryTreeItemHasChildren(tree, item) && !SessionHoldsRight(editParentRight))
    {
        ShowCategoryTreeError(parent, _(L"Brak praw do edycji gałęzi które posiadają elementy podrzędne"));
        return false;
    }
    return true;
}

bool MayAddCategoryTreeItem(wxWindow* parent, long parentId, bool served, long addAnyLevelRight)
{
    // The operator's range is checked before rights control, so it binds even when that control is
    // off.
    if (!served)
    {
        ShowCategoryTreeError(parent,
                              _(L"Dodanie grupy na tym pozomie nie jest możliwe.\nDodana grupa znalazłaby "
                                L"się poza zakresem obsługiwanym przez operatora"));
        return false;
    }
    if (!CategoryTreeRightsControl() || SessionHoldsRight(addAnyLevelRight))
        return true;
    // The elements directly under parentId are read from the engine, not from the tree. One row
    // with MA_POTOMKA "1" refuses the addition: with rows "0", "1", "0" the loop stops at the
    // second. A parent without elements gives no rows and passes, while a failed query counts as a
    // refusal.
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_LISTA WYZEJ=\"%ld\" />", parentId), true, false))
        return false;
    TEngineRecordset rows;
    rows.AttachQuery(query);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        if (rows.GetField("MA_POTOMKA") == "1")
        {
            ShowCategoryTreeError(parent, _(L"Brak praw do dodawania grup na poziomie innym niż ostatni"));
            return false;
        }
    }
    return true;
}

wxTreeItemId CategoryTreeSelectionOrWarn(wxWindow* parent, const MyTreeCtrl* tree)
{
    const wxTreeItemId item = tree->GetSelection();
    if (!item.IsOk())
        ShowCategoryTreeError(parent, _("Wybierz element drzewa"));
    return item;
}

bool CategoryTreePlaceForNew(wxWindow* parent, const MyTreeCtrl* tree, int command,
                             CategoryTreeNewPlace& place)
{
    const wxTreeItemId selected = CategoryTreeSelectionOrWarn(parent, tree);
    if (!selected.IsOk())
        return false;
    const wxTreeItemId root = tree->GetRootItem();
    // The root is given null data on purpose, so both commands below fall back to parent id 0.
    const MyTreeItemData* data = selected != root ? CategoryTreeItemData(tree, selected) : nullptr;
    // For a selected element with id 12 and parent 5, adding under it gives parentId 12 and the
    // element's own item; adding beside it gives parentId 5 and the item found for id 5.
    if (command == CategoryToolAddChild)
    {
        place.parentId = data ? data->GetCategoryId() : 0;
        place.receivingItem = selected;
    }
    else
    {
        place.parentId = data ? data->GetParentId() : 0;
        place.receivingItem = tree->FindItemById(place.parentId, root);
    }
    return true;
}

wxTreeItemId AppendCategoryTreeItem(MyTreeCtrl* tree, const wxTreeItemId& receivingItem,
                                    const wxString& caption, long id, long parentId, bool marked)
{
    // The tree takes ownership of the new MyTreeItemData and deletes it with the item. The two -1
    // values mean no image.
    const wxTreeItemId item =
        tree->AppendItem(receivingItem, caption, -1, -1, new MyTreeItemData(id, parentId));
    tree->SetItemMarked(item, marked);
    // EnsureVisible expands the collapsed branches above the item, so the selection that follows
    // lands on a visible row.
    tree->EnsureVisible(item);
    tree->SelectItem(item);
    return item;
}

MyTreeItemData* CategoryTreeItemToDelete(wxWindow* parent, const MyTreeCtrl* tree, const wxTreeItemId& item)
{
    MyTreeItemData* data = CategoryTreeItemData(tree, item);
    // The root is tested apart from the data, so it is refused even if it carries some.
    if (item == tree->GetRootItem() || !data)
    {
        ShowCategoryTreeError(parent, _(L"Usunięcie niemożliwe"));
        return nullptr;
    }
    if (CategoryTreeItemHasChildren(tree, item))
    {
        ShowCategoryTreeError(parent, _(L"Istnieją elementy podrzędne - usunięcie niemożliwe"));
        return nullptr;
    }
    return data;
}

bool ConfirmCategoryTreeDelete(wxWindow* parent)
{
    return wxMessageBox(_(L"Czy usunąć element?"), _("Pytanie"), wxOK | wxCANCEL | wxICON_QUESTION, parent) ==
           wxOK;
}

void FinishCategoryTreeDialog(wxDialog* dialog, int code)
{
    // EndModal is valid only while ShowModal is running. In the other case the code is just stored
    // and the window stays as it is.
    if (dialog->IsModal())
        dialog->EndModal(code);
    else
        dialog->SetReturnCode(code);
}

void CollapseCategoryTreeRoot(MyTreeCtrl* tree)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (root.IsOk())
        tree->Collapse(root);
}

void ExpandCategoryTreeRoot(MyTreeCtrl* tree)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (root.IsOk())
        tree->Expand(root);
}

std::unique_ptr<wxMenu> CreateCategoryTreeMenu(MyTreeCtrl* tree, const std::function<bool(int)>& allowed)
{
    std::unique_ptr<wxMenu> menu = tree->CreateContextMenu();
    if (!menu)
        return nullptr;
    // The loop relies on the ids of both enums running on from 1 to 5. FindItem guards Enable,
    // which must not be called for an id the menu lacks; collapse and expand all lie beyond the
    // range and keep their state.
    for (int command = CategoryToolAddSibling; command <= CategoryCmdMove; ++command)
        if (menu->FindItem(command))
            menu->Enable(command, allowed(command));
    return menu;
}

void PopupCategoryTreeMenu(MyTreeCtrl* tree, wxMenu* menu, const wxContextMenuEvent& event)
{
    if (!menu)
        return;
    wxPoint position(0, 0);
    const wxTreeItemId item = tree->GetSelection();
    // A mouse event carries screen coordinates, but PopupMenu expects them relative to the tree. A
    // keyboard event has wxDefaultPosition instead.
    if (event.GetPosition() != wxDefaultPosition)
        position = tree->ScreenToClient(event.GetPosition());
    else if (item.IsOk())
    {
        wxRect rect;
        // True limits the rectangle to the item's label, so the menu opens at its right edge. The
        // call fails for an item scrolled out of view, and the menu then opens at the tree's top
        // left corner.
        if (tree->GetBoundingRect(item, rect, true))
            position = wxPoint(rect.GetRight(), rect.GetTop());
    }
    tree->PopupMenu(menu, position);
}

bool SendCategoryTreeWrite(wxWindow* owner, const wxString& command, const wxString& changeCounter,
                           const std::function<bool()>& reloadTree)
{
    // Without a counter the command is written directly and reloadTree is not used, so it may be
    // empty. With one, the command must already contain the counter, since nothing here adds it.
    if (changeCounter.empty())
    {
        TEngineQuery query;
        return query.ExecuteWrite(command, true, false);
    }
    // Nothing is typed in a tree: the reload lists no values.
    return SaveEditOrOfferReload(owner, command, nullptr, reloadTree,
                                 [] { return std::vector<TShownValue>(); });
}

bool SendCategoryTreeMove(wxWindow* owner, long id, long newParentId, const wxString& changeCounter,
                          const std::function<bool()>& reloadTree)
{
    // The attribute brings its own leading space, so the command stays well formed with or without
    // it. For id 12, counter 3 and new parent 5 the attributes read ID_KATEGORIA="12"
    // ZMIANA_NR="3" WYZEJ="5".
    const wxString counter =
        changeCounter.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", changeCounter);
    return SendCategoryTreeWrite(owner,
                                 FormatCommand("<KATEGORIA_PRZENIES ID_KATEGORIA=\"%ld\"%s WYZEJ=\"%ld\"/>",
                                               id, XmlFragment{counter}, newParentId),
                                 changeCounter, reloadTree);
}

wxString ReadCategoryChangeCounter(long id)
{
    TEngineQuery query;
    // An empty result passed on to SendCategoryTreeWrite selects its direct write.
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), false, false))
        return wxString();
    return query.GetField("ZMIANA_NR");
}
} // namespace szk
