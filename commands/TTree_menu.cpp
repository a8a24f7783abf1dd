/*
 * Builds one branch of the side menu, keeps its items in step with rights and available
 * operations, and turns clicks into command events. ShowBranch creates the root and its rows from
 * the catalogue, while the template list fills the template groups through the tree's own item
 * methods. Each item carries its command id in its data; the mouse and menu handlers read it
 * through ReadCommandId and pass it to SendCommand, which checks it again before the event goes
 * out. Category, unit parameter and rights filter are members that ShowBranch sets before
 * building, because the item methods and the template list depend on them.
 */
#include "commands/TTree_menu.h"
#include "commands/SideTreeCatalogue.h"
#include "commands/SideTreeDispatcher.h"
#include "commands/TTemplateList.h"
#include "core/CommandText.h"
#include "core/ProgramIcons.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace szk
{
namespace
{
// Pictures of the image list, in index order.
const wchar_t* const TTree_menuIcons[] = {
    L"folder_open.png",  // 0 branch roots, sections, template groups
    L"gear.png",         // 1 leaf commands
    L"envelope.png",     // 2 "Komunikacja"
    L"user_key.png",     // 3 operator "Dane"
    L"pie_chart.png",    // 4 "Płatności", "Finansowe"
    L"alarm_clock.png",  // 5 "Przypomnienie"
    L"star.png",         // 6 "Status"
    L"user.png",         // 7 pupil "Dane"
    L"printer.png",      // 8 "Wydruki"
    L"pen_nib.png",      // 9 "Zaświadczenia"
    L"notepad.png",      // 10 "Sprawy"
    L"user_card.png",    // 11 teacher and resident "Dane"
    L"tools.png",        // 12 "Operacje specjalne"
    L"pages.png",        // 13 "Zestawienia"
    L"cabinet.png",      // 14 "Kasa"
    L"shapes.png",       // 15 reports' "Wydruki definiowane"
    L"record_card.png",  // 16 "Osobowe"
    L"users.png",        // 17 group, element and room "Dane"
    L"list_window.png",  // 18 "Lista osób"
    L"chequered.png",    // 19 group and element "Operacje"
    L"arrow_up.png",     // 20 "Promocja uczniów"
    L"chart_phone.png",  // 21 "Informacje marketingowe"
    L"clipboard.png",    // 22 "Kontrolne"
    L"calendar.png",     // 23 "Terminarze"
    L"screen_pen.png",   // 24 "Ustawienia systemowe"
    L"disk_drive.png",   // 25 "Baza danych"
    L"floppy_pen.png",   // 26 "Eksport danych"
    L"window_clock.png", // 27 "Rok szkolny"
    L"printers.png",     // 28 "Wydruki seryjne"
    L"blue_book.png",    // 29 "Listy dziennikowe"
    L"bell.png",         // 30 "Akcje promocyjne"
    L"clipboard2.png",   // 31 "Wyniki nauczania", "Plan pracy"
};

// Every item below the parent with the path of command ids leading to it
// from the top row (an id a sibling shares counted by its turn), in tree order.
void WalkWithPaths(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& path,
                   const std::function<void(const wxTreeItemId&, const wxString&)>& visit)
{
    // Counted anew for each parent, because only siblings can clash. Two siblings with id 0 become
    // "/0.0" and "/0.1", and a template under node 1461 gets a path such as "/1461.0/10005.0".
    std::map<long, int> seen;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
    {
        const auto* data = dynamic_cast<const TTree_menuItemData*>(tree.GetItemData(child));
        const long id = data ? data->GetCommandId() : 0;
        const wxString childPath = path + wxString::Format("/%ld.%d", id, seen[id]++);
        // The parent is visited before its children, so a visitor that expands items opens them
        // from the top down.
        visit(child, childPath);
        WalkWithPaths(tree, child, childPath, visit);
    }
}

// These nodes are refilled when their branch is shown again for another category; their ids must
// match the catalogue rows, or BuildBranch will not remember the nodes.
const long TTree_menuPupilBranch = 1000;
const long TTree_menuGroupBranch = 1252;
const long TTree_menuPupilCertificates = 1461;
const long TTree_menuGroupCertificates = 1459;
const int TTree_menuCertificateKind = 37;
} // namespace

TTree_menu::TTree_menu(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &TTree_menu::OnActivated, this);
    Bind(wxEVT_TREE_ITEM_MENU, &TTree_menu::OnItemMenu, this);
    Bind(wxEVT_TREE_ITEM_MIDDLE_CLICK, &TTree_menu::OnMiddleClick, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &TTree_menu::OnSelChanged, this);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &TTree_menu::OnGetToolTip, this);
    // "*" expands the whole branch of the current item; with none (or the
    // hidden root) the toolkit would stop on an assertion.
    Bind(wxEVT_TREE_KEY_DOWN,
         [this](wxTreeEvent& event)
         {
             const int key = event.GetKeyCode();
             const bool expandAll = key == '*' || key == WXK_MULTIPLY || key == WXK_NUMPAD_MULTIPLY;
             const wxTreeItemId current = GetFocusedItem();
             // Returning without Skip swallows the key, so the toolkit's own expansion does not
             // start.
             if (expandAll && (!current.IsOk() || current == GetRootItem() || !ItemHasChildren(current)))
                 return;
             event.Skip();
         });
}

