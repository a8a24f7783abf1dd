/*
 * Builds a toolbar from one table of tools whose pictures are drawn in code. The constructor walks
 * the table in order, paints each picture and adds the tool, with a separator where the row asks
 * for one, then lays the bar out. ToolImage searches the same table, so a picture taken for use
 * elsewhere matches the one on the bar. Painting starts from a transparent image 16 pixels wide,
 * and a switch over the picture kind draws the shapes in pixel coordinates.
 */
#include "richtext/TRichTextToolbar.h"
#include <memory>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/pen.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A new value needs a case in TRichTextToolbarDraw, since the switch there has no default and
// would leave the image fully transparent.
enum class TRichTextToolbarPicture
{
    Folder,
    Disk,
    Scissors,
    Pages,
    Clipboard,
    Undo,
    Redo,
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCentre,
    AlignRight,
    IndentLess,
    IndentMore,
    Font
};

struct TRichTextToolbarTool
{
    int id;
    const char* tooltip;
    wxItemKind kind;
    bool separatorAfter;
    TRichTextToolbarPicture picture;
    // Image height in pixels, 15 or 16 in the table; the width is fixed at 16 in Paint. A drawing
    // that reaches lower than this is cut off.
    int height;
};

// Row order is the order on the bar. The three alignment tools are check items and not radio
// items, so the toolbar does not release one when another is pressed; their checked state has to
// be kept in step from outside.
const TRichTextToolbarTool TRichTextToolbarTools[] = {
    {wxID_OPEN, "Otwórz", wxITEM_NORMAL, false, TRichTextToolbarPicture::Folder, 15},
    {wxID_SAVEAS, "Zapisz", wxITEM_NORMAL, true, TRichTextToolbarPicture::Disk, 15},
    {wxID_CUT, "Wytnij", wxITEM_NORMAL, false, TRichTextToolbarPicture::Scissors, 15},
    {wxID_COPY, "Kopiuj", wxITEM_NORMAL, false, TRichTextToolbarPicture::Pages, 15},
    {wxID_PASTE, "Wklej", wxITEM_NORMAL, true, TRichTextToolbarPicture::Clipboard, 16},
    {wxID_UNDO, "Cofnij", wxITEM_NORMAL, false, TRichTextToolbarPicture::Undo, 16},
    {wxID_REDO, "Przywróć", wxITEM_NORMAL, true, TRichTextToolbarPicture::Redo, 16},
    {TRichTextToolbar::ID_BOLD, "Pogrubienie", wxITEM_CHECK, false, TRichTextToolbarPicture::Bold, 16},
    {TRichTextToolbar::ID_ITALIC, "Pochylenie", wxITEM_CHECK, false, TRichTextToolbarPicture::Italic, 16},
    {TRichTextToolbar::ID_UNDERLINE, "Podkreślenie", wxITEM_CHECK, true, TRichTextToolbarPicture::Underline,
     16},
    {TRichTextToolbar::ID_ALIGN_LEFT, "Wyrównaj do lewej", wxITEM_CHECK, false,
     TRichTextToolbarPicture::AlignLeft, 16},
    {TRichTextToolbar::ID_ALIGN_CENTRE, "Centruj", wxITEM_CHECK, false, TRichTextToolbarPicture::AlignCentre,
     16},
    {TRichTextToolbar::ID_ALIGN_RIGHT, "Wyrównaj do prawej", wxITEM_CHECK, true,
     TRichTextToolbarPicture::AlignRight, 16},
    {TRichTextToolbar::ID_INDENT_LESS, "Zmniejsz wcięcie", wxITEM_NORMAL, false,
     TRichTextToolbarPicture::IndentLess, 16},
    {TRichTextToolbar::ID_INDENT_MORE, "Zwiększ wcięcie", wxITEM_NORMAL, true,
     TRichTextToolbarPicture::IndentMore, 16},
    {TRichTextToolbar::ID_FONT, "Czcionka", wxITEM_NORMAL, false, TRichTextToolbarPicture::Font, 16},
};

// Horizontal text lines of the alignment and indent pictures.
void TRichTextToolbarLines(wxGraphicsContext& gc, int align, double left, double right)
{
    // Line lengths as fractions of the available width. Centred between 1 and 15 the full width is
    // 14, so the second line is 8.4 long and starts at 1 + 2.8 = 3.8.
    static const double widths[] = {1.0, 0.6, 0.85, 0.5, 1.0};
    gc.SetPen(wxPen(wxColour(40, 40, 40), 1));
    for (int i = 0; i < 5; ++i)
    {
        const double full = right - left;
        const double w = full * widths[i];
        double x = left;
        if (align == 1)
            x = left + (full - w) / 2;
        else if (align == 2)
            x = right - w;
        const double y = 2.5 + i * 2.5;
        gc.StrokeLine(x, y, x + w, y);
    }
}

