// Draws an HTML page's cells over a window's paint DC. The page's layout has
// measured every word, so text is drawn without being measured again, and
// shaped once for the window's paints when a store of shaped words is given;
// a font or pen reaches the drawing context only when it is used; and
// one-pixel lines along an axis (table borders) are filled as boxes rather
// than stroked with round caps. Boxes of one colour, and words of one font
// and colour, are kept and drawn together (a few drawing requests for a
// screenful of a table, not some for every cell), before anything else is
// drawn and when the DC goes.
#pragma once
#include <wx/dc.h>

namespace szk
{
class WordLayouts;

class HtmlPaintDC : public wxDC
{
public:
    // Not ok (draw on the paint DC itself) when the paint DC has no graphics
    // context to share.
    HtmlPaintDC(wxDC& paint, wxWindow* window, WordLayouts* words = nullptr);
};
} // namespace szk
