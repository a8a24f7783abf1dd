// Report list with a check box in every row. Ticking a row sends the
// toolkit's wxEVT_LIST_ITEM_CHECKED / wxEVT_LIST_ITEM_UNCHECKED after the
// mark has flipped; a disabled row cannot be ticked by the user.
#pragma once
#include <map>
#include <set>
#include <wx/listctrl.h>

namespace szk
{
class wxCheckedListCtrl : public wxListCtrl
{
public:
    wxCheckedListCtrl();
    wxCheckedListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxSUNKEN_BORDER,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = "wxCheckedListCtrl");
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxSUNKEN_BORDER,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = "wxCheckedListCtrl");

    void Check(long item, bool checked = true);
    bool IsChecked(long item) const;
    void CheckAll(bool checked = true);
    int GetCheckedCount() const;
    // Rows that the user cannot tick or untick (the program still can).
    void EnableItem(long item, bool enable = true);
    bool IsItemEnabled(long item) const;
    void EnableAll(bool enable = true);

    // Depth of a row in a tree shown as a list (0 by default); a row's
    // branch is the row and the rows after it of a greater level.
    void SetItemLevel(long item, int level);
    int GetItemLevel(long item) const;
    // One past the last row of the row's branch.
    long GetBranchEnd(long item) const;

    // Also forget the rows' enabled state and level.
    bool DeleteItem(long item);
    bool DeleteAllItems();

private:
    void OnToggled(wxListEvent& event);

    std::set<long> disabledItems;
    std::map<long, int> levels;
    bool settingChecks = false;

    wxDECLARE_DYNAMIC_CLASS(wxCheckedListCtrl);
};
} // namespace szk
