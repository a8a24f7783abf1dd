/*
 * Keeps the rights of one section as rows of a check-list model and converts their marks to and
 * from the stored form. The model is shared with the list control, which GetControl creates late,
 * so filling, marking and saving also work for a page never shown. Rows have to be added with
 * AddRight before stored marks, locks or refusals are applied, since those look only at rows
 * already there. A stored value joins the section code in bits 8 to 15 with the mark in the low
 * byte; GetRightsXml writes that form and ApplyStoredRights reads it.
 */
#include "admin/rights/TRightsList.h"
#include "controls/TCheckListModel.h"
#include "controls/TCheckListView.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <unordered_map>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The label as the list shows it: six blanks per level, then the level's tag.
wxString LevelPrefix(int level)
{
    // Level 2, for example, gives twelve blanks followed by "[2] ", and level 0 gives "[-] "
    // without indent.
    const wxString tag = level == 0 ? wxString("[-] ") : wxString::Format("[%d] ", level);
    return wxString(' ', size_t(6 * level)) + tag;
}
} // namespace SZK_LOCAL
} // namespace

TRightsList::TRightsList(wxWindow* parent, int sectionCode)
    : parent(parent), model(std::make_shared<TCheckListModel>()), sectionCode(sectionCode)
{
}

TRightsList::~TRightsList() = default;

TCheckListView* TRightsList::GetControl()
{
    if (control)
        return control;
    // A page not laid out yet (the dialog not shown) lays its list out
    // when it gets its size: squeezed to the page's first few pixels the
    // list's scroll bars would be given less than nothing.
    const wxSize room = parent->GetClientSize();
    const wxSize least(200, 100);
    wxSize initial = room;
    // IncTo raises each side separately: a page of 20 x 300 starts its list at 200 x 300.
    initial.IncTo(least);
    // The parent window owns and destroys the control; this class only keeps a pointer to it.
    control = new TCheckListView(parent, model, wxID_ANY, wxDefaultPosition, initial,
                                 wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    control->InsertColumn(0, _("Prawo"), wxLIST_FORMAT_LEFT, 50);
    control->InsertColumn(1, _("Opis"), wxLIST_FORMAT_LEFT, 500);
    // Labels added before the control existed could not be measured then, so the column is fitted
    // to them now.
    for (long row = 0; row < model->GetCount(); ++row)
        FitLabel(model->GetText(row, 1));
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(control, 1, wxEXPAND);
    parent->SetSizer(box);
    if (room.x >= least.x && room.y >= least.y)
        parent->Layout();
    return control;
}

// The right's number is kept as the row's data, where GetRightAt finds it, and the level is what
// later tells where a branch ends.
void TRightsList::AddRight(const wxString& label, long number, int level)
{
    const wxString shown = SZK_LOCAL::LevelPrefix(level) + label;
    model->AddRow({" ", shown}, wxUIntPtr(number), level);
    FitLabel(shown);
}

void TRightsList::FitLabel(const wxString& shown)
{
    constexpr int kCellPadding = 16;
    if (!control)
        return;
    // The column only grows. A label 490 pixels wide needs 506, more than the initial 500, so the
    // column becomes 506 wide; a shorter label changes nothing.
    const int needed = control->GetTextExtent(shown).x + kCellPadding;
    if (needed > control->GetColumnWidth(1))
        control->SetColumnWidth(1, needed);
}

void TRightsList::CheckAndLock(long index)
{
    model->Check(index, true);
    model->Enable(index, false);
}

void TRightsList::ReapplyLocks()
{
    for (long lock : {firstLock, secondLock})
        if (lock >= 0)
            CheckAndLock(lock);
}

void TRightsList::CheckAll()
{
    model->CheckEnabled(0, model->GetCount(), true);
}

void TRightsList::UncheckAll()
{
    model->CheckEnabled(0, model->GetCount(), false);
}

// The locks come last because a lock row still enabled would have been cleared by UncheckAll.
void TRightsList::Reset()
{
    UncheckAll();
    ReapplyLocks();
}

long TRightsList::GetSelectedItem() const
{
    // Without a control nothing can be selected, and -1 makes MarkBranch show its message.
    return control ? control->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

int TRightsList::GetItemLevel(long index) const
{
    return model->GetLevel(index);
}

long TRightsList::GetItemCount() const
{
    return model->GetCount();
}

long TRightsList::GetRightAt(long index) const
{
    return long(model->GetData(index));
}

bool TRightsList::IsCheckedAt(long index) const
{
    return model->IsChecked(index);
}

void TRightsList::MarkBranch(bool checked)
{
    const long selected = GetSelectedItem();
    if (selected < 0)
    {
        wxMessageBox(_(L"Żadna linia nie jest wybrana"), _(L"Błąd"), wxOK | wxICON_WARNING, parent);
        return;
    }
    // The range runs from the selected row up to, but not including, the branch's end, so the row
    // itself changes together with everything below it in the tree.
    model->CheckEnabled(selected, model->GetBranchEnd(selected), checked);
    // Clearing may reach a lock row that is still enabled; checking cannot take a mark away, so it
    // needs no repair.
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

// Unchecked and disabled rows are written too, so the output covers the whole section. With
// section code 512 a checked right gets the value 513 and an unchecked one 512. This needs a
// section code whose low byte is 0.
wxString TRightsList::GetRightsXml() const
{
    wxString xml;
    for (long i = 0; i < model->GetCount(); ++i)
        xml += FormatCommand("<PRAWO ID=\"%ld\" WARTOSC=\"%d\"/>", GetRightAt(i),
                             sectionCode | (model->IsChecked(i) ? 1 : 0));
    return xml;
}

std::vector<TRightsList::StoredRight> TRightsList::ReadStoredRights(TEngineRecordset& rows)
{
    std::vector<StoredRight> rights;
    const int rightColumn = rows.GetColumnIndex("ID_PRAWO"), valueColumn = rows.GetColumnIndex("WARTOSC");
    // An index of 0 means the answer lacks the column; the result is then empty, the same as for
    // an answer without rows.
    if (rightColumn == 0 || valueColumn == 0)
        return rights;
    for (rows.First(); !rows.Eof(); rows.Next())
        rights.push_back({StrToLong(rows.GetFieldAt(rightColumn)), StrToLong(rows.GetFieldAt(valueColumn))});
    return rights;
}

void TRightsList::ApplyStoredRights(const std::vector<StoredRight>& rights)
{
    // One right may stand in several rows, and each of them has to get the mark, hence the
    // multimap.
    std::unordered_multimap<long, long> rowsOfRight;
    for (long i = 0; i < model->GetCount(); ++i)
        rowsOfRight.emplace(GetRightAt(i), i);
    for (const StoredRight& stored : rights)
    {
        // For section 0x0200 the value 0x0201 passes, 0x0200 is skipped as unmarked and 0x0301
        // belongs to another section.
        if ((stored.value & 0xFF00) != sectionCode || (stored.value & 0xFF) == 0)
            continue;
        const auto [first, last] = rowsOfRight.equal_range(stored.right);
        for (auto it = first; it != last; ++it)
            model->Check(it->second, true);
    }
}

// Only the enabled state changes, so a refused right keeps its mark and GetRightsXml still writes
// it as it was.
void TRightsList::DisableWhere(const std::function<bool(long right)>& refused)
{
    for (long i = 0; i < model->GetCount(); ++i)
        if (refused(GetRightAt(i)))
            model->Enable(i, false);
}
} // namespace szk
