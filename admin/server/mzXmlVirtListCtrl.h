// The monitored tasks' states list: status codes shown as words, a
// switched-off task's row on light grey and an alarm's row on red.
#pragma once
#include "controls/wxXmlVirtListCtrl.h"

namespace szk
{
class mzXmlVirtListCtrl : public wxXmlVirtListCtrl
{
public:
    mzXmlVirtListCtrl(wxWindow* parent, wxWindowID id, long style);

    // The shown text and the row's background (invalid: none), for a view
    // that asks.
    wxString ShownText(long item, long column) const { return OnGetItemText(item, column); }
    wxColour RowColour(long item) const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    wxString StatusOf(long item) const;
    std::unique_ptr<wxItemAttr> offAttr, alarmAttr;
};
} // namespace szk