// Items store whether their command is available, so the whole tree is marked again after a
// change. With a null dispatcher every command counts as available.
void TTree_menu::SetDispatcher(SideTreeDispatcher* value)
{
    dispatcher = value;
    RefreshAvailability();
}

TTemplateList& TTree_menu::Templates()
{
    return templates ? *templates : SessionTemplateList();
}

// Runs before items are added and does its work only once.
void TTree_menu::LoadImages()
{
    if (GetImageList())
        return;
    auto* images = new wxImageList(22, 22, true);
    for (const wchar_t* picture : TTree_menuIcons)
    {
        wxBitmap icon = LoadProgramIcon(wxString(L"pics\\size22\\") + picture, 22);
        // An image list holds pictures of one size, so an icon of another size is scaled to 22 by
        // 22 first.
        if (icon.GetWidth() != 22 || icon.GetHeight() != 22)
            icon = wxBitmap(icon.ConvertToImage().Rescale(22, 22, wxIMAGE_QUALITY_HIGH));
        images->Add(icon);
    }
    // AssignImageList hands the list over to the control, which deletes it; SetImageList would
    // leave that to this class.
    AssignImageList(images);
}

TTree_menuItemData* TTree_menu::DataOf(const wxTreeItemId& item) const
{
    return item.IsOk() ? dynamic_cast<TTree_menuItemData*>(GetItemData(item)) : nullptr;
}

// An invalid parent gives an invalid item, so when the rights filter refuses a node, everything
// meant to go below it is refused as well. The item is not marked as a command here, because
// sections are added this way too.
wxTreeItemId TTree_menu::AddItem(const wxTreeItemId& parent, const wxString& label, int image,
                                 int selectedImage, long commandId)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    if (rightsFilter && !SessionHoldsRight(commandId))
        return wxTreeItemId();
    LoadImages();
    return AppendItem(parent, label, image, selectedImage, new TTree_menuItemData(commandId));
}

// Leaves out the rights filter of AddItem. Id 0 makes a plain node such as "Historia", which is
// neither marked as a command nor greyed.
wxTreeItemId TTree_menu::AppendPlainItem(const wxTreeItemId& parent, const wxString& label, int image,
                                         long commandId)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    LoadImages();
    const wxTreeItemId item = AppendItem(parent, label, image, -1, new TTree_menuItemData(commandId));
    if (commandId != 0)
        MarkCommand(item);
    return item;
}

wxTreeItemId TTree_menu::InsertPlainItem(const wxTreeItemId& parent, size_t position, const wxString& label,
                                         int image, long commandId)
{
    if (!parent.IsOk())
        return wxTreeItemId();
    const wxTreeItemId item =
        InsertItem(parent, position, label, image, -1, new TTree_menuItemData(commandId));
    if (commandId != 0)
        MarkCommand(item);
    return item;
}

// Does nothing for an invalid item, so the result of a refused AddItem can be passed on without a
// check.
void TTree_menu::MarkCommand(const wxTreeItemId& item)
{
    if (TTree_menuItemData* data = DataOf(item))
    {
        data->SetCommand(true);
        ApplyAvailability(item);
    }
}

