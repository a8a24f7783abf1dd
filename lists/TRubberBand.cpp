/*
 * Keeps one frame rectangle and makes it appear by invalidating its area of the owner window.
 * Nothing is painted until the owner's paint code calls Draw, so Move only records the new place
 * and asks for a repaint.
 */
#include "lists/TRubberBand.h"
#include <wx/dc.h>
#include <wx/window.h>

namespace szk
{
TRubberBand::TRubberBand(wxWindow* owner) : owner(owner), pen(*wxBLACK, 1, wxPENSTYLE_DOT) {}

void TRubberBand::Move(int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || width <= 0 || height <= 0)
        return;
    // The old place is invalidated before rect is overwritten, or its outline would stay on
    // screen.
    if (!IsEmpty())
        RefreshOutline(rect);
    rect = wxRect(x, y, width, height);
    RefreshOutline(rect);
}

void TRubberBand::Redraw()
{
    if (!IsEmpty())
        RefreshOutline(rect);
}

void TRubberBand::Draw(wxDC& dc, const wxPoint& origin) const
{
    if (IsEmpty())
        return;
    // Black dots over white ones stay visible on any picture.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(*wxWHITE, 1));
    const int x = rect.x + origin.x;
    const int y = rect.y + origin.y;
    // The fifth point repeats the first to close the frame.
    const wxPoint corners[5] = {
        {x, y}, {x + rect.width, y}, {x + rect.width, y + rect.height}, {x, y + rect.height}, {x, y}};
    dc.DrawLines(5, corners);
    dc.SetPen(pen);
    dc.DrawLines(5, corners);
}

void TRubberBand::RefreshOutline(const wxRect& r)
{
    // Draw puts the far lines at x + width and y + height, just outside the rectangle. For x = 10
    // and width = 20 the last line is at 30, and the refreshed span 9 to 32 covers it with a pixel
    // to spare.
    if (owner)
        owner->RefreshRect(wxRect(r.x - 1, r.y - 1, r.width + 3, r.height + 3), false);
}
} // namespace szk