void Letter(wxGraphicsContext& gc, const wxString& letter, const wxFont& font, const wxColour& colour,
            bool underline)
{
    gc.SetFont(font, colour);
    double w = 0, h = 0;
    gc.GetTextExtent(letter, &w, &h);
    const double x = (16 - w) / 2;
    // An underlined letter is centred in the top 13 rows instead of 16, which leaves room for the
    // line at 14.5; a letter 11 high then starts at 1.
    const double y = underline ? (13 - h) / 2 : (16 - h) / 2;
    gc.DrawText(letter, x, y);
    if (underline)
    {
        gc.SetPen(wxPen(colour, 1));
        gc.StrokeLine(3, 14.5, 13, 14.5);
    }
}

// Both arrows are one drawing mirrored about x = 8: the shaft starts at 13 or 3, and the tip of
// the head lies at the other of the two.
void Arrow(wxGraphicsContext& gc, bool back)
{
    // A curved shaft from the far side bending over to the arrow head.
    const double sx = back ? 13 : 3;
    const double hx = back ? 3 : 13;
    wxGraphicsPath path = gc.CreatePath();
    path.MoveToPoint(sx, 13);
    // The shaft stops 3 units short of the tip, inside the head, which is filled over it in the
    // same colour and hides its end. For back that is x = 6, with the tip at 3 and the base of the
    // head at 8.
    path.AddCurveToPoint(sx, 5, (sx + hx) / 2, 5, hx + (back ? 3 : -3), 6);
    gc.SetPen(wxPen(wxColour(30, 90, 170), 2));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.StrokePath(path);
    wxGraphicsPath head = gc.CreatePath();
    head.MoveToPoint(hx, 6);
    head.AddLineToPoint(hx + (back ? 5 : -5), 2);
    head.AddLineToPoint(hx + (back ? 5 : -5), 10);
    head.CloseSubpath();
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(30, 90, 170)));
    gc.FillPath(head);
}

