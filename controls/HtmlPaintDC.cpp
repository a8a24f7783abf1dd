#include "controls/HtmlPaintDC.h"
#include "controls/WordLayouts.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <pango/pangocairo.h>
#include <vector>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxGraphicsContext* HtmlPaintContext(wxDC& paint)
{
    wxGraphicsContext* shared = paint.GetGraphicsContext();
    if (!shared || !shared->GetNativeContext())
        return nullptr;
    // A context of its own over the same native one: the paint DC keeps its
    // state, and this one's goes with it.
    wxGraphicsContext* context =
        wxGraphicsRenderer::GetDefaultRenderer()->CreateContextFromNativeContext(shared->GetNativeContext());
    if (context)
    {
        context->SetContentScaleFactor(shared->GetContentScaleFactor());
        context->EnableOffset(shared->OffsetEnabled());
    }
    return context;
}

class HtmlPaintDCImpl : public wxGCDCImpl
{
public:
    HtmlPaintDCImpl(wxDC* owner, wxGraphicsContext* context, wxWindow* window, WordLayouts* words)
        : wxGCDCImpl(owner, context), words(words)
    {
        if (!m_graphicContext)
            return;
        m_window = window;
        if (words)
            words->Begin(static_cast<cairo_t*>(m_graphicContext->GetNativeContext()));
        m_contentScaleFactor = m_graphicContext->GetContentScaleFactor();
        // As the toolkit's paint DC starts: the window's font and colours.
        m_textForegroundColour = window->GetForegroundColour();
        m_textBackgroundColour = window->GetBackgroundColour();
        m_font = window->GetFont();
        fontPending = true;
        ApplyPen(m_pen);
        ApplyBrush(m_brush);
    }

    ~HtmlPaintDCImpl() override { FlushKept(); }

    // A font or text colour reaches the context when text is drawn or
    // measured: a page's cells change them at every link and row, also in the
    // rows above and below the window, which are walked but not drawn.
    void SetFont(const wxFont& font) override
    {
        if (font.IsSameAs(m_font))
            return;
        m_font = font;
        fontPending = true;
    }

    void SetTextForeground(const wxColour& colour) override
    {
        if (!colour.IsOk() || colour == m_textForegroundColour)
            return;
        m_textForegroundColour = colour;
        fontPending = true;
    }

    void SetPen(const wxPen& pen) override
    {
        if (pen == m_pen)
            return;
        m_pen = pen;
        ApplyPen(pen);
    }

    void SetBrush(const wxBrush& brush) override
    {
        if (brush == m_brush)
            return;
        m_brush = brush;
        ApplyBrush(brush);
    }

    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        // The toolkit measures every text it draws, for a bounding box no
        // page asks for, and shapes it anew at every paint.
        if (text.empty() || m_backgroundMode != wxBRUSHSTYLE_TRANSPARENT || m_logicalFunction != wxCOPY ||
            text.find('\n') != wxString::npos)
        {
            FlushKept();
            ApplyFont();
            wxGCDCImpl::DoDrawText(text, x, y);
            return;
        }
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        // A word of one run is kept with the other words of its font and
        // colour and drawn with them in one go, in device space: on an
        // unscaled context only, as the font was made for its scale.
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        if (words && matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0)
            if (const WordLayouts::Glyphs* glyphs = words->GlyphsOf(cr, m_font, text))
            {
                KeepGlyphs(*glyphs, x + matrix.x0, y + matrix.y0);
                return;
            }
        if (PangoLayout* layout = words ? words->Get(cr, m_font, text) : nullptr)
        {
            const wxColour& colour = m_textForegroundColour;
            cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                                  colour.Alpha() / 255.0);
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout);
            return;
        }
        ApplyFont();
        m_graphicContext->DrawText(text, x, y);
    }

    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        FlushKept();
        ApplyFont();
        wxGCDCImpl::DoDrawRotatedText(text, x, y, angle);
    }

    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                         wxCoord* leading, const wxFont* font) const override
    {
        ApplyFont();
        wxGCDCImpl::DoGetTextExtent(text, width, height, descent, leading, font);
    }

    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        ApplyFont();
        return wxGCDCImpl::DoGetPartialTextExtents(text, widths);
    }

    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        if (!FillsAsBox(x1, y1, x2, y2))
        {
            FlushKept();
            wxGCDCImpl::DoDrawLine(x1, y1, x2, y2);
            return;
        }
        // The same pixels a stroke covers from the first point to the last,
        // both included, without its anti-aliased ends: kept in device
        // space and filled with the other boxes of its colour in one go,
        // before anything but words is drawn (words never reach a table's
        // borders).
        const wxCoord left = std::min(x1, x2), top = std::min(y1, y2);
        const wxCoord width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        double x0 = left, y0 = top, xe = left + width, ye = top + height;
        cairo_user_to_device(cr, &x0, &y0);
        cairo_user_to_device(cr, &xe, &ye);
        KeepBox(m_pen.GetColour(), {std::min(x0, xe), std::min(y0, ye), std::max(x0, xe), std::max(y0, ye)});
    }

    // Everything else is drawn over the boxes and words kept so far.
    void Clear() override
    {
        FlushKept();
        wxGCDCImpl::Clear();
    }
    void DestroyClippingRegion() override
    {
        FlushKept();
        wxGCDCImpl::DestroyClippingRegion();
    }
    void DoSetDeviceClippingRegion(const wxRegion& region) override
    {
        FlushKept();
        wxGCDCImpl::DoSetDeviceClippingRegion(region);
    }
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        FlushKept();
        wxGCDCImpl::DoSetClippingRegion(x, y, w, h);
    }
    bool DoFloodFill(wxCoord x, wxCoord y, const wxColour& col, wxFloodFillStyle style) override
    {
        FlushKept();
        return wxGCDCImpl::DoFloodFill(x, y, col, style);
    }
    void DoGradientFillLinear(const wxRect& rect, const wxColour& from, const wxColour& to,
                              wxDirection direction) override
    {
        FlushKept();
        wxGCDCImpl::DoGradientFillLinear(rect, from, to, direction);
    }
    void DoGradientFillConcentric(const wxRect& rect, const wxColour& from, const wxColour& to,
                                  const wxPoint& centre) override
    {
        FlushKept();
        wxGCDCImpl::DoGradientFillConcentric(rect, from, to, centre);
    }
    bool DoGetPixel(wxCoord x, wxCoord y, wxColour* col) const override
    {
        FlushKept();
        return wxGCDCImpl::DoGetPixel(x, y, col);
    }
    void DoDrawPoint(wxCoord x, wxCoord y) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawPoint(x, y);
    }
