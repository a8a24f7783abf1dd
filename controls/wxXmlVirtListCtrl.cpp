#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <algorithm>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlVirtListCtrl, wxXmlListCtrl);

wxXmlVirtListCtrl::wxXmlVirtListCtrl()
{
    InitVirt();
}

// The rows' window's paints: the toolkit measures and draws every cell of
// a painted row, also those of columns scrolled or sized out of view, which
// the paint's clipping then drops; the list answers them empty.
class wxXmlVirtListCtrl::PaintScope : public wxEvtHandler
{
public:
    explicit PaintScope(wxXmlVirtListCtrl& list) : list(list) {}

    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT)
            return wxEvtHandler::ProcessEvent(event);
        int left = 0;
        list.CalcUnscrolledPosition(0, 0, &left, nullptr);
        list.painting = PaintedRange{left, left + list.rowsWindow->GetClientSize().x};
        const bool done = wxEvtHandler::ProcessEvent(event);
        list.painting.reset();
        return done;
    }

private:
    wxXmlVirtListCtrl& list;
};

wxXmlVirtListCtrl::wxXmlVirtListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style, const wxValidator& validator, const wxString& name)
{
    InitVirt();
    Create(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL, validator, name);
    // The rows' window among the children (its class is the toolkit's own).
    for (wxWindow* child : GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            rowsWindow = child;
    if (rowsWindow)
        rowsWindow->PushEventHandler(new PaintScope(*this));
}

wxXmlVirtListCtrl::~wxXmlVirtListCtrl()
{
    if (rowsWindow && rowsWindow->GetEventHandler() != rowsWindow)
        rowsWindow->PopEventHandler(true);
}

bool wxXmlVirtListCtrl::ColumnOutOfPaint(long column) const
{
    if (!painting || column < 0 || column >= GetColumnCount())
        return false;
    int start = 0;
    for (long before = 0; before < column; ++before)
        start += GetColumnWidth(before);
    // A few pixels of slack for the rows' own margins.
    constexpr int kSlack = 16;
    return start >= painting->right + kSlack || start + GetColumnWidth(column) + kSlack <= painting->left;
}

void wxXmlVirtListCtrl::InitVirt()
{
    model.SetOrder(TListOrder::Collated);
}

void wxXmlVirtListCtrl::SetStrikeOutRule(const wxString& field, const wxString& value)
{
    strikeField = field;
    strikeValue = value;
    // Made only for the lists that strike rows out: a font is dear to make.
    if (!strikeAttr)
    {
        // Arial, 11 pixels, normal weight, struck out.
        wxFont font(wxFontInfo(wxSize(0, 11)).FaceName("Arial").Strikethrough());
        strikeAttr = std::make_unique<wxItemAttr>(*wxBLACK, *wxWHITE, font);
    }
}

void wxXmlVirtListCtrl::Populate()
{
    if (!recordset || recordset->GetRowCount() == 0)
    {
        SetItemCount(0);
        return;
    }
    model.Arrange();
    RefreshRows(false);
}

void wxXmlVirtListCtrl::RefreshRows(bool refill)
{
    if (refill)
    {
        FillFromAnswer(loader.GetQuery().GetAnswer());
        return;
    }
    const long count = model.GetRowCount();
    SetItemCount(count);
    if (count > 0)
    {
        const long top = std::max(0L, GetTopItem());
        RefreshItems(top, std::min(count - 1, top + GetCountPerPage()));
    }
}

void wxXmlVirtListCtrl::RefreshRowsAt(const std::vector<long>& places)
{
    const long count = GetItemCount();
    if (count != model.GetRowCount())
    {
        PopulateKeepingSelection();
        return;
    }
    for (long place : places)
        if (place >= 0 && place < count)
            RefreshItem(place);
    if (selectedIndex >= 0 && selectedIndex < count)
        EnsureVisible(selectedIndex);
}

wxString wxXmlVirtListCtrl::OnGetItemText(long item, long column) const
{
    if (ColumnOutOfPaint(column))
        return wxString();
    // Decimal columns (amounts among them) are shown with the Polish comma,
    // as the filled list shows them.
    const std::vector<TListColumn>& columns = model.GetColumns();
    if (column > 0 && size_t(column) <= columns.size() &&
        ColumnFamilyOf(columns[size_t(column - 1)].type) == TColumnFamily::Decimal)
        return DecimalForReader(GetCellText(item, static_cast<int>(column)));
    return GetCellText(item, static_cast<int>(column));
}

wxItemAttr* wxXmlVirtListCtrl::OnGetItemAttr(long item) const
{
    if (strikeField.empty() || item < 0 || item >= model.GetRowCount())
        return nullptr;
    if (model.GetFieldOfRow(item, strikeField) == strikeValue)
        return nullptr;
    return strikeAttr.get();
}

long wxXmlVirtListCtrl::GetSelectedId() const
{
    if (selectedIndex < 0)
        return 0;
    return GetIdAt(selectedIndex);
}

void wxXmlVirtListCtrl::SelectId(long id)
{
    if (id == 0)
        return;
    const long row = model.FindId(id);
    if (row >= 0)
        SelectRow(row);
}
} // namespace szk