// Grey text is only the visible sign; the stored flag is what later stops the item from running. A
// null colour brings back the control's default.
void TTree_menu::ApplyAvailability(const wxTreeItemId& item)
{
    TTree_menuItemData* data = DataOf(item);
    if (!data || !data->IsCommand())
        return;
    const bool enabled = !dispatcher || dispatcher->IsAvailable(data->GetCommandId());
    data->SetEnabled(enabled);
    SetItemTextColour(item, enabled ? wxNullColour : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

void TTree_menu::RefreshAvailability()
{
    const wxTreeItemId top = GetRootItem();
    if (top.IsOk())
        RefreshAvailabilityBelow(top);
}

// Each level of the recursion needs its own cookie, since the toolkit keeps the position among the
// siblings in it.
void TTree_menu::RefreshAvailabilityBelow(const wxTreeItemId& item)
{
    ApplyAvailability(item);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk(); child = GetNextChild(item, cookie))
        RefreshAvailabilityBelow(child);
}

// The branch id is read from the root item's data, so an empty tree gives 0.
long TTree_menu::GetBranchId() const
{
    const TTree_menuItemData* data = DataOf(GetRootItem());
    return data ? data->GetCommandId() : 0;
}

// Showing the branch that is already there refills only its certificate node, and the other items
// keep their expansion and selection. Any other branch is built from nothing. The category and
// unit parameter are set first because both ways pass them to the template list.
void TTree_menu::ShowBranch(long branchId, long category)
{
    shownBranchId = branchId;
    categoryId = category;
    // If the query fails or finds no unit, the parameter stays 0 and templates of every school
    // type are admitted.
    unitParameter = 0;
    if (category != 0)
    {
        TEngineQuery query;
        if (query.Execute(FormatCommand("<JEDNOSTKA_DANE ID_KATEGORIA=\"%ld\"/>", category)) &&
            query.GetFieldLong("ID") != 0)
            unitParameter = query.GetFieldLong("PARINT2");
    }

    // The root is tested as well, because an empty tree also reports branch 0 and would pass for a
    // branch asked for as 0.
    if (GetRootItem().IsOk() && GetBranchId() == branchId)
    {
        if (branchId == TTree_menuPupilBranch)
            RefreshCertificates(pupilCertificates, TTree_menuPupilCertificates, 10000);
        else if (branchId == TTree_menuGroupBranch)
            RefreshCertificates(groupCertificates, TTree_menuGroupCertificates, 12000);
        NotifyBranchShown(branchId);
        return;
    }

    DeleteAllItems();
    // The remembered nodes were deleted with the tree; BuildBranch sets them again only if the new
    // branch contains them.
    pupilCertificates = wxTreeItemId();
    groupCertificates = wxTreeItemId();
    // Read once per build, so all rows of a branch are filtered by the same setting.
    rightsFilter = SideTreeCatalogue::RightsFilterOn();
    BuildBranch(branchId);
    if (!rebuilding)
        SetFocus();
    Refresh();
    NotifyBranchShown(branchId);
}

// Item handles do not survive the deletion, so expansion and selection are remembered as paths of
// command ids and looked up in the new tree. An item that has disappeared simply finds no match.
void TTree_menu::RebuildBranch()
{
    if (!GetRootItem().IsOk())
        return;
    const long branchId = GetBranchId();
    // The items the operator opened and chose stay opened and chosen.
    std::set<wxString> expanded;
    wxString selectedPath;
    const wxTreeItemId selected = GetSelection();
    WalkWithPaths(*this, GetRootItem(), wxString(),
                  [&](const wxTreeItemId& item, const wxString& path)
                  {
                      if (IsExpanded(item))
                          expanded.insert(path);
                      if (selected.IsOk() && item == selected)
                          selectedPath = path;
                  });
    // The tree must be empty before ShowBranch is called: with the same branch still in place, it
    // would refresh the certificates and leave the other items alone.
    DeleteAllItems();
    // Another window's change (a template saved in its editor): the focus,
    // and so the window on top, stays where it is.
    rebuilding = true;
    ShowBranch(branchId, categoryId);
    if (GetRootItem().IsOk())
        WalkWithPaths(*this, GetRootItem(), wxString(),
                      [&](const wxTreeItemId& item, const wxString& path)
                      {
                          // A node that lost all its children in the rebuild is not expanded.
                          if (expanded.count(path) != 0 && ItemHasChildren(item))
                              Expand(item);
                          if (!selectedPath.empty() && path == selectedPath)
                              SelectItem(item);
                      });
    rebuilding = false;
}

// The event is processed at once, so its handlers run before ShowBranch returns. It is also sent
// when the branch was already there and only its certificates were refilled.
void TTree_menu::NotifyBranchShown(long branchId)
{
    SideTreeCommandEvent shown(EVT_SIDE_TREE_BRANCH_SHOWN, GetId());
    shown.SetEventObject(this);
    shown.SetCommandId(branchId);
    ProcessWindowEvent(shown);
}

// Measures every item, including those in collapsed nodes, so the width still suffices once
// everything is opened. An empty tree gives 0.
int TTree_menu::GetContentWidth() const
{
    int imageWidth = 0, imageHeight = 0;
    if (wxImageList* images = GetImageList())
        images->GetSize(0, imageWidth, imageHeight);
    const int indent = static_cast<int>(GetIndent());
    const bool rootShown = !HasFlag(wxTR_HIDE_ROOT);
    int widest = 0;
    // Depth 0: the top rows (the root's children when the root is hidden).
    const std::function<void(const wxTreeItemId&, int)> walk = [&](const wxTreeItemId& parent, int depth)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = GetFirstChild(parent, cookie); item.IsOk();
             item = GetNextChild(parent, cookie))
        {
            // With an indent of 19, an icon of 22 and a caption of 100 pixels, an item at depth 0
            // ends at 141 and one at depth 2 at 179.
            const int right = indent * (depth + 1) + imageWidth + GetTextExtent(GetItemText(item)).x;
            widest = std::max(widest, right);
            walk(item, depth + 1);
        }
    };
    const wxTreeItemId top = GetRootItem();
    if (!top.IsOk())
        return 0;
    if (rootShown)
        widest = indent + imageWidth + GetTextExtent(GetItemText(top)).x;
    walk(top, rootShown ? 1 : 0);
    // Gaps between mark, icon and caption, the frame and a scroll bar.
    return widest + 16 + (GetSize().x - GetClientSize().x) +
           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
}