#if wxUSE_SPLINES
    void DoDrawSpline(const wxPointList* points) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawSpline(points);
    }
#endif
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawArc(x1, y1, x2, y2, xc, yc);
    }
    void DoDrawCheckMark(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawCheckMark(x, y, width, height);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawEllipticArc(x, y, w, h, sa, ea);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawRectangle(x, y, width, height);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawRoundedRectangle(x, y, width, height, radius);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawEllipse(x, y, width, height);
    }
    void DoCrossHair(wxCoord x, wxCoord y) override
    {
        FlushKept();
        wxGCDCImpl::DoCrossHair(x, y);
    }
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawIcon(icon, x, y);
    }
    void DoDrawBitmap(const wxBitmap& bmp, wxCoord x, wxCoord y, bool useMask) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawBitmap(bmp, x, y, useMask);
    }
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask,
                wxCoord ysrcMask) override
    {
        FlushKept();
        return wxGCDCImpl::DoBlit(xdest, ydest, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask,
                                  ysrcMask);
    }
    bool DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight, wxDC* source,
                       wxCoord xsrc, wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight,
                       wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask, wxCoord ysrcMask) override
    {
        FlushKept();
        return wxGCDCImpl::DoStretchBlit(xdest, ydest, dstWidth, dstHeight, source, xsrc, ysrc, srcWidth,
                                         srcHeight, rop, useMask, xsrcMask, ysrcMask);
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawLines(n, points, xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawPolygon(n, points, xoffset, yoffset, fillStyle);
    }
    void DoDrawPolyPolygon(int n, const int count[], const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                           wxPolygonFillMode fillStyle) override
    {
        FlushKept();
        wxGCDCImpl::DoDrawPolyPolygon(n, count, points, xoffset, yoffset, fillStyle);
    }

private:
    // A line's box not filled yet, in device space.
    struct Box
    {
        double left, top, right, bottom;
        std::size_t colour = 0; // in keptColours
    };

    // A box keeps only the pixels no later box of another colour covers:
    // the kept boxes never overlap across colours, so each colour's boxes
    // are filled together, in any order, as if each had been filled in turn.
    void KeepBox(const wxColour& colour, const Box& box)
    {
        if (keptBoxes.size() >= kMaxKeptBoxes)
            FlushLineBoxes();
        std::size_t index = 0;
        while (index < keptColours.size() && keptColours[index] != colour)
            ++index;
        if (index == keptColours.size())
            keptColours.push_back(colour);
        const std::size_t before = keptBoxes.size();
        // A box of the same colour in line with the new one, touching or
        // overlapping it, grows to take it in: a table's row of borders is
        // filled as a few long boxes.
        std::size_t joined = before;
        for (std::size_t i = 0; i < before; ++i)
        {
            Box& old = keptBoxes[i];
            if (old.colour == index)
            {
                if (old.left < old.right && ((old.top == box.top && old.bottom == box.bottom &&
                                              old.left <= box.right && box.left <= old.right) ||
                                             (old.left == box.left && old.right == box.right &&
                                              old.top <= box.bottom && box.top <= old.bottom)))
                    joined = i;
                continue;
            }
            if (old.right <= box.left || box.right <= old.left || old.bottom <= box.top ||
                box.bottom <= old.top)
                continue;
            // The parts of the older box around the new one stay.
            const Box was = old;
            old.right = old.left; // emptied; the parts follow at the end
            const auto keep = [this](const Box& part)
            {
                if (part.left < part.right && part.top < part.bottom)
                    keptBoxes.push_back(part);
            };
            keep({was.left, was.top, was.right, box.top, was.colour});
            keep({was.left, box.bottom, was.right, was.bottom, was.colour});
            const double top = std::max(was.top, box.top), bottom = std::min(was.bottom, box.bottom);
            keep({was.left, top, box.left, bottom, was.colour});
            keep({box.right, top, was.right, bottom, was.colour});
        }
        if (joined < before)
        {
            Box& old = keptBoxes[joined];
            old.left = std::min(old.left, box.left);
            old.top = std::min(old.top, box.top);
            old.right = std::max(old.right, box.right);
            old.bottom = std::max(old.bottom, box.bottom);
            return;
        }
        keptBoxes.push_back({box.left, box.top, box.right, box.bottom, index});
    }

    struct GlyphRun
    {
        cairo_scaled_font_t* font;
        wxColour colour;
        std::vector<cairo_glyph_t> glyphs;
        // Underlines: x, y, width, height.
        std::vector<std::array<double, 4>> lines;
    };

    void KeepGlyphs(const WordLayouts::Glyphs& word, double x, double y)
    {
        GlyphRun* run = nullptr;
        for (GlyphRun& kept : keptGlyphs)
            if (kept.font == word.font && kept.colour == m_textForegroundColour)
                run = &kept;
        if (!run)
        {
            run = &keptGlyphs.emplace_back(
                GlyphRun{cairo_scaled_font_reference(word.font), m_textForegroundColour, {}, {}});
        }
        for (cairo_glyph_t glyph : word.glyphs)
        {
            glyph.x += x;
            glyph.y += y;
            run->glyphs.push_back(glyph);
        }
        if (word.underlined)
            run->lines.push_back({x + word.lineX, y + word.lineY, word.lineWidth, word.lineHeight});
    }

    // The kept boxes, then the kept words.
    void FlushKept() const
    {
        FlushLineBoxes();
        if (keptGlyphs.empty())
            return;
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (GlyphRun& run : keptGlyphs)
        {
            const wxColour& colour = run.colour;
            cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                                  colour.Alpha() / 255.0);
            cairo_set_scaled_font(cr, run.font);
            cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
            // Each on its own, as the renderer fills them: where two meet,
            // their soft edges add up.
            for (const auto& line : run.lines)
            {
                cairo_rectangle(cr, line[0], line[1], line[2], line[3]);
                cairo_fill(cr);
            }
            cairo_scaled_font_destroy(run.font);
        }
        cairo_restore(cr);
        keptGlyphs.clear();
    }

    void FlushLineBoxes() const
    {
        if (keptBoxes.empty())
            return;
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (std::size_t index = 0; index < keptColours.size(); ++index)
        {
            const wxColour& colour = keptColours[index];
            bool any = false;
            for (const Box& box : keptBoxes)
                if (box.colour == index && box.left < box.right)
                {
                    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
                    any = true;
                }
            if (!any)
                continue;
            cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                                  colour.Alpha() / 255.0);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        keptBoxes.clear();
        keptColours.clear();
    }

    void ApplyFont() const
    {
        if (!fontPending)
            return;
        fontPending = false;
        m_graphicContext->SetFont(m_font, m_textForegroundColour);
    }

    bool FillsAsBox(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) const
    {
        return (x1 == x2) != (y1 == y2) && m_logicalFunction == wxCOPY && m_pen.IsOk() &&
               m_pen.GetStyle() == wxPENSTYLE_SOLID && m_pen.GetWidth() <= 1;
    }

    // A table's borders alternate between two pens: the last pens made are
    // kept.
    void ApplyPen(const wxPen& pen)
    {
        if (!pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        {
            m_graphicContext->SetPen(wxNullGraphicsPen);
            return;
        }
        for (const MadePen& known : madePens)
            if (!known.made.IsNull() && known.pen == pen)
            {
                m_graphicContext->SetPen(known.made);
                return;
            }
        MadePen& slot = madePens[nextMadePen];
        nextMadePen = (nextMadePen + 1) % madePens.size();
        slot.pen = pen;
        slot.made = m_graphicContext->CreatePen(pen);
        m_graphicContext->SetPen(slot.made);
    }

    void ApplyBrush(const wxBrush& brush)
    {
        m_graphicContext->SetBrush(brush.IsOk() && brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT
                                       ? m_graphicContext->CreateBrush(brush)
                                       : wxNullGraphicsBrush);
    }

    WordLayouts* words;
    mutable bool fontPending = false;
    mutable std::vector<Box> keptBoxes;
    mutable std::vector<wxColour> keptColours;
    mutable std::vector<GlyphRun> keptGlyphs;
    static constexpr std::size_t kMaxKeptBoxes = 96;

    struct MadePen
    {
        wxPen pen;
        wxGraphicsPen made;
    };
    std::array<MadePen, 2> madePens;
    std::size_t nextMadePen = 0;
};
} // namespace SZK_LOCAL
} // namespace

HtmlPaintDC::HtmlPaintDC(wxDC& paint, wxWindow* window, WordLayouts* words)
    : wxDC(new SZK_LOCAL::HtmlPaintDCImpl(this, SZK_LOCAL::HtmlPaintContext(paint), window, words))
{
}
} // namespace szk
