/*
 * Draws the task states by their status code: the cell shows a word, and two of the codes colour
 * the whole row. Both start from the base class's raw text, as the override here already returns
 * the word.
 */
#include "admin/server/mzXmlVirtListCtrl.h"

#include "admin/server/MonitoredTaskStatus.h"

namespace szk
{
mzXmlVirtListCtrl::mzXmlVirtListCtrl(wxWindow* parent, wxWindowID id, long style)
    : wxXmlVirtListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style),
      offAttr(std::make_unique<wxItemAttr>(*wxBLACK, wxColour(192, 192, 192), *wxNORMAL_FONT)),
      alarmAttr(std::make_unique<wxItemAttr>(*wxBLACK, wxColour(255, 0, 0), *wxNORMAL_FONT))
{
}

wxString mzXmlVirtListCtrl::StatusOf(long item) const
{
    // Column 0 is treated like a missing one. The base call is named in full, since the override's
    // word would never equal "3" or "4".
    const int column = FindColumn("STATUS");
    return column > 0 ? wxXmlVirtListCtrl::OnGetItemText(item, column) : wxString();
}

wxString mzXmlVirtListCtrl::OnGetItemText(long item, long column) const
{
    if (column > 0 && column == FindColumn("STATUS"))
        return MonitoredTaskListText(wxXmlVirtListCtrl::OnGetItemText(item, column));
    return wxXmlVirtListCtrl::OnGetItemText(item, column);
}

wxColour mzXmlVirtListCtrl::RowColour(long item) const
{
    const wxItemAttr* attr = OnGetItemAttr(item);
    return attr ? attr->GetBackgroundColour() : wxColour();
}

wxItemAttr* mzXmlVirtListCtrl::OnGetItemAttr(long item) const
{
    // RowColour is public and may pass any index, so rows outside the list get no attribute.
    if (item < 0 || item >= GetItemCount())
        return nullptr;
    const wxString status = StatusOf(item);
    // The attribute stays owned by this control and is shared by all rows of that status.
    if (status == "3")
        return offAttr.get();
    if (status == "4")
        return alarmAttr.get();
    return nullptr;
}
} // namespace szk
