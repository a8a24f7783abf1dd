// Keeps every list's column header in step with its rows when they scroll
// sideways by the wheel or the keys: the toolkit's list repaints its header
// on the scroll event before the rows have moved, so the header stayed one
// step behind until something else repainted it. The header is repainted
// once more after the scroll.
#pragma once
#include <wx/eventfilter.h>

namespace szk
{
class TListHeaderFollower : public wxEventFilter
{
public:
    // Puts the follower in front of every window's events; later calls do
    // nothing.
    static void Install();

    int FilterEvent(wxEvent& event) override;
};
} // namespace szk