// The node itself is kept and only its children are replaced, so its remembered handle stays
// valid. The empty label makes the template list add straight under this node instead of creating
// another group. An invalid node means that the branch was built without it.
void TTree_menu::RefreshCertificates(const wxTreeItemId& node, long groupId, long base)
{
    if (!node.IsOk())
        return;
    DeleteChildren(node);
    Templates().AddTemplateMenuItems(TTree_menuCertificateKind, *this, node, groupId, categoryId,
                                     unitParameter, base, wxString());
}

// Creates the rows in list order and stores each item at its row's index. This needs a parent to
// come before its children in the list. An unknown branch id leaves the tree without a root.
void TTree_menu::BuildBranch(long branchId)
{
    const SideTreeBranch* branch = SideTreeCatalogue::FindBranch(branchId);
    if (!branch)
        return;
    LoadImages();
    const wxTreeItemId top = AddRoot(branch->label, branch->icon, -1, new TTree_menuItemData(branch->id));

    SideTreeContext context = SideTreeContext::Current();
    // The context takes the filter stored by ShowBranch, so the catalogue and AddItem decide by
    // the same setting.
    context.rightsFilter = rightsFilter;
    const std::vector<SideTreeShownRow> shown = SideTreeCatalogue::ShownRows(branchId, context);
    std::vector<wxTreeItemId> items(shown.size());
    TTemplateList& list = Templates();
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const SideTreeRow& row = *shown[i].row;
        const wxTreeItemId parent = shown[i].parent < 0 ? top : items[size_t(shown[i].parent)];
        // A node that was refused or not created leaves an invalid entry, and the rows below it
        // are skipped in turn.
        if (!parent.IsOk())
            continue;
        switch (row.kind)
        {
        case SideTreeRowKind::Command:
            items[i] = AddItem(parent, row.label, row.icon, -1, row.id);
            MarkCommand(items[i]);
            break;
        case SideTreeRowKind::Section:
            items[i] = AddItem(parent, row.label, row.icon, -1, row.id);
            break;
        case SideTreeRowKind::TemplateGroup:
            items[i] =
                row.accommodationPath
                    ? list.AddResidentTemplateMenuItems(row.templateKind, *this, parent, row.id, categoryId,
                                                        unitParameter, row.templateBase, row.label)
                    : list.AddTemplateMenuItems(row.templateKind, *this, parent, row.id, categoryId,
                                                unitParameter, row.templateBase, row.label);
            // The certificate node is remembered so that ShowBranch can refill it for another
            // category without rebuilding the branch.
            if (branchId == TTree_menuPupilBranch && row.id == TTree_menuPupilCertificates)
                pupilCertificates = items[i];
            else if (branchId == TTree_menuGroupBranch && row.id == TTree_menuGroupCertificates)
                groupCertificates = items[i];
            break;
        case SideTreeRowKind::HistoryGroup:
            list.AddTemplateHistoryGroup(row.templateKind, *this, parent, row.id, row.templateBase,
                                         row.label);
            break;
        case SideTreeRowKind::Templates:
            // The empty label puts the templates directly under the parent, so no group id is
            // needed and 0 is passed.
            list.AddTemplateMenuItems(row.templateKind, *this, parent, 0, categoryId, unitParameter,
                                      row.templateBase, wxString());
            break;
        }
    }
}

