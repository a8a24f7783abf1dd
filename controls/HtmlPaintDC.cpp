#include "controls/HtmlPaintDC.h"
#include "controls/RenderBoxFill.h"
#include "controls/WordLayouts.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gdk/gdk.h>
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
        penColour = kPenColourUnknown;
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
            SetSource(cr, colour);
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
        // A line along an axis in a plain pen, moved by whole pixels only:
        // its box kept as it is.
        if ((x1 == x2) != (y1 == y2) && m_logicalFunction == wxCOPY && PenColour() >= 0)
        {
            auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            const double left = std::min(x1, x2) + m.x0, top = std::min(y1, y2) + m.y0;
            const double right = std::max(x1, x2) + 1 + m.x0, bottom = std::max(y1, y2) + 1 + m.y0;
            if (m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && IsWholePixels({left, top, right, bottom}))
            {
                FlushCutBoxes();
                if (pixelBoxes.size() >= kMaxPixelBoxes)
                    FlushPixelBoxes();
                pixelBoxes.push_back({int(left), int(top), int(right), int(bottom), std::uint32_t(penColour),
                                      std::uint32_t(pixelBoxes.size())});
                return;
            }
        }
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
        const Box box{std::min(x0, xe), std::min(y0, ye), std::max(x0, xe), std::max(y0, ye)};
        if (IsWholePixels(box) && PenColour() >= 0)
        {
            FlushCutBoxes();
            if (pixelBoxes.size() >= kMaxPixelBoxes)
                FlushPixelBoxes();
            pixelBoxes.push_back({int(box.left), int(box.top), int(box.right), int(box.bottom),
                                  std::uint32_t(penColour), std::uint32_t(pixelBoxes.size())});
            return;
        }
        FlushPixelBoxes();
        KeepCutBox(m_pen.GetColour(), box);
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

    // A box on whole device pixels in an opaque colour, and its place in the
    // order the boxes came in.
    struct PixelBox
    {
        int left, top, right, bottom;
        std::uint32_t colour; // in pixelColours
        std::uint32_t order;
    };

    static bool IsWholePixels(const Box& box)
    {
        return box.left == std::floor(box.left) && box.top == std::floor(box.top) &&
               box.right == std::floor(box.right) && box.bottom == std::floor(box.bottom) &&
               std::abs(box.left) < kFarPixel && std::abs(box.right) < kFarPixel &&
               std::abs(box.top) < kFarPixel && std::abs(box.bottom) < kFarPixel;
    }

    // The colour in pixelColours of a solid pen one pixel wide; -1 for other
    // pens, and for those whose lines are cut around the boxes before them (a
    // colour not opaque, or too many colours).
    int PenColour() const
    {
        if (penColour != kPenColourUnknown)
            return penColour;
        penColour = -1;
        if (!m_pen.IsOk() || m_pen.GetStyle() != wxPENSTYLE_SOLID || m_pen.GetWidth() > 1)
            return penColour;
        const wxColour colour = m_pen.GetColour();
        if (colour.Alpha() != wxALPHA_OPAQUE)
            return penColour;
        std::size_t index = 0;
        while (index < pixelColours.size() && pixelColours[index] != colour)
            ++index;
        if (index == pixelColours.size())
        {
            if (index >= kMaxPixelColours)
                return penColour;
            pixelColours.push_back(colour);
        }
        penColour = int(index);
        return penColour;
    }

    // A box keeps only the pixels no later box of another colour covers:
    // the kept boxes never overlap across colours, so each colour's boxes
    // are filled together, in any order, as if each had been filled in turn.
    void KeepCutBox(const wxColour& colour, const Box& box) const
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
        // The display server fills the boxes while the words are made
        // ready for it.
        if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_XLIB)
            if (GdkDisplay* display = gdk_display_get_default())
                gdk_display_flush(display);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        for (GlyphRun& run : keptGlyphs)
        {
            const wxColour& colour = run.colour;
            SetSource(cr, colour);
            cairo_set_scaled_font(cr, run.font);
            cairo_show_glyphs(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
            // Lines on whole pixels across go as rows of pixels, all of the
            // run's together. Others are filled together while no two reach
            // into the same pixel; where two do, each on its own, as the
            // renderer fills them (their soft edges add up).
            std::vector<CoveredRow> rows;
            std::vector<std::array<double, 4>> together;
            for (const auto& line : run.lines)
            {
                if (KeepCoveredRows(line, rows))
                    continue;
                const std::array<double, 4> pixels{std::floor(line[0]), std::floor(line[1]),
                                                   std::ceil(line[0] + line[2]),
                                                   std::ceil(line[1] + line[3])};
                for (const auto& other : together)
                    if (pixels[0] < other[2] && other[0] < pixels[2] && pixels[1] < other[3] &&
                        other[1] < pixels[3])
                    {
                        cairo_fill(cr);
                        together.clear();
                        break;
                    }
                if (together.empty())
                    SetSource(cr, colour);
                together.push_back(pixels);
                cairo_rectangle(cr, line[0], line[1], line[2], line[3]);
            }
            if (!together.empty())
                cairo_fill(cr);
            FillCoveredRows(cr, colour, rows);
            cairo_scaled_font_destroy(run.font);
        }
        cairo_restore(cr);
        keptGlyphs.clear();
    }

    // A row of pixels an underline covers in part of its height, and how
    // much: the renderer's 8-bit coverage of it.
    struct CoveredRow
    {
        int left, top, right;
        int coverage;
    };

    // An underline across whole pixels, as the rows of pixels it covers with
    // the coverage the renderer's anti-aliasing gives each (fifteen rows of
    // samples a pixel, 17 a row): filled as plain boxes in the colour made
    // that much lighter, not as shapes the renderer cuts into samples. False
    // for a line not on whole pixels across.
    static bool KeepCoveredRows(const std::array<double, 4>& line, std::vector<CoveredRow>& rows)
    {
        const double left = line[0], right = line[0] + line[2], top = line[1], bottom = line[1] + line[3];
        if (left != std::floor(left) || right != std::floor(right) || !(left < right) || !(top < bottom) ||
            std::abs(left) >= kFarPixel || std::abs(right) >= kFarPixel || std::abs(top) >= kFarPixel ||
            std::abs(bottom) >= kFarPixel || bottom - top > 64)
            return false;
        // Coordinates reach the renderer in 16.16 fixed point, samples at
        // its grid of fifteen rows a pixel.
        constexpr std::int64_t one = 1 << 16, step = one / 15, first = step / 2;
        const auto fixed = [](double v) { return std::int64_t(std::llround(v * one)); };
        const std::int64_t from = fixed(top), to = fixed(bottom);
        for (std::int64_t row = std::int64_t(std::floor(top)); row * one < to; ++row)
        {
            int samples = 0;
            for (std::int64_t k = 0; k < 15; ++k)
            {
                const std::int64_t at = row * one + first + k * step;
                samples += at >= from && at < to;
            }
            if (samples > 0)
                rows.push_back({int(left), int(row), int(right), std::min(255, 17 * samples)});
        }
        return true;
    }

    // The kept rows in as few fills as their shades allow: where rows
    // overlap, the pixels get the shade filling each in turn gives them (a
    // colour over itself adds up the same in any order).
    static void FillCoveredRows(cairo_t* cr, const wxColour& colour, std::vector<CoveredRow>& rows)
    {
        if (rows.empty())
            return;
        std::sort(rows.begin(), rows.end(),
                  [](const CoveredRow& a, const CoveredRow& b)
                  { return a.top != b.top ? a.top < b.top : a.left < b.left; });
        // Each row of pixels cut where rows start and end: a piece keeps the
        // colour's share left over by all rows over it.
        std::vector<CoveredRow> pieces;
        std::vector<int> edges;
        const double opacity = colour.Alpha() / 255.0;
        for (std::size_t first = 0; first < rows.size();)
        {
            std::size_t last = first;
            while (last < rows.size() && rows[last].top == rows[first].top)
                ++last;
            edges.clear();
            for (std::size_t i = first; i < last; ++i)
            {
                edges.push_back(rows[i].left);
                edges.push_back(rows[i].right);
            }
            std::sort(edges.begin(), edges.end());
            edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
            for (std::size_t e = 0; e + 1 < edges.size(); ++e)
            {
                double through = 1;
                for (std::size_t i = first; i < last && rows[i].left <= edges[e]; ++i)
                    if (rows[i].right > edges[e])
                        through *= 1 - opacity * rows[i].coverage / 255.0;
                const int shade = int(std::lround((1 - through) * 255));
                if (shade <= 0)
                    continue;
                if (!pieces.empty() && pieces.back().top == rows[first].top &&
                    pieces.back().right == edges[e] && pieces.back().coverage == shade)
                    pieces.back().right = edges[e + 1];
                else
                    pieces.push_back({edges[e], rows[first].top, edges[e + 1], shade});
            }
            first = last;
        }
        rows.clear();
        // Each shade's pieces in one fill: no two pieces share a pixel.
        RenderBoxFill fill(cr);
        while (!pieces.empty())
        {
            const int shade = pieces.front().coverage;
            std::size_t kept = 0;
            for (const CoveredRow& piece : pieces)
            {
                if (piece.coverage == shade)
                    fill.Add(piece.left, piece.top, piece.right, piece.top + 1);
                else
                    pieces[kept++] = piece;
            }
            pieces.resize(kept);
            fill.Fill(colour, shade / 255.0);
        }
    }

    void FlushLineBoxes() const
    {
        FlushPixelBoxes();
        FlushCutBoxes();
    }

    // Fills the kept boxes on whole pixels: the pixels where boxes of other
    // colours cross, in the colour of the last box over each.
    void FlushPixelBoxes() const
    {
        if (pixelBoxes.empty())
            return;
        if (FillColourRuns())
            return;
        std::vector<std::uint64_t> covered;
        std::vector<PixelBox> tall, wide;
        if (!FindCrossings(covered, tall, wide))
        {
            // Boxes crossing over long stretches: each cut around the ones
            // before it.
            const std::vector<PixelBox> boxes = std::move(pixelBoxes);
            pixelBoxes.clear();
            for (const PixelBox& box : boxes)
                KeepCutBox(pixelColours[box.colour],
                           {double(box.left), double(box.top), double(box.right), double(box.bottom), 0});
            FlushCutBoxes();
            return;
        }
        // Each crossing pixel once: the last box over it and the colours of
        // the boxes there.
        std::sort(covered.begin(), covered.end());
        std::vector<Crossing> crossings;
        for (std::size_t i = 0; i < covered.size();)
        {
            const std::uint64_t pixel = covered[i] >> kOrderBits;
            Crossing c{pixel, 0, 0};
            for (; i < covered.size() && covered[i] >> kOrderBits == pixel; ++i)
            {
                c.last = std::uint32_t(covered[i] & kOrderMask);
                c.colours |= std::uint64_t(1) << pixelBoxes[c.last].colour;
            }
            crossings.push_back(c);
        }
        // The colour last over the most crossings is filled last, and so on:
        // a crossing pixel is filled again only where the colour filled last
        // of those there is not its last box's.
        const std::size_t colours = pixelColours.size();
        std::vector<std::size_t> won(colours, 0), order(colours), rank(colours);
        for (const Crossing& c : crossings)
            ++won[pixelBoxes[c.last].colour];
        for (std::size_t i = 0; i < colours; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&won](std::size_t a, std::size_t b) { return won[a] < won[b]; });
        for (std::size_t i = 0; i < colours; ++i)
            rank[order[i]] = i;

        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // A colour's boxes in line with one another, touching or overlapping,
        // joined: a table's borders come as a few long boxes.
        std::vector<std::vector<PixelBox>> ofColour(colours);
        std::vector<std::size_t> rowStart(colours, 0);
        for (const PixelBox& box : wide)
        {
            std::vector<PixelBox>& boxes = ofColour[box.colour];
            if (!boxes.empty() && boxes.back().top == box.top && boxes.back().bottom == box.bottom &&
                box.left <= boxes.back().right)
                boxes.back().right = std::max(boxes.back().right, box.right);
            else if (box.left < box.right && box.top < box.bottom)
                boxes.push_back(box);
        }
        for (std::size_t i = 0; i < colours; ++i)
            rowStart[i] = ofColour[i].size();
        for (const PixelBox& box : tall)
        {
            std::vector<PixelBox>& boxes = ofColour[box.colour];
            if (boxes.size() > rowStart[box.colour] && boxes.back().left == box.left &&
                boxes.back().right == box.right && box.top <= boxes.back().bottom)
                boxes.back().bottom = std::max(boxes.back().bottom, box.bottom);
            else if (box.left < box.right && box.top < box.bottom)
                boxes.push_back(box);
        }
        RenderBoxFill fill(cr);
        for (const std::size_t index : order)
        {
            std::vector<PixelBox>& boxes = ofColour[index];
            if (boxes.empty())
                continue;
            for (const PixelBox& box : boxes)
                fill.Add(box.left, box.top, box.right, box.bottom);
            Fill(fill, pixelColours[index]);
        }
        for (const std::size_t index : order)
        {
            bool any = false;
            for (const Crossing& c : crossings)
            {
                if (pixelBoxes[c.last].colour != index)
                    continue;
                std::size_t shown = 0;
                for (std::size_t i = 0; i < colours; ++i)
                    if ((c.colours >> i) & 1)
                        shown = std::max(shown, rank[i]);
                if (order[shown] == index)
                    continue;
                constexpr std::uint64_t axis = (std::uint64_t(1) << kPlaceBits) - 1;
                constexpr int bias = 1 << (kPlaceBits - 1);
                const int x = int(c.pixel & axis) - bias, y = int(c.pixel >> kPlaceBits) - bias;
                fill.Add(x, y, x + 1, y + 1);
                any = true;
            }
            if (any)
                Fill(fill, pixelColours[index]);
        }
        cairo_restore(cr);
        pixelBoxes.clear();
    }

    // Boxes that came a colour at a time in a few runs (a table's dark
    // borders, then its light ones) show what came last where they cross
    // when each run is filled in turn: no crossings to find. False when the
    // colours change too often.
    bool FillColourRuns() const
    {
        std::size_t runs = 1;
        for (std::size_t i = 1; i < pixelBoxes.size() && runs <= kMaxColourRuns; ++i)
            runs += pixelBoxes[i].colour != pixelBoxes[i - 1].colour;
        if (runs > kMaxColourRuns)
            return false;
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        std::vector<std::uint64_t> keys;
        RenderBoxFill fill(cr);
        for (std::size_t first = 0; first < pixelBoxes.size();)
        {
            std::size_t end = first + 1;
            while (end < pixelBoxes.size() && pixelBoxes[end].colour == pixelBoxes[first].colour)
                ++end;
            // The run's wide boxes by rows, then its tall ones by columns;
            // those in line with one another, touching or overlapping, as
            // one.
            keys.clear();
            for (std::size_t i = first; i < end; ++i)
            {
                const PixelBox& box = pixelBoxes[i];
                if (box.left >= box.right || box.top >= box.bottom)
                    continue;
                if (box.bottom - box.top > box.right - box.left)
                    keys.push_back(kTallKey | Place(box.left, box.top) << kOrderBits | (i - first));
                else
                    keys.push_back(Place(box.top, box.left) << kOrderBits | (i - first));
            }
            std::sort(keys.begin(), keys.end());
            PixelBox joined{};
            bool open = false, openTall = false;
            for (const std::uint64_t key : keys)
            {
                const PixelBox& box = pixelBoxes[first + (key & kOrderMask)];
                const bool tall = (key & kTallKey) != 0;
                if (open && tall == openTall &&
                    (tall ? box.left == joined.left && box.right == joined.right && box.top <= joined.bottom
                          : box.top == joined.top && box.bottom == joined.bottom && box.left <= joined.right))
                {
                    joined.right = std::max(joined.right, box.right);
                    joined.bottom = std::max(joined.bottom, box.bottom);
                    continue;
                }
                if (open)
                    fill.Add(joined.left, joined.top, joined.right, joined.bottom);
                joined = box;
                open = true;
                openTall = tall;
            }
            if (open)
            {
                fill.Add(joined.left, joined.top, joined.right, joined.bottom);
                Fill(fill, pixelColours[pixelBoxes[first].colour]);
            }
            first = end;
        }
        cairo_restore(cr);
        pixelBoxes.clear();
        return true;
    }

    // A pixel where boxes of other colours cross: the last box over it and
    // the colours of the boxes there.
    struct Crossing
    {
        std::uint64_t pixel;
        std::uint32_t last;
        std::uint64_t colours;
    };

    // Places and box orders packed in one number, to be sorted: a place
    // biased into kPlaceBits bits per axis, the order in kOrderBits.
    static constexpr int kPlaceBits = 23, kOrderBits = 13;
    static constexpr std::uint64_t kOrderMask = (std::uint64_t(1) << kOrderBits) - 1;
    // Above a place and an order: a tall box's key.
    static constexpr std::uint64_t kTallKey = std::uint64_t(1) << 63;
    // Runs of one colour filled in turn rather than crossings found.
    static constexpr std::size_t kMaxColourRuns = 4;
    static std::uint64_t Place(int a, int b)
    {
        constexpr int bias = 1 << (kPlaceBits - 1);
        return (std::uint64_t(a + bias) << kPlaceBits) | std::uint64_t(b + bias);
    }

    // The pixels where kept boxes of other colours cross, each with a box
    // over it (pixel and box order packed, a pixel once for each box there
    // with another); the kept boxes taller than wide go to tall, by
    // columns, the others to wide, by rows. False when the crossings are too
    // many to fill apart.
    bool FindCrossings(std::vector<std::uint64_t>& covered, std::vector<PixelBox>& tall,
                       std::vector<PixelBox>& wide) const
    {
        const std::size_t most = 16 * pixelBoxes.size() + 128;
        std::vector<std::uint64_t> columns, rows;
        for (const PixelBox& box : pixelBoxes)
        {
            if (box.bottom - box.top > box.right - box.left)
                columns.push_back(Place(box.left, box.top) << kOrderBits | box.order);
            else
                rows.push_back(Place(box.top, box.left) << kOrderBits | box.order);
        }
        std::sort(columns.begin(), columns.end());
        std::sort(rows.begin(), rows.end());
        for (const std::uint64_t key : columns)
            tall.push_back(pixelBoxes[key & kOrderMask]);
        for (const std::uint64_t key : rows)
            wide.push_back(pixelBoxes[key & kOrderMask]);
        const auto cross = [&covered](const PixelBox& a, const PixelBox& b)
        {
            if (a.colour == b.colour)
                return;
            const int left = std::max(a.left, b.left), right = std::min(a.right, b.right);
            const int top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                {
                    const std::uint64_t pixel = Place(y, x) << kOrderBits;
                    covered.push_back(pixel | a.order);
                    covered.push_back(pixel | b.order);
                }
        };
        // Boxes of a column with the boxes below them in it and the next
        // columns they reach; boxes of a row likewise.
        // (A column's boxes below the box's end are passed over at once.)
        std::vector<std::size_t> columnEnd(tall.size());
        for (std::size_t i = tall.size(); i-- > 0;)
            columnEnd[i] = i + 1 < tall.size() && tall[i + 1].left == tall[i].left ? columnEnd[i + 1] : i + 1;
        for (std::size_t i = 0; i < tall.size() && covered.size() <= most; ++i)
            for (std::size_t j = i + 1; j < tall.size() && tall[j].left < tall[i].right;)
            {
                if (tall[j].left == tall[i].left && tall[j].top >= tall[i].bottom)
                {
                    j = columnEnd[j];
                    continue;
                }
                if (tall[j].top < tall[i].bottom && tall[i].top < tall[j].bottom)
                    cross(tall[i], tall[j]);
                ++j;
            }
        int wideHeight = 0;
        for (std::size_t i = 0; i < wide.size() && covered.size() <= most; ++i)
        {
            wideHeight = std::max(wideHeight, wide[i].bottom - wide[i].top);
            for (std::size_t j = i + 1; j < wide.size() && wide[j].top < wide[i].bottom; ++j)
                if (wide[j].left < wide[i].right && wide[i].left < wide[j].right)
                    cross(wide[i], wide[j]);
        }
        // Each tall box with the rows of wide boxes it reaches, in each row
        // from the boxes that may reach its left on.
        std::vector<std::size_t> rowEnd(wide.size());
        int widest = 0;
        for (std::size_t i = wide.size(); i-- > 0;)
        {
            rowEnd[i] = i + 1 < wide.size() && wide[i + 1].top == wide[i].top ? rowEnd[i + 1] : i + 1;
            widest = std::max(widest, wide[i].right - wide[i].left);
        }
        for (std::size_t i = 0; i < tall.size() && covered.size() <= most; ++i)
        {
            const PixelBox& box = tall[i];
            auto row = std::partition_point(wide.begin(), wide.end(),
                                            [&](const PixelBox& w) { return w.top + wideHeight <= box.top; });
            while (row != wide.end() && row->top < box.bottom)
            {
                const auto end = wide.begin() + std::ptrdiff_t(rowEnd[std::size_t(row - wide.begin())]);
                auto j = std::partition_point(row, end,
                                              [&](const PixelBox& w) { return w.left + widest <= box.left; });
                for (; j != end && j->left < box.right; ++j)
                    if (j->bottom > box.top && box.left < j->right)
                        cross(box, *j);
                row = end;
            }
        }
        return covered.size() <= most;
    }

    static void Fill(RenderBoxFill& fill, const wxColour& colour)
    {
        fill.Fill(colour, colour.Alpha() / 255.0);
    }

    static void SetSource(cairo_t* cr, const wxColour& colour)
    {
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
    }

    void FlushCutBoxes() const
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
            SetSource(cr, colour);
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
    mutable std::vector<PixelBox> pixelBoxes;
    // The colours of the boxes on whole pixels, while the DC lasts.
    mutable std::vector<wxColour> pixelColours;
    static constexpr int kPenColourUnknown = -2;
    mutable int penColour = kPenColourUnknown;
    mutable std::vector<GlyphRun> keptGlyphs;
    static constexpr std::size_t kMaxKeptBoxes = 96;
    static constexpr std::size_t kMaxPixelBoxes = 8192;
    static constexpr std::size_t kMaxPixelColours = 64;
    // Boxes this far out are cut, not kept on whole pixels.
    static constexpr double kFarPixel = 1 << 21;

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
