// One category tree of the school (groups, subjects or accommodation places)
// whose items carry category ids, with a rights-aware context menu whose
// commands the owning window carries out.
#pragma once
#include <memory>
#include <unordered_map>
#include <wx/treectrl.h>

class wxMenu;

namespace szk
{
class TEngineRecordset;

class MyTreeItemData : public wxTreeItemData
{
public:
    MyTreeItemData(long id, long parentId, const wxString& changeCounter = wxString())
        : categoryId(id), parentId(parentId), changeCounter(changeCounter)
    {
    }
    // The category id (ID_KATEGORIA).
    long GetCategoryId() const { return categoryId; }
    long GetParentId() const { return parentId; }
    // The element's change counter as the tree read it (ZMIANA_NR).
    const wxString& GetChangeCounter() const { return changeCounter; }
    void SetChangeCounter(const wxString& counter) { changeCounter = counter; }

private:
    long categoryId;
    long parentId;
    wxString changeCounter;
};

class MyTreeCtrl : public wxTreeCtrl
{
public:
    // Context-menu commands, sent to the owner as menu commands.
    enum Command
    {
        AddSameLevel = 1,
        AddSubgroup = 2,
        Edit = 3,
        Delete = 4,
        Move = 5,
        CollapseAll = 6,
        ExpandAll = 7
    };

    MyTreeCtrl();
    MyTreeCtrl(wxWindow* parent, wxWindowID id = 1000, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTR_HAS_BUTTONS | wxTR_SINGLE);

    void SetSpace(const wxString& value) { space = value; }
    const wxString& GetSpace() const { return space; }
    void SetRootCaption(const wxString& value) { rootCaption = value; }
    const wxString& GetRootCaption() const { return rootCaption; }
    void SetMenuOff(bool value) { menuOff = value; }
    bool IsMenuOff() const { return menuOff; }

    // The categories under the top id with the status, from the engine;
    // false (message shown, tree unchanged) when the command fails.
    bool Load(long topId, int status);
    // Adds the rows to the tree (owners call it on an empty tree).
    void Populate(TEngineRecordset& rows);

    wxTreeItemId FindItemById(long id, const wxTreeItemId& defaultItem = wxTreeItemId()) const;
    // The item of the id (the root when none has it) made visible and
    // selected; false only without a root.
    bool SelectItemById(long id);
    void SetItemMarked(const wxTreeItemId& item, bool marked);
    bool IsItemMarked(const wxTreeItemId& item) const;

    // The selected category's id; 0 with a message when nothing or the root
    // is selected. Records whether the item has sub-items.
    long GetSelectedId();
    // The same, refusing items with sub-items as well.
    long GetSelectedLeafId();
    // The selected category's id, 0 for nothing or the root, no message.
    long GetSelectedIdQuiet() const;
    bool LastChoiceHasChildren() const { return hasChildren; }

    // Whether the operator's rights allow the context-menu command; holds
    // for every road that carries out the command.
    bool IsCommandAllowed(int command) const;
    // The context menu for the current selection; null when the menu is off.
    std::unique_ptr<wxMenu> CreateContextMenu();

    static const wxColour MarkedColour;

protected:
    wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text, int image,
                              int selectedImage, wxTreeItemData* data) override;

    void OnItemRightClick(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // Commands refused by rights stop here, whichever road sent them.
    void OnCommand(wxCommandEvent& event);
    // A deleted item leaves the id map, so no lookup returns a dead item.
    void OnDeleteItem(wxTreeEvent& event);

private:
    long SelectedCategory(bool leafOnly);

    wxString rootCaption;
    wxString space;
    bool hasChildren = false;
    bool menuOff = false;
    std::unordered_map<long, wxTreeItemId> idMap;

    wxDECLARE_DYNAMIC_CLASS(MyTreeCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