// Coordinates ending in .5 put a one-unit pen on the middle of a pixel row or column, so that its
// stroke does not spread over two. Later shapes cover earlier ones, so the order of drawing within
// a case matters.
void TRichTextToolbarDraw(wxGraphicsContext& gc, TRichTextToolbarPicture picture)
{
    const wxColour ink(40, 40, 40);
    switch (picture)
    {
    case TRichTextToolbarPicture::Folder:
    {
        gc.SetPen(wxPen(wxColour(150, 110, 20), 1));
        gc.SetBrush(wxBrush(wxColour(230, 190, 80)));
        gc.DrawRectangle(1.5, 3.5, 11, 10);
        wxGraphicsPath lid = gc.CreatePath();
        lid.MoveToPoint(4.5, 7.5);
        lid.AddLineToPoint(15.5, 7.5);
        lid.AddLineToPoint(12.5, 13.5);
        lid.AddLineToPoint(1.5, 13.5);
        lid.CloseSubpath();
        gc.SetBrush(wxBrush(wxColour(250, 220, 120)));
        gc.DrawPath(lid);
        break;
    }
    case TRichTextToolbarPicture::Disk:
        gc.SetPen(wxPen(wxColour(20, 40, 100), 1));
        gc.SetBrush(wxBrush(wxColour(60, 90, 170)));
        gc.DrawRectangle(1.5, 1.5, 13, 12);
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(3.5, 1.5, 9, 5);
        gc.SetBrush(wxBrush(wxColour(190, 190, 190)));
        gc.DrawRectangle(4.5, 9.5, 7, 4);
        break;
    case TRichTextToolbarPicture::Scissors:
        gc.SetPen(wxPen(ink, 1));
        // The blades cross at x = 8, and their lower ends fall inside the two rings drawn next.
        gc.StrokeLine(4, 1, 10.5, 10);
        gc.StrokeLine(12, 1, 5.5, 10);
        gc.SetPen(wxPen(wxColour(180, 30, 30), 1.5));
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.DrawEllipse(2, 9, 5, 5);
        gc.DrawEllipse(9, 9, 5, 5);
        break;
    case TRichTextToolbarPicture::Pages:
        gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(1.5, 0.5, 8, 10);
        gc.DrawRectangle(6.5, 4.5, 8, 10);
        gc.SetPen(wxPen(wxColour(120, 140, 200), 1));
        for (int i = 0; i < 3; ++i)
            gc.StrokeLine(8, 7.5 + i * 2, 13, 7.5 + i * 2);
        break;
    case TRichTextToolbarPicture::Clipboard:
        gc.SetPen(wxPen(wxColour(100, 60, 20), 1));
        gc.SetBrush(wxBrush(wxColour(170, 110, 50)));
        gc.DrawRectangle(2.5, 2.5, 11, 13);
        gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(4.5, 4.5, 7, 9);
        gc.SetBrush(wxBrush(wxColour(150, 150, 150)));
        gc.DrawRectangle(5.5, 0.5, 5, 3);
        break;
    case TRichTextToolbarPicture::Undo:
        Arrow(gc, true);
        break;
    case TRichTextToolbarPicture::Redo:
        Arrow(gc, false);
        break;
    case TRichTextToolbarPicture::Bold:
        Letter(gc, "B", wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Bold(), ink, false);
        break;
    case TRichTextToolbarPicture::Italic:
        Letter(gc, "I", wxFontInfo(11).Family(wxFONTFAMILY_ROMAN).Italic(), ink, false);
        break;
    case TRichTextToolbarPicture::Underline:
        Letter(gc, "U", wxFontInfo(10).Family(wxFONTFAMILY_SWISS), ink, true);
        break;
    case TRichTextToolbarPicture::AlignLeft:
        TRichTextToolbarLines(gc, 0, 1, 15);
        break;
    case TRichTextToolbarPicture::AlignCentre:
        TRichTextToolbarLines(gc, 1, 1, 15);
        break;
    case TRichTextToolbarPicture::AlignRight:
        TRichTextToolbarLines(gc, 2, 1, 15);
        break;
    case TRichTextToolbarPicture::IndentLess:
    case TRichTextToolbarPicture::IndentMore:
    {
        // The lines are right-aligned between 8 and 15, which leaves the left side free for the
        // triangle. Its tip is at 1 for less and at 6 for more.
        TRichTextToolbarLines(gc, 2, 8, 15);
        const bool less = picture == TRichTextToolbarPicture::IndentLess;
        wxGraphicsPath head = gc.CreatePath();
        head.MoveToPoint(less ? 1 : 6, 8);
        head.AddLineToPoint(less ? 6 : 1, 4);
        head.AddLineToPoint(less ? 6 : 1, 12);
        head.CloseSubpath();
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(30, 90, 170)));
        gc.FillPath(head);
        break;
    }
    case TRichTextToolbarPicture::Font:
        Letter(gc, "A", wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold(), wxColour(160, 20, 20), false);
        break;
    }
}

wxBitmap Paint(TRichTextToolbarPicture picture, int height)
{
    wxImage image(16, height);
    image.InitAlpha();
    // InitAlpha starts from opaque pixels; one zero byte per pixel makes the ground transparent
    // before drawing.
    memset(image.GetAlpha(), 0, size_t(16) * height);
    {
        // The context may write into the image as late as its destruction, so this inner scope
        // must end before the bitmap is made. Without a context the picture stays transparent and
        // the tool is still added.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc)
        {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            TRichTextToolbarDraw(*gc, picture);
        }
    }
    return wxBitmap(image);
}
} // namespace SZK_LOCAL
} // namespace

TRichTextToolbar::TRichTextToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxToolBar(parent, id, pos, size, style)
{
    SetToolBitmapSize(wxSize(16, 16));
    for (const SZK_LOCAL::TRichTextToolbarTool& tool : SZK_LOCAL::TRichTextToolbarTools)
    {
        // The null bitmap leaves the disabled look to wxWidgets, and with an empty label the
        // picture and the tooltip alone identify the tool.
        AddTool(tool.id, wxEmptyString, SZK_LOCAL::Paint(tool.picture, tool.height), wxNullBitmap, tool.kind,
                wxGetTranslation(wxString::FromUTF8(tool.tooltip)), wxEmptyString);
        if (tool.separatorAfter)
            AddSeparator();
    }
    // The added tools are laid out by this call, so it has to follow the last of them.
    Realize();
}

wxBitmap TRichTextToolbar::ToolImage(int id)
{
    for (const SZK_LOCAL::TRichTextToolbarTool& tool : SZK_LOCAL::TRichTextToolbarTools)
        if (tool.id == id)
            return SZK_LOCAL::Paint(tool.picture, tool.height);
    return wxBitmap();
}
} // namespace szk
