/*
 * Shows a tree of categories filled from an engine answer and guards its menu commands by the
 * session's rights. Load sends the query and hands the rows to Populate, whose new items pass
 * through DoInsertItem into idMap; OnDeleteItem takes them out again. FindItemById uses that map
 * to hang children under their parents without walking the tree. The menu is built for the current
 * selection with refused commands disabled, and OnCommand checks the right once more before it
 * lets the event travel on to the handler that does the work.
 */
#include "controls/MyTreeCtrl.h"

#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <vector>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
struct MyTreeCtrlMenuEntry
{
    int command;
    // Kept untranslated; wxGetTranslation is applied when the menu is built.
    const wchar_t* label;
};

// Menu of an item other than the root.
const MyTreeCtrlMenuEntry MyTreeCtrlItemMenu[] = {
    {MyTreeCtrl::AddSameLevel, L"&Dodaj grupę na wybranym poziomie"},
    {MyTreeCtrl::AddSubgroup, L"Dodaj &podgrupę"},
    {MyTreeCtrl::Edit, L"&Edytuj"},
    {MyTreeCtrl::Delete, L"&Usuń grupę"},
    {MyTreeCtrl::Move, L"&Przenieś"},
};

// Menu without a selected item.
const MyTreeCtrlMenuEntry MyTreeCtrlTreeMenu[] = {
    {MyTreeCtrl::CollapseAll, L"&Zwiń wszystko"},
    {MyTreeCtrl::ExpandAll, L"&Rozwiń wszystko"},
};

// Rights of the group tree's commands (besides the base right 1349): one of
// the two is needed; 0 for none.
struct MyTreeCtrlCommandRight
{
    int command;
    long right;
    long otherRight;
};

const long MyTreeCtrlBaseRight = 1349;

// A first right of 0 means the base right is enough, as for Edit. A command not listed here is
// allowed without any right.
const MyTreeCtrlCommandRight MyTreeCtrlRights[] = {
    {MyTreeCtrl::AddSameLevel, 1350, 1471}, {MyTreeCtrl::AddSubgroup, 1350, 1471}, {MyTreeCtrl::Edit, 0, 0},
    {MyTreeCtrl::Delete, 1351, 0},          {MyTreeCtrl::Move, 1466, 0},
};

// One answer row as the fill reads it.
struct MyTreeCtrlRow
{
    long id;
    long parentId;
    wxString branch;
    wxString name;
    wxString name1;
    long status1;
    wxString changeCounter;
};

// A column the answer lacks reads as empty text, so GetField is not asked for it.
wxString MyTreeCtrlField(TEngineRecordset& rows, const wxString& name)
{
    return rows.GetColumnIndex(name) ? rows.GetField(name) : wxString();
}
} // namespace

// The colour itself is the mark: IsItemMarked compares an item's background with it, so no
// unmarked item may be painted in this colour.
const wxColour MyTreeCtrl::MarkedColour(255, 166, 166);

wxIMPLEMENT_DYNAMIC_CLASS(MyTreeCtrl, wxTreeCtrl);

// The two tree entries answer only for a control with the id 1000. The menu range relies on
// AddSameLevel and Move being the lowest and highest of the guarded command ids.
wxBEGIN_EVENT_TABLE(MyTreeCtrl, wxTreeCtrl)
    EVT_TREE_ITEM_RIGHT_CLICK(1000, MyTreeCtrl::OnItemRightClick)
    EVT_TREE_BEGIN_LABEL_EDIT(1000, MyTreeCtrl::OnBeginLabelEdit)
    EVT_CONTEXT_MENU(MyTreeCtrl::OnContextMenu)
    EVT_MENU_RANGE(MyTreeCtrl::AddSameLevel, MyTreeCtrl::Move, MyTreeCtrl::OnCommand)
wxEND_EVENT_TABLE()

MyTreeCtrl::MyTreeCtrl()
{
    idMap.reserve(100);
    // Bound without an id, so idMap is kept up whatever id the control has.
    Bind(wxEVT_TREE_DELETE_ITEM, &MyTreeCtrl::OnDeleteItem, this);
}

MyTreeCtrl::MyTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
    idMap.reserve(100);
    Bind(wxEVT_TREE_DELETE_ITEM, &MyTreeCtrl::OnDeleteItem, this);
}

void MyTreeCtrl::OnDeleteItem(wxTreeEvent& event)
{
    // The entry goes only if it still points to this item. When two items share a category id, the
    // later one owns the entry, and deleting the earlier must not remove it.
    if (auto* own = dynamic_cast<MyTreeItemData*>(GetItemData(event.GetItem())))
        if (const auto found = idMap.find(own->GetCategoryId());
            found != idMap.end() && found->second == event.GetItem())
            idMap.erase(found);
    event.Skip();
}

