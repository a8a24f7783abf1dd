/*
 * Refits the field widths after each text update and sets them only when one of them differs from
 * the width in force.
 */
#include "shell/FittingStatusBar.h"

#include <vector>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Room around a field's text: its border and the toolkit's inner margin.
constexpr int kTextMargin = 24;
} // namespace SZK_LOCAL
} // namespace

FittingStatusBar::FittingStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
}

void FittingStatusBar::DoUpdateStatusText(int number)
{
    wxStatusBar::DoUpdateStatusText(number);
    FitFields();
}

void FittingStatusBar::FitFields()
{
    const int count = GetFieldsCount();
    if (fitting || count < 2)
        return;
    // -1 is the toolkit's variable width with a share of one: field 0 and the empty fields split
    // equally what the fixed ones leave.
    std::vector<int> widths(size_t(count), -1);
    bool changed = false;
    for (int i = 1; i < count; ++i)
    {
        const wxString text = GetStatusText(i);
        if (!text.empty())
            widths[size_t(i)] = GetTextExtent(text).x + FromDIP(SZK_LOCAL::kTextMargin);
        changed = changed || widths[size_t(i)] != GetStatusWidth(i);
    }
    if (!changed)
        return;
    // SetStatusWidths may come back here through DoUpdateStatusText; the flag ends such a nested
    // call at once.
    fitting = true;
    SetStatusWidths(count, widths.data());
    fitting = false;
}
} // namespace szk
