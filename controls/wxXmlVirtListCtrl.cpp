#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <wx/wupdlock.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlVirtListCtrl, wxXmlListCtrl);

wxXmlVirtListCtrl::wxXmlVirtListCtrl()
{
    InitVirt();
}

wxXmlVirtListCtrl::wxXmlVirtListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxValidator& validator, const wxString& name)
{
    InitVirt();
    Create(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL, validator, name);
}

wxXmlVirtListCtrl::~wxXmlVirtListCtrl() = default;

void wxXmlVirtListCtrl::InitVirt()
{
    // Arial, 11 pixels, normal weight, struck out.
    wxFont font(wxFontInfo(wxSize(0, 11)).FaceName("Arial").Strikethrough());
    strikeAttr = std::make_unique<wxItemAttr>(*wxBLACK, *wxWHITE, font);
}

void wxXmlVirtListCtrl::SetStrikeOutRule(const wxString& field, const wxString& value)
{
    strikeField = field;
    strikeValue = value;
}

bool wxXmlVirtListCtrl::GoToEntry(long i) const
{
    if (!recordset || i < 0 || i >= recordset->GetIndexCount())
        return false;
    recordset->SetCurrentRow(recordset->RowAt(static_cast<int>(i)));
    return true;
}

long wxXmlVirtListCtrl::AnswerPositionOfCurrent() const
{
    wxXmlNode* row = recordset->GetCurrentRow();
    if (!row)
        return 0;
    if (static_cast<long>(answerPositions.size()) != recordset->GetRowCount())
    {
        // Rows are elements once an index exists, so answer-order walks
        // visit the same rows the index holds.
        answerPositions.clear();
        long k = 0;
        for (recordset->First(); !recordset->Eof(); recordset->Next())
            answerPositions[recordset->GetCurrentRow()] = ++k;
        recordset->SetCurrentRow(row);
    }
    auto it = answerPositions.find(row);
    return it == answerPositions.end() ? 0 : it->second;
}

void wxXmlVirtListCtrl::Populate()
{
    answerPositions.clear();
    if (!recordset || recordset->GetRowCount() == 0)
    {
        SetItemCount(0);
        return;
    }
    model.ApplyToIndex();
    RefreshRows(false);
}

void wxXmlVirtListCtrl::RefreshRows(bool refill)
{
    if (refill)
    {
        FillFromAnswer(query.GetAnswer());
        return;
    }
    const long count = recordset ? recordset->GetIndexCount() : 0;
    SetItemCount(count);
    if (count > 0)
    {
        const long top = std::max(0L, GetTopItem());
        RefreshItems(top, std::min(count - 1, top + GetCountPerPage()));
    }
}

wxString wxXmlVirtListCtrl::OnGetItemText(long item, long column) const
{
    if (!recordset || recordset->GetIndexCount() == 0 || item >= recordset->GetIndexCount())
        return wxString();
    if (column == 0)
        return wxString::Format("%ld", item + 1);
    if (!GoToEntry(item))
        return wxString();
    return recordset->GetField(FieldOfColumn(static_cast<int>(column)), TFieldNameKind::Mapped);
}

wxItemAttr* wxXmlVirtListCtrl::OnGetItemAttr(long item) const
{
    if (strikeField.empty() || !GoToEntry(item))
        return nullptr;
    if (recordset->GetField(strikeField, TFieldNameKind::Mapped) == strikeValue)
        return nullptr;
    return strikeAttr.get();
}

wxString wxXmlVirtListCtrl::GetCellText(long row, int column) const
{
    return OnGetItemText(row, column);
}

long wxXmlVirtListCtrl::GetSelectedId() const
{
    if (selectedIndex < 0)
        return 0;
    return GetIdAt(selectedIndex);
}

long wxXmlVirtListCtrl::GetIdAt(long index) const
{
    if (!GoToEntry(index))
        return 0;
    if (model.keyField.empty())
        return AnswerPositionOfCurrent();
    return model.KeyOfCurrent();
}

wxString wxXmlVirtListCtrl::GetIdList()
{
    rowIds.clear();
    const long count = recordset ? recordset->GetIndexCount() : 0;
    for (long i = 0; i < count; ++i)
        rowIds.push_back(GetIdAt(i));
    return wxXmlListCtrl::GetIdList();
}

void wxXmlVirtListCtrl::SelectId(long id)
{
    if (id == 0 || !recordset)
        return;
    const long count = recordset->GetIndexCount();
    for (long i = 0; i < count; ++i)
    {
        if (GetIdAt(i) == id)
        {
            SelectRow(i);
            return;
        }
    }
}
} // namespace szk
