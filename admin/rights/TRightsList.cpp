#include "admin/rights/TRightsList.h"
#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <unordered_map>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The label as the list shows it: six blanks per level, then the level's tag.
wxString LevelPrefix(int level)
{
    const wxString tag = level == 0 ? wxString("[-] ") : wxString::Format("[%d] ", level);
    return wxString(' ', size_t(6 * level)) + tag;
}
} // namespace SZK_LOCAL
} // namespace

TRightsList::TRightsList(wxWindow* parent, wxCheckedListCtrl* control, int sectionCode)
    : parent(parent), control(control), sectionCode(sectionCode)
{
    control->InsertColumn(0, _("Prawo"), wxLIST_FORMAT_LEFT, 50);
    control->InsertColumn(1, _("Opis"), wxLIST_FORMAT_LEFT, 500);
}

void TRightsList::AddRight(const wxString& label, long number, int level)
{
    const long item = control->InsertItem(itemCount, " ");
    control->SetItemPtrData(item, wxUIntPtr(number));
    control->SetItem(item, 1, SZK_LOCAL::LevelPrefix(level) + label);
    control->SetItemLevel(item, level);
    ++itemCount;
}

void TRightsList::CheckAndLock(long index)
{
    control->Check(index, true);
    control->EnableItem(index, false);
}

void TRightsList::ReapplyLocks()
{
    for (long lock : {firstLock, secondLock})
        if (lock >= 0)
            CheckAndLock(lock);
}

void TRightsList::CheckAll()
{
    for (long i = 0; i < itemCount; ++i)
        if (control->IsItemEnabled(i))
            control->Check(i, true);
}

void TRightsList::UncheckAll()
{
    for (long i = 0; i < itemCount; ++i)
        if (control->IsItemEnabled(i))
            control->Check(i, false);
}

void TRightsList::Reset()
{
    UncheckAll();
    ReapplyLocks();
}

long TRightsList::GetSelectedItem() const
{
    return control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

int TRightsList::GetItemLevel(long index) const
{
    return control->GetItemLevel(index);
}

long TRightsList::GetItemCount() const
{
    return itemCount;
}

long TRightsList::GetRightAt(long index) const
{
    return long(control->GetItemData(index));
}

bool TRightsList::IsCheckedAt(long index) const
{
    return control->IsChecked(index);
}

void TRightsList::MarkBranch(bool checked)
{
    const long selected = GetSelectedItem();
    if (selected < 0)
    {
        wxMessageBox(_(L"Żadna linia nie jest wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, parent);
        return;
    }
    const long end = control->GetBranchEnd(selected);
    for (long i = selected; i < end; ++i)
        if (control->IsItemEnabled(i))
            control->Check(i, checked);
    if (!checked)
        ReapplyLocks();
}

void TRightsList::CheckSelectedBranch()
{
    MarkBranch(true);
}

void TRightsList::UncheckSelectedBranch()
{
    MarkBranch(false);
}

wxString TRightsList::GetRightsXml() const
{
    wxString xml;
    for (long i = 0; i < itemCount; ++i)
        xml += FormatCommand("<PRAWO ID=\"%ld\" WARTOSC=\"%d\"/>", GetRightAt(i),
                             sectionCode | (control->IsChecked(i) ? 1 : 0));
    return xml;
}

void TRightsList::ApplyStoredRights(TEngineRecordset& rows)
{
    std::unordered_multimap<long, long> rowsOfRight;
    for (long i = 0; i < itemCount; ++i)
        rowsOfRight.emplace(GetRightAt(i), i);
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        const long value = StrToLong(rows.GetField("WARTOSC"));
        if ((value & 0xFF00) != sectionCode || (value & 0xFF) == 0)
            continue;
        const auto [first, last] = rowsOfRight.equal_range(StrToLong(rows.GetField("ID_PRAWO")));
        for (auto it = first; it != last; ++it)
            control->Check(it->second, true);
    }
}

void TRightsList::DisableWhere(const std::function<bool(long right)>& refused)
{
    for (long i = 0; i < itemCount; ++i)
        if (refused(GetRightAt(i)))
            control->EnableItem(i, false);
}
} // namespace szk
