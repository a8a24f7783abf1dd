// The rows of a check list: cells, a data value, a level, a mark and an
// enabled flag per row. Views draw what it answers and hear of changes.
#pragma once
#include <functional>
#include <vector>
#include <wx/defs.h>
#include <wx/string.h>

namespace szk
{
class TCheckListModel
{
public:
    // Rows [first, last) changed; the count may have changed too.
    using ChangeListener = std::function<void(long first, long last)>;

    long AddRow(std::vector<wxString> cells, wxUIntPtr data = 0, int level = 0);
    void Clear();
    // These rows (unchecked, enabled, level 0) in place of those held, told
    // to the views once.
    void Reset(std::vector<std::vector<wxString>> cells);
    long GetCount() const { return long(rows.size()); }

    wxString GetText(long row, int column) const;
    wxUIntPtr GetData(long row) const;
    // Depth in a tree shown as a list; a row's branch is the row and the
    // rows after it of a greater level.
    int GetLevel(long row) const;
    // One past the last row of the row's branch.
    long GetBranchEnd(long row) const;

    bool IsChecked(long row) const;
    void Check(long row, bool checked = true);
    // Marks the enabled rows of [first, last) at once.
    void CheckEnabled(long first, long last, bool checked);
    int GetCheckedCount() const;
    // Disabled rows cannot be toggled by the user (the program still can).
    bool IsEnabled(long row) const;
    void Enable(long row, bool enable = true);

    void SetListener(ChangeListener listener) { this->listener = std::move(listener); }

private:
    struct Row
    {
        std::vector<wxString> cells;
        wxUIntPtr data = 0;
        int level = 0;
        bool checked = false;
        bool enabled = true;
    };
    bool Valid(long row) const { return row >= 0 && row < GetCount(); }
    void Changed(long first, long last) const;

    std::vector<Row> rows;
    ChangeListener listener;
};
} // namespace szk