// AppendItem ends up here, so items enter idMap as they are made. The root comes from AddRoot with
// no category data and is not in the map.
wxTreeItemId MyTreeCtrl::DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text, int image,
                                      int selectedImage, wxTreeItemData* data)
{
    const wxTreeItemId item = wxTreeCtrl::DoInsertItem(parent, pos, text, image, selectedImage, data);
    if (auto* own = dynamic_cast<MyTreeItemData*>(data); own && item.IsOk())
        idMap[own->GetCategoryId()] = item;
    return item;
}

bool MyTreeCtrl::Load(long topId, int status)
{
    // Populate depends on the order asked for here: rows of one branch together, and upper levels
    // before lower ones.
    const wxString command =
        FormatCommand("<KATEGORIA_LISTA_SKR WYZEJ=\"%ld\" STATUS=\"%d\" PRZESTRZEN=\"%s\" "
                      "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />",
                      topId, status, space);
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(command, answer, text, true, false))
        return false;
    TEngineRecordset rows;
    // The recordset gets a bare pointer while answer keeps the nodes, so answer must outlive rows.
    rows.Attach(answer.get(), MainEngineAdapter->GetAnswerKind() == 2 ? text : wxString());
    Populate(rows);
    return true;
}

void MyTreeCtrl::Populate(TEngineRecordset& rows)
{
    wxString caption = rootCaption;
    if (caption.empty())
        caption = space == "GRUPA" ? _(L"Lista kierunków i grup") : _(L"Lista przedmiotów");
    // A tree control takes only one root, so the tree must be empty when this is called.
    const wxTreeItemId root = AddRoot(caption);

    // The rows are read once: rows of a text answer exist one at a time.
    std::vector<MyTreeCtrlRow> all;
    all.reserve(size_t(rows.GetRowCount()));
    for (rows.First(); !rows.Eof(); rows.Next())
        all.push_back({StrToLong(MyTreeCtrlField(rows, "ID_KATEGORIA")),
                       StrToLong(MyTreeCtrlField(rows, "WYZEJ")), MyTreeCtrlField(rows, "GALAZ"),
                       MyTreeCtrlField(rows, "NAZWA"), MyTreeCtrlField(rows, "NAZWA1"),
                       StrToLong(MyTreeCtrlField(rows, "STATUS1")), MyTreeCtrlField(rows, "ZMIANA_NR")});

    // Indices are sorted and not the rows, because the loop below needs the rows of a branch side
    // by side in answer order.
    std::vector<size_t> top;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].parentId == 0)
            top.push_back(i);
    // Top items follow Polish collation; equal names keep their order in the answer.
    std::stable_sort(top.begin(), top.end(),
                     [&](size_t a, size_t b) { return PolishStrCompare(all[a].name, all[b].name) < 0; });

    for (const size_t t : top)
    {
        const MyTreeCtrlRow& branchRow = all[t];
        const wxTreeItemId branch =
            AppendItem(root, branchRow.name, -1, -1,
                       new MyTreeItemData(branchRow.id, branchRow.parentId, branchRow.changeCounter));
        if (branchRow.status1 != 0)
            SetItemMarked(branch, true);
        // Takes the rows after the top row while the branch stays the same. With branches 1, 1, 1,
        // 2 and top rows at 0 and 3, the scan from 0 adds rows 1 and 2 and stops at 3.
        for (size_t i = t + 1; i < all.size() && all[i].branch == branchRow.branch; ++i)
        {
            const MyTreeCtrlRow& row = all[i];
            // A parent not yet in the tree cannot be found, and the row then lands directly under
            // the branch.
            const wxTreeItemId parent = FindItemById(row.parentId, branch);
            const wxTreeItemId item = AppendItem(parent, row.name.empty() ? row.name1 : row.name, -1, -1,
                                                 new MyTreeItemData(row.id, row.parentId, row.changeCounter));
            if (row.status1 != 0)
                SetItemMarked(item, true);
        }
    }
    Expand(root);
}

wxTreeItemId MyTreeCtrl::FindItemById(long id, const wxTreeItemId& defaultItem) const
{
    const auto found = idMap.find(id);
    return found == idMap.end() ? defaultItem : found->second;
}

bool MyTreeCtrl::SelectItemById(long id)
{
    // An unknown id falls back to the root and still counts as success; false means a tree without
    // a root.
    const wxTreeItemId item = FindItemById(id, GetRootItem());
    if (!item.IsOk())
        return false;
    EnsureVisible(item);
    SelectItem(item);
    return true;
}

void MyTreeCtrl::SetItemMarked(const wxTreeItemId& item, bool marked)
{
    SetItemBackgroundColour(item, marked ? MarkedColour : wxColour(255, 255, 255));
}

bool MyTreeCtrl::IsItemMarked(const wxTreeItemId& item) const
{
    return GetItemBackgroundColour(item) == MarkedColour;
}

