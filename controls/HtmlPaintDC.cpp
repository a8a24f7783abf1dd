#include "controls/HtmlPaintDC.h"
#include "controls/WordLayouts.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <pango/pangocairo.h>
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
            ApplyFont();
            wxGCDCImpl::DoDrawText(text, x, y);
            return;
        }
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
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
            wxGCDCImpl::DoDrawLine(x1, y1, x2, y2);
            return;
        }
        // The same pixels a stroke covers from the first point to the last,
        // both included, without its anti-aliased ends: filled on the native
        // context, whose colour every drawing of the context sets anew.
        const wxCoord left = std::min(x1, x2), top = std::min(y1, y2);
        const wxCoord width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
        auto* cr = static_cast<cairo_t*>(m_graphicContext->GetNativeContext());
        const wxColour& colour = m_pen.GetColour();
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_rectangle(cr, left, top, width, height);
        cairo_fill(cr);
    }

private:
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
