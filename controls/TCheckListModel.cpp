/*
 * Holds the rows of a check list and reports changed ranges to one listener. Reading a row that
 * does not exist gives a neutral answer and writing to one does nothing, so a view may pass an
 * index of -1. Setting a mark or flag to the value it already has is not reported.
 */
#include "controls/TCheckListModel.h"
#include <algorithm>

namespace szk
{
long TCheckListModel::AddRow(std::vector<wxString> cells, wxUIntPtr data, int level)
{
    rows.push_back(Row{std::move(cells), data, level});
    // The range is the new row alone: the third row is reported as 2 to 3.
    Changed(GetCount() - 1, GetCount());
    return GetCount() - 1;
}

void TCheckListModel::Clear()
{
    rows.clear();
    // The range is empty, yet the report is needed: the view finds the removal by comparing
    // counts.
    Changed(0, 0);
}

void TCheckListModel::Reset(std::vector<std::vector<wxString>> cells)
{
    rows.clear();
    rows.reserve(cells.size());
    for (std::vector<wxString>& row : cells)
        rows.push_back(Row{std::move(row)});
    Changed(0, GetCount());
}

wxString TCheckListModel::GetText(long row, int column) const
{
    if (!Valid(row) || column < 0 || size_t(column) >= rows[size_t(row)].cells.size())
        return wxString();
    return rows[size_t(row)].cells[size_t(column)];
}

wxUIntPtr TCheckListModel::GetData(long row) const
{
    return Valid(row) ? rows[size_t(row)].data : 0;
}

int TCheckListModel::GetLevel(long row) const
{
    return Valid(row) ? rows[size_t(row)].level : 0;
}

long TCheckListModel::GetBranchEnd(long row) const
{
    if (!Valid(row))
        return row;
    const int level = GetLevel(row);
    long end = row + 1;
    // With levels 0, 1, 2, 1, 0 the branch of row 0 ends at 4 and that of row 1 at 3.
    while (end < GetCount() && GetLevel(end) > level)
        ++end;
    return end;
}

bool TCheckListModel::IsChecked(long row) const
{
    return Valid(row) && rows[size_t(row)].checked;
}

void TCheckListModel::Check(long row, bool checked)
{
    if (!Valid(row) || rows[size_t(row)].checked == checked)
        return;
    rows[size_t(row)].checked = checked;
    Changed(row, row + 1);
}

void TCheckListModel::CheckEnabled(long first, long last, bool checked)
{
    // In a list of 4 rows, -1 to 10 becomes 0 to 4; a reversed range leaves the loop nothing to
    // do.
    first = std::max(first, 0L);
    last = std::min(last, GetCount());
    bool changed = false;
    for (long i = first; i < last; ++i)
    {
        Row& row = rows[size_t(i)];
        if (row.enabled && row.checked != checked)
        {
            row.checked = checked;
            changed = true;
        }
    }
    // One report covers the whole range, however many of its rows changed.
    if (changed)
        Changed(first, last);
}

int TCheckListModel::GetCheckedCount() const
{
    int count = 0;
    for (const Row& row : rows)
        count += row.checked ? 1 : 0;
    return count;
}

bool TCheckListModel::IsEnabled(long row) const
{
    return !Valid(row) || rows[size_t(row)].enabled;
}

void TCheckListModel::Enable(long row, bool enable)
{
    if (!Valid(row) || rows[size_t(row)].enabled == enable)
        return;
    rows[size_t(row)].enabled = enable;
    Changed(row, row + 1);
}

void TCheckListModel::Changed(long first, long last) const
{
    if (listener)
        listener(first, last);
}
} // namespace szk
