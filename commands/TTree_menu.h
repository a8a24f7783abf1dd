// The side command tree of the main window: for the record or area in view
// one branch of operations, filtered by the operator's rights. Activating an
// item (double click, Enter, context menu, middle click) sends
// EVT_SIDE_TREE_COMMAND with the item's command id.
//
// The main window creates one tree, gives it its dispatcher, binds
// EVT_SIDE_TREE_COMMAND (prepares the page the event's target names, then
// runs SideTreeDispatcher::Dispatch with the id) and
// EVT_SIDE_TREE_TEMPLATE_HELP (the template-help tool) and
// EVT_SIDE_TREE_BRANCH_SHOWN (the side menu's width follows the content),
// and calls ShowBranch whenever it shows a record page or an area.
#pragma once
#include "commands/SideTreeCommandEvent.h"
#include <wx/treectrl.h>

class wxMenu;

namespace szk
{
class SideTreeDispatcher;
class TTemplateList;

// Command id of one item; 0 for the template "Historia" nodes.
class TTree_menuItemData : public wxTreeItemData
{
public:
    explicit TTree_menuItemData(long commandId, bool command = false) : commandId(commandId), command(command)
    {
    }
    long GetCommandId() const { return commandId; }
    // Whether the item runs an operation (a leaf command or a template item).
    bool IsCommand() const { return command; }
    void SetCommand(bool value) { command = value; }
    // A disabled item (its operation has no window yet) runs nothing.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

private:
    long commandId;
    bool command;
    bool enabled = true;
};

class TTree_menu : public wxTreeCtrl
{
public:
    // Context menu commands.
    static constexpr int MenuRun = 39;
    static constexpr int MenuNewWindow = 40;
    static constexpr int MenuCancel = 214;

    TTree_menu(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize,
               long style = wxSUNKEN_BORDER | wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_NO_LINES);

    // Operations of the items (availability, rights, and commands that no
    // window handles); without one every item is enabled. Not owned.
    void SetDispatcher(SideTreeDispatcher* value);
    SideTreeDispatcher* GetDispatcher() const { return dispatcher; }
    // Templates of the template items (default: SessionTemplateList()).
    void SetTemplateList(TTemplateList* value) { templates = value; }

    // Appends an item; with the rights filter on only under a valid parent
    // and with the right numbered like the command id. Invalid when refused.
    wxTreeItemId AddItem(const wxTreeItemId& parent, const wxString& label, int image, int selectedImage,
                         long commandId);
    // Appends (or inserts at the position) an item without the rights
    // filter; an item with a command id is disabled when its operation has
    // no window.
    wxTreeItemId AppendPlainItem(const wxTreeItemId& parent, const wxString& label, int image,
                                 long commandId);
    wxTreeItemId InsertPlainItem(const wxTreeItemId& parent, size_t position, const wxString& label,
                                 int image, long commandId);

    // Shows the branch of a record kind (1000 pupil, 1093 teacher, 1158
    // operator, 1182 cash desk, 1191 reports, 1226 administration, 1252 and
    // 1287 group, 1602 and 1603 kindergarten group, 1867 element, 1868 room,
    // 1869 resident, 1572 guardian, 1523 ward; 1003, 1095, 1160, 1223, 1573,
    // 1525 the short branches) for a category (0: none). Any other id
    // empties the tree. The same branch
    // shown again keeps its items; only the certificate templates of 1000
    // and 1252 follow the new category.
    void ShowBranch(long branchId, long categoryId);
    // Builds the branch shown anew for its category (after the session's
    // template list changed).
    void RebuildBranch();
    // Command id of the root; 0 without a root.
    long GetBranchId() const;
    // The branch last asked for, also one that builds no items (an empty
    // tree, such as the employer search's list).
    long GetShownBranchId() const { return shownBranchId; }
    // Width in pixels that shows every item's caption whole, expanded or
    // not (with the expand marks, icons and a vertical scroll bar).
    int GetContentWidth() const;
    long GetCategoryId() const { return categoryId; }
    // PARINT2 of the category's school unit; 0 when none.
    long GetUnitParameter() const { return unitParameter; }
    bool IsRightsFilterOn() const { return rightsFilter; }
    wxTreeItemId GetPupilCertificateNode() const { return pupilCertificates; }
    wxTreeItemId GetGroupCertificateNode() const { return groupCertificates; }

    // Command id of the selected item, recorded as the last menu command
    // ("Menu boczne- " and the item's text); 0 for no selection or the root.
    // A disabled item, or one the operator's rights refuse now, gives 0 and
    // records nothing.
    long GetSelectedCommandId();
    // The same for an item.
    long GetItemCommandId(const wxTreeItemId& item);
    // Whether the item runs when activated (enabled, rights allowing).
    bool IsItemUsable(const wxTreeItemId& item) const;
    // Greys again every item after operations were registered.
    void RefreshAvailability();

    // Command remembered by the last context menu.
    long GetRememberedCommandId() const { return rememberedCommand; }
    // Runs a context menu command (MenuRun or MenuNewWindow) for the
    // remembered command.
    void RunContextCommand(int menuId);

protected:
    // Shows the context menu; the chosen command id, or wxID_NONE.
    virtual int ChooseContextMenuCommand(wxMenu& menu);

private:
    TTree_menuItemData* DataOf(const wxTreeItemId& item) const;
    long ReadCommandId(const wxTreeItemId& item);
    // Marks the item as one that runs an operation and greys it when the
    // operation has no window.
    void MarkCommand(const wxTreeItemId& item);
    void ApplyAvailability(const wxTreeItemId& item);
    void RefreshAvailabilityBelow(const wxTreeItemId& item);
    TTemplateList& Templates();
    // The nodes' pictures, read when the first node is added: the tree the
    // main window starts with is empty.
    void LoadImages();
    void BuildBranch(long branchId);
    void RefreshCertificates(const wxTreeItemId& node, long groupId, long base);
    void SendCommand(long commandId, const wxString& text, SideTreeTarget target);
    void NotifyBranchShown(long branchId);
    // Whether the item is a template group without templates.
    bool IsEmptyTemplateGroup(const wxTreeItemId& item, long id) const;
    void SayTemplateGroupEmpty(long id);
    // The same, saying so when it is.
    bool SaidTemplateGroupEmpty(const wxTreeItemId& item, long id);

    void OnActivated(wxTreeEvent& event);
    void OnItemMenu(wxTreeEvent& event);
    void OnMiddleClick(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    // A greyed item says why when the pointer rests on it.
    void OnGetToolTip(wxTreeEvent& event);

    wxTreeItemId root;
    long categoryId = 0;
    long shownBranchId = 0;
    // RebuildBranch at work: the tree takes no focus.
    bool rebuilding = false;
    long unitParameter = 0;
    bool rightsFilter = false;
    wxTreeItemId pupilCertificates;
    wxTreeItemId groupCertificates;

    SideTreeDispatcher* dispatcher = nullptr;
    TTemplateList* templates = nullptr;
    long rememberedCommand = 0;
    wxString rememberedText;
    bool rememberedEmptyGroup = false;
};
} // namespace szk