// Availability comes from the flag stored in the item, but the rights are asked for at each use.
bool TTree_menu::IsItemUsable(const wxTreeItemId& item) const
{
    const TTree_menuItemData* data = DataOf(item);
    if (!data || !data->IsEnabled())
        return false;
    return data->GetCommandId() == 0 || SideTreeDispatcher::IsAllowed(data->GetCommandId());
}

// Gives 0 for the root and for an unusable item, so callers need only one test. A successful read
// also records the item as the last menu command, even when it was merely selected.
long TTree_menu::ReadCommandId(const wxTreeItemId& item)
{
    if (!item.IsOk() || item == GetRootItem() || !IsItemUsable(item))
        return 0;
    const long id = DataOf(item)->GetCommandId();
    SetLastMenuCommand(id, wxString(L"Menu boczne- ") + GetItemText(item));
    return id;
}

long TTree_menu::GetSelectedCommandId()
{
    return ReadCommandId(GetSelection());
}

long TTree_menu::GetItemCommandId(const wxTreeItemId& item)
{
    return ReadCommandId(item);
}

// The last gate before a command runs. A refused or unavailable id ends here silently.
void TTree_menu::SendCommand(long commandId, const wxString& text, SideTreeTarget target)
{
    // Rights hold whichever road the command came by.
    if (commandId == 0 || !SideTreeDispatcher::IsAllowed(commandId))
        return;
    if (dispatcher && !dispatcher->IsAvailable(commandId))
        return;
    SideTreeCommandEvent event(EVT_SIDE_TREE_COMMAND, GetId());
    event.SetEventObject(this);
    event.SetCommandId(commandId);
    event.SetItemText(text);
    event.SetTarget(target);
    // ProcessWindowEvent returns false when no handler took the event or when the handler skipped
    // it. The dispatcher then runs the command itself, whatever target was asked for, so a handler
    // that has run the command must not skip the event or it would run twice.
    if (!ProcessWindowEvent(event) && dispatcher)
        dispatcher->Dispatch(commandId);
}

void TTree_menu::OnGetToolTip(wxTreeEvent& event)
{
    const TTree_menuItemData* data = DataOf(event.GetItem());
    // Only greyed commands get a tip, giving the reason. The veto suppresses the tip for all other
    // items.
    if (dispatcher && data && data->IsCommand() && !data->IsEnabled())
        event.SetToolTip(dispatcher->WhyUnavailable(data->GetCommandId()));
    else
        event.Veto();
}

bool TTree_menu::IsEmptyTemplateGroup(const wxTreeItemId& item, long id) const
{
    // A template group runs nothing: empty, it says so.
    return !ItemHasChildren(item) && SideTreeCatalogue::HoldsOnlyTemplates(id);
}

// Histories and templates have different remedies: a history appears once a template is set to
// keep one, whereas an empty template group needs a template to be defined.
void TTree_menu::SayTemplateGroupEmpty(long id)
{
    const wxString text =
        SideTreeCatalogue::HoldsOnlyHistories(id)
            ? _(L"Żaden wzorzec wydruku nie zapisuje historii wydruków.\nHistorię zapisują wzorce "
                L"z zaznaczonym polem \"Zapisuj historię\" (Administracja → Ustawienia systemowe → Wzorce "
                L"wydruku).")
            : _(L"Brak zdefiniowanych wzorców wydruku w tej grupie.\nWzorce wydruku określa się w: "
                L"Administracja → Ustawienia systemowe → Wzorce wydruku.");
    wxMessageBox(text, _(L"Informacja"), wxOK | wxICON_INFORMATION, this);
}

bool TTree_menu::SaidTemplateGroupEmpty(const wxTreeItemId& item, long id)
{
    if (!IsEmptyTemplateGroup(item, id))
        return false;
    SayTemplateGroupEmpty(id);
    return true;
}

