// The dotted selection frame the operator drags over an image window.
#pragma once
#include <wx/gdicmn.h>
#include <wx/pen.h>

class wxWindow;
class wxDC;

namespace szk
{
class TRubberBand
{
public:
    explicit TRubberBand(wxWindow* owner);

    // Ignored unless x and y are 0 or more and the size is positive.
    void Move(int x, int y, int width, int height);
    // Shows the current frame again; nothing when empty.
    void Redraw();
    // Forgets the frame without drawing.
    void Reset() { rect = wxRect(0, 0, 0, 0); }
    // Outline on a paint context whose client (0, 0) is at origin; nothing
    // when empty.
    void Draw(wxDC& dc, const wxPoint& origin = wxPoint()) const;

    bool IsEmpty() const { return rect.width <= 0 || rect.height <= 0; }
    const wxRect& GetRect() const { return rect; }

private:
    void RefreshOutline(const wxRect& r);

    wxWindow* owner;
    wxRect rect{0, 0, 0, 0};
    wxPen pen;
};
} // namespace szk