long MyTreeCtrl::SelectedCategory(bool leafOnly)
{
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk())
    {
        wxMessageBox(_("Wybierz element drzewa"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
        return 0;
    }
    if (item == GetRootItem())
    {
        wxMessageBox(_(L"Wybór elementu głównego (korzenia) jest niemożliwy"), _(L"Błąd"),
                     wxOK | wxICON_WARNING, this);
        return 0;
    }
    wxTreeItemIdValue cookie;
    const bool children = GetFirstChild(item, cookie).IsOk();
    if (leafOnly && children)
    {
        wxMessageBox(_(L"Istnieją elementy podrzędne - wybór niemożliwy"), _(L"Błąd"), wxOK | wxICON_WARNING,
                     this);
        return 0;
    }
    // Set only once the selection has passed the checks; a refused one leaves the earlier value
    // standing.
    hasChildren = children;
    auto* data = dynamic_cast<MyTreeItemData*>(GetItemData(item));
    // An item without category data gives 0 with no message, unlike the refusals above.
    return data ? data->GetCategoryId() : 0;
}

long MyTreeCtrl::GetSelectedId()
{
    return SelectedCategory(false);
}

long MyTreeCtrl::GetSelectedLeafId()
{
    return SelectedCategory(true);
}

// The same answer as GetSelectedId, but it shows no message and leaves hasChildren alone.
long MyTreeCtrl::GetSelectedIdQuiet() const
{
    const wxTreeItemId item = GetSelection();
    if (!item.IsOk() || item == GetRootItem())
        return 0;
    auto* data = dynamic_cast<MyTreeItemData*>(GetItemData(item));
    return data ? data->GetCategoryId() : 0;
}

bool MyTreeCtrl::IsCommandAllowed(int command) const
{
    // Rights count only in the "GRUPA" space and only while the option is on; otherwise every
    // command is allowed.
    if (space != "GRUPA" || !ReadBoolField(SystemOptions, "BezpKontrolaPraw"))
        return true;
    for (const MyTreeCtrlCommandRight& entry : MyTreeCtrlRights)
    {
        if (entry.command != command)
            continue;
        if (!SessionHoldsRight(MyTreeCtrlBaseRight))
            return false;
        if (entry.right == 0)
            return true;
        // AddSubgroup thus needs 1349 and either 1350 or 1471, while Delete needs both 1349 and
        // 1351. The test for 0 keeps an empty second right from being looked up.
        return SessionHoldsRight(entry.right) ||
               (entry.otherRight != 0 && SessionHoldsRight(entry.otherRight));
    }
    return true;
}

std::unique_ptr<wxMenu> MyTreeCtrl::CreateContextMenu()
{
    if (menuOff)
        return nullptr;
    const wxTreeItemId item = GetSelection();
    std::unique_ptr<wxMenu> menu;
    if (item.IsOk())
    {
        menu = std::make_unique<wxMenu>(_("Menu dla ") + GetItemText(item));
        // The root can only be given a subgroup, so its menu has that one entry.
        for (const MyTreeCtrlMenuEntry& entry : MyTreeCtrlItemMenu)
            if (item != GetRootItem() || entry.command == AddSubgroup)
                menu->Append(entry.command, wxGetTranslation(entry.label));
        // Enable expects an id that is in the menu, and for the root most are not, hence the
        // FindItem test.
        for (const MyTreeCtrlMenuEntry& entry : MyTreeCtrlItemMenu)
            if (menu->FindItem(entry.command))
                menu->Enable(entry.command, IsCommandAllowed(entry.command));
    }
    else
    {
        menu = std::make_unique<wxMenu>(_(L"Menu dla drzewa kierunków i grup"));
        for (const MyTreeCtrlMenuEntry& entry : MyTreeCtrlTreeMenu)
            menu->Append(entry.command, wxGetTranslation(entry.label));
    }
    return menu;
}

void MyTreeCtrl::OnItemRightClick(wxTreeEvent& event)
{
    // CreateContextMenu looks at the selection, so the item under the pointer has to be selected
    // first.
    if (event.GetItem().IsOk())
        SelectItem(event.GetItem());
    event.Skip();
}

void MyTreeCtrl::OnBeginLabelEdit(wxTreeEvent& event)
{
    event.Veto();
}

void MyTreeCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    std::unique_ptr<wxMenu> menu = CreateContextMenu();
    if (!menu)
        return;
    wxPoint position(0, 0);
    const wxTreeItemId item = GetSelection();
    // A menu asked for by keyboard comes with wxDefaultPosition. It opens at the right end of the
    // selected item's text, or at the client area's corner when there is no selection or the item
    // is out of view.
    if (event.GetPosition() != wxDefaultPosition)
        position = ScreenToClient(event.GetPosition());
    else if (item.IsOk())
    {
        wxRect rect;
        if (GetBoundingRect(item, rect, true))
            position = wxPoint(rect.GetRight(), rect.GetTop());
    }
    PopupMenu(menu.get(), position);
}

void MyTreeCtrl::OnCommand(wxCommandEvent& event)
{
    // Skipping passes the command on; a refused one stops here, even if it did not come from a
    // menu with the entry disabled.
    if (IsCommandAllowed(event.GetId()))
        event.Skip();
}
} // namespace szk