void TTree_menu::OnActivated(wxTreeEvent& event)
{
    const wxTreeItemId item = GetSelection();
    // This returns 0 for greyed or forbidden items, and leaving without Skip then also keeps the
    // node from opening or closing.
    const long id = GetSelectedCommandId();
    if (id == 0)
        return;
    // Only a node is opened or closed afterwards; a leaf's command may have
    // rebuilt the tree and the item is then gone.
    const bool node = ItemHasChildren(item);
    if (SaidTemplateGroupEmpty(item, id))
        return;
    SendCommand(id, GetItemText(item), SideTreeTarget::CurrentPage);
    // Skip lets the control carry out its normal opening or closing of the node.
    if (node)
        event.Skip();
}

// Waits until the menu closes and returns the chosen id, or wxID_NONE when it was dismissed, which
// OnItemMenu treats like "&Anuluj".
int TTree_menu::ChooseContextMenuCommand(wxMenu& menu)
{
    return GetPopupMenuSelectionFromUser(menu);
}

void TTree_menu::OnItemMenu(wxTreeEvent& event)
{
    // The menu is for the item clicked, not for an earlier selection.
    const wxTreeItemId item = event.GetItem();
    if (item.IsOk() && item != GetSelection())
        SelectItem(item);
    const long id = GetSelectedCommandId();
    if (id == 0)
        return;
    // Command, text and the empty-group state are copied before the menu opens, so
    // RunContextCommand works from these values and does not need the item again.
    rememberedCommand = id;
    rememberedText = GetItemText(GetSelection());
    rememberedEmptyGroup = IsEmptyTemplateGroup(GetSelection(), id);
    wxMenu menu(_(L"Menu"));
    menu.Append(MenuRun, _(L"&Uruchom"));
    menu.Append(MenuNewWindow, _(L"&Nowe okno"));
    menu.Append(MenuCancel, _(L"&Anuluj"));
    const int choice = ChooseContextMenuCommand(menu);
    if (choice == MenuRun || choice == MenuNewWindow)
        RunContextCommand(choice);
}

// Runs what OnItemMenu remembered last; ids other than the two run choices are ignored.
void TTree_menu::RunContextCommand(int menuId)
{
    if (menuId != MenuRun && menuId != MenuNewWindow)
        return;
    if (rememberedEmptyGroup)
    {
        SayTemplateGroupEmpty(rememberedCommand);
        return;
    }
    SendCommand(rememberedCommand, rememberedText,
                menuId == MenuNewWindow ? SideTreeTarget::NewSelectedPage : SideTreeTarget::CurrentPage);
}

void TTree_menu::OnMiddleClick(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // A middle click need not move the selection, so it is moved here first, because the command
    // is read from the selected item.
    if (item.IsOk() && item != GetSelection())
        SelectItem(item);
    const long id = GetSelectedCommandId();
    if (id == 0 || SaidTemplateGroupEmpty(GetSelection(), id))
        return;
    SendCommand(id, GetItemText(GetSelection()), SideTreeTarget::NewBackgroundPage);
}

void TTree_menu::OnSelChanged(wxTreeEvent& event)
{
    // Skipped first, so other handlers of the selection change still get it whichever way this
    // method ends.
    event.Skip();
    const long id = GetSelectedCommandId();
    if (id == 0)
        return;
    const SideTreeDispatcher::Target target = SideTreeDispatcher::Classify(id);
    long templateId = 0;
    // Classify also gives a template id for history items, so the ranges are tested here to leave
    // those at 0. Selecting 11042 looks up the help text of template 42, while 20042 reports no
    // template and no help.
    if (target.range == SideTreeDispatcher::Range::RecordTemplate ||
        target.range == SideTreeDispatcher::Range::SerialTemplate ||
        target.range == SideTreeDispatcher::Range::GroupSerialTemplate)
        templateId = target.templateId;
    SideTreeCommandEvent help(EVT_SIDE_TREE_TEMPLATE_HELP, GetId());
    help.SetEventObject(this);
    help.SetCommandId(id);
    help.SetItemText(GetItemText(GetSelection()));
    help.SetTemplateId(templateId);
    help.SetHelpTextId(templateId != 0 ? Templates().FindTemplateTextId(templateId) : 0);
    ProcessWindowEvent(help);
}
} // namespace szk
