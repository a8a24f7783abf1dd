/*
 * Adds row states to a report list: the toolkit keeps the marks, while disabled rows and tree
 * levels live here in containers keyed by row index, so a deletion has to renumber them. Marks set
 * by code go through Check, which raises settingChecks while it works; OnToggled sees the flag and
 * stops the event. A user's tick reaches OnToggled after the mark has changed, and is either
 * passed on or undone.
 */
#include "controls/wxCheckedListCtrl.h"
#include <wx/settings.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxCheckedListCtrl, wxListCtrl);

wxCheckedListCtrl::wxCheckedListCtrl() = default;

wxCheckedListCtrl::wxCheckedListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, style, validator, name);
}

bool wxCheckedListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style, const wxValidator& validator, const wxString& name)
{
    // The caller's view type bits are masked out and report view is forced, so passing wxLC_LIST
    // still gives a report.
    if (!wxListCtrl::Create(parent, id, pos, size, (style & ~wxLC_MASK_TYPE) | wxLC_REPORT, validator, name))
        return false;
    EnableCheckBoxes(true);
    Bind(wxEVT_LIST_ITEM_CHECKED, &wxCheckedListCtrl::OnToggled, this);
    Bind(wxEVT_LIST_ITEM_UNCHECKED, &wxCheckedListCtrl::OnToggled, this);
    return true;
}

void wxCheckedListCtrl::Check(long item, bool checked)
{
    if (item < 0 || item >= GetItemCount() || IsItemChecked(item) == checked)
        return;
    settingChecks = true;
    CheckItem(item, checked);
    settingChecks = false;
}

bool wxCheckedListCtrl::IsChecked(long item) const
{
    return item >= 0 && item < GetItemCount() && IsItemChecked(item);
}

void wxCheckedListCtrl::CheckAll(bool checked)
{
    for (long i = 0; i < GetItemCount(); ++i)
        Check(i, checked);
}

int wxCheckedListCtrl::GetCheckedCount() const
{
    int count = 0;
    for (long i = 0; i < GetItemCount(); ++i)
        if (IsItemChecked(i))
            ++count;
    return count;
}

void wxCheckedListCtrl::EnableItem(long item, bool enable)
{
    if (item < 0 || item >= GetItemCount())
        return;
    if (enable)
        disabledItems.erase(item);
    else
        disabledItems.insert(item);
    // Enabling gives the row the list's own text colour, so a colour set on that row before is
    // lost.
    SetItemTextColour(item, enable ? GetTextColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

bool wxCheckedListCtrl::IsItemEnabled(long item) const
{
    return disabledItems.count(item) == 0;
}

void wxCheckedListCtrl::EnableAll(bool enable)
{
    for (long i = 0; i < GetItemCount(); ++i)
        EnableItem(i, enable);
}

void wxCheckedListCtrl::SetItemLevel(long item, int level)
{
    if (item >= 0 && item < GetItemCount())
        levels[item] = level;
}

int wxCheckedListCtrl::GetItemLevel(long item) const
{
    auto it = levels.find(item);
    return it == levels.end() ? 0 : it->second;
}

// With levels 0, 1, 2, 1, 0 the branch of row 0 ends at 4 and that of row 1 at 3. An index outside
// the list comes back unchanged, which makes an empty range.
long wxCheckedListCtrl::GetBranchEnd(long item) const
{
    if (item < 0 || item >= GetItemCount())
        return item;
    const int level = GetItemLevel(item);
    long end = item + 1;
    while (end < GetItemCount() && GetItemLevel(end) > level)
        ++end;
    return end;
}

bool wxCheckedListCtrl::DeleteItem(long item)
{
    if (!wxListCtrl::DeleteItem(item))
        return false;
    // Rows after the deleted one move up by one: with levels kept for rows 1, 2 and 4, deleting
    // row 2 leaves entries for 1 and 3.
    std::map<long, int> shiftedLevels;
    for (const auto& [i, level] : levels)
        if (i != item)
            shiftedLevels[i < item ? i : i - 1] = level;
    levels.swap(shiftedLevels);
    std::set<long> shifted;
    for (long i : disabledItems)
        if (i < item)
            shifted.insert(i);
        else if (i > item)
            shifted.insert(i - 1);
    disabledItems.swap(shifted);
    return true;
}

bool wxCheckedListCtrl::DeleteAllItems()
{
    disabledItems.clear();
    levels.clear();
    return wxListCtrl::DeleteAllItems();
}

void wxCheckedListCtrl::OnToggled(wxListEvent& event)
{
    // Marks set by the program are not reported.
    if (settingChecks)
        return;
    const long item = event.GetIndex();
    if (!IsItemEnabled(item))
    {
        // The mark has already flipped, so the opposite of the event's state puts it back; the
        // flag keeps this second change from being undone in turn.
        settingChecks = true;
        CheckItem(item, event.GetEventType() != wxEVT_LIST_ITEM_CHECKED);
        settingChecks = false;
        return;
    }
    // Without Skip the event would not reach the parent's handlers.
    event.Skip();
}
} // namespace szk
