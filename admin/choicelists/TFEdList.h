// "Listy wyboru": the values of the system's choice lists, one tree node per
// list and per value; every change is written when it is made and the
// process-wide dictionaries are reloaded after it.
#pragma once
#include <wx/dialog.h>
#include <wx/treebase.h>

class wxToolBar;
class wxTreeCtrl;
class wxTreeEvent;

namespace szk
{
// Data of a list node (id 0, only the group) and of a value node.
class ParTreeItemData : public wxTreeItemData
{
public:
    ParTreeItemData(long id, const wxString& group, long ownNumber, const wxString& name,
                    const wxString& text, long number, long changeCounter = 0)
        : id(id), group(group), ownNumber(ownNumber), name(name), text(text), number(number),
          changeCounter(changeCounter)
    {
    }

    long id;
    wxString group;
    long ownNumber;
    wxString name;
    wxString text;
    long number;
    // ZMIANA_NR of the value as read, sent with its edit.
    long changeCounter;
    // A list's node: the group's ZMIANA_NR read with its values, sent with a
    // save that replaces them.
    wxString groupCounter;
};

// One choice list of the tree: its caption and its parameter group.
struct ChoiceListGroup
{
    const wchar_t* caption;
    const char* group;
};

class TFEdList : public wxDialog
{
public:
    enum
    {
        ID_ADD = 1,
        ID_EDIT = 2,
        ID_DELETE = 3,
        ID_ADD_MANY = 4,
        ID_TREE = 5,
    };
    // Longest text the one-value prompt keeps.
    static constexpr size_t MaxPromptText = 60;
    // What the engine keeps of a value: an edited text longer is cut to it.
    static constexpr size_t MaxEditText = 100;

    TFEdList(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    // The lists of the tree, in tree order.
    static const ChoiceListGroup* Groups(size_t& count);

    // Fills the tree from the engine (the opener does before showing it).
    void BuildTree();
    // The list node of a group (invalid when the tree has none).
    wxTreeItemId FindGroupNode(const wxString& group) const;

    void AddValue();
    void EditValue();
    void DeleteValue();
    void AddManyValues();

    wxTreeCtrl* GetTree() const { return tree; }
    wxToolBar* GetToolbar() const { return toolbar; }

protected:
    // True when the group has an editor of its own that handled the command
    // (value: the edited node's data, null for a new value).
    virtual bool EditSpecial(const wxString& group, ParTreeItemData* value);

    // The node's list read again with its counter (moved on by the own
    // write); its value of the id (none: not valid).
    wxTreeItemId ReloadGroup(const wxTreeItemId& node, long id);
    // The current node's list read again, its value of the id (or the list)
    // selected; false when the value is not there.
    bool SelectReloaded(long id);
    // Reads the value of the node again (after its save or a refused one).
    bool ReloadValue(const wxTreeItemId& item);
    wxTreeItemId CurrentGroupNode() const;
    wxTreeItemId current;

private:
    void LoadGroupValues(const wxTreeItemId& node, const wxString& group);
    // Takes the selection; false (after the message) when the command may not
    // run on it.
    bool TakeSelection(const wxString& rootMessage, bool groupAllowed, const wxString& groupMessage);
    ParTreeItemData* DataOf(const wxTreeItemId& item) const;
    void OnPopup(wxTreeEvent& event);

    wxToolBar* toolbar = nullptr;
    wxTreeCtrl* tree = nullptr;
};
} // namespace szk
