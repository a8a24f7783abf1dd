#include "controls/PlainRowsTableCell.h"
#include "controls/HtmlPaintDC.h"
#include <algorithm>
#include <typeinfo>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The toolkit's colours of a table's borders.
const wxColour kLightBorder(0xC5, 0xC2, 0xC5);
const wxColour kDarkBorder(0x62, 0x61, 0x62);

// A cell's width and its width on one line as the toolkit's layout of it
// at width w gives them, without laying it out: for a cell of words and the
// cells changing their font and colour only (false for any other).
bool NarrowWidths(const wxHtmlContainerCell& cell, int w, int& width, int& oneLine)
{
    if (w < 1 || cell.GetIndentUnits(wxHTML_INDENT_LEFT) != wxHTML_UNITS_PIXELS ||
        cell.GetIndentUnits(wxHTML_INDENT_RIGHT) != wxHTML_UNITS_PIXELS)
        return false;
    const int left = cell.GetIndent(wxHTML_INDENT_LEFT), right = cell.GetIndent(wxHTML_INDENT_RIGHT);
    const int room = w - left - right;
    // The toolkit's lines: a line ends before a word it may break at when
    // that word and the cells up to the next such word pass the room.
    int x = 0, widest = 0, total = 0;
    for (const wxHtmlCell* at = cell.GetFirstChild(); at;)
    {
        const std::type_info& kind = typeid(*at);
        if (kind != typeid(wxHtmlWordCell) && kind != typeid(wxHtmlFontCell) &&
            kind != typeid(wxHtmlColourCell))
            return false;
        x += at->GetWidth();
        total += at->GetMaxTotalWidth();
        at = at->GetNext();
        int next = 0;
        for (const wxHtmlCell* after = at; after;)
        {
            next += after->GetWidth();
            after = after->GetNext();
            if (!after || after->IsLinebreakAllowed())
                break;
        }
        if (!at || (x + next > room && at->IsLinebreakAllowed()))
        {
            widest = std::max(widest, x);
            x = 0;
        }
    }
    width = std::max(w, widest + left + right);
    oneLine = total + left + right;
    return true;
}
} // namespace SZK_LOCAL
} // namespace

PlainRowsTableCell::PlainRowsTableCell(wxHtmlContainerCell* parent, int border, int spacing, int padding,
                                       double pixelScale, int columns)
    : wxHtmlContainerCell(parent), spacing(int(pixelScale * spacing)), padding(int(pixelScale * padding)),
      columns(std::max(columns, 1)), darkPen(SZK_LOCAL::kDarkBorder, 1, wxPENSTYLE_SOLID),
      lightPen(SZK_LOCAL::kLightBorder, 1, wxPENSTYLE_SOLID)
{
    if (border == 1)
        SetBorder(SZK_LOCAL::kLightBorder, SZK_LOCAL::kDarkBorder, 1);
    else if (border > 0)
        SetBorder(SZK_LOCAL::kLightBorder, SZK_LOCAL::kDarkBorder, int(pixelScale * border));
    // Cells side by side with borders of one pixel: the table draws their
    // borders.
    drawsGrid = m_Border == 1 && this->spacing == 0;
    // As wide as its columns need, within the page.
    SetWidthFloat(0, wxHTML_UNITS_PIXELS);
}

wxHtmlContainerCell* PlainRowsTableCell::AddCell()
{
    auto* cell = new wxHtmlContainerCell(this);
    if (m_Border > 0 && !drawsGrid)
        cell->SetBorder(SZK_LOCAL::kDarkBorder, SZK_LOCAL::kLightBorder);
    cell->SetIndent(padding, wxHTML_INDENT_ALL, wxHTML_UNITS_PIXELS);
    cells.push_back(cell);
    measured = false;
    lastWidth = -1;
    laidOut.clear();
    return cell;
}

void PlainRowsTableCell::RemoveExtraSpacing(bool, bool) {}

void PlainRowsTableCell::Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info)
{
    const std::size_t n = std::size_t(columns), rows = rowTop.size();
    if (!rows || cells.size() != rows * n || m_Cells != cells.front())
    {
        wxHtmlContainerCell::Draw(dc, x, y, view_y1, view_y2, info);
        return;
    }
    const int top = y + m_PosY;
    // The first row reaching below view_y1, the first starting below view_y2
    // (rows come from top to bottom): the rows the toolkit draws.
    const auto firstWhere = [&](std::size_t from, auto&& below)
    {
        std::size_t count = rows - from;
        while (count > 0)
        {
            const std::size_t half = count / 2;
            if (below(from + half))
                count = half;
            else
            {
                from += half + 1;
                count -= half + 1;
            }
        }
        return from;
    };
    const std::size_t first =
        firstWhere(0, [&](std::size_t r) { return top + rowTop[r] + rowHeight[r] > view_y1; });
    const std::size_t end = firstWhere(first, [&](std::size_t r) { return top + rowTop[r] > view_y2; });
    wxHtmlCell* const allCells = m_Cells;
    if (drawsGrid)
    {
        // The table's own border, then its cells' borders, then what they
        // hold.
        m_Cells = nullptr;
        wxHtmlContainerCell::Draw(dc, x, y, view_y1, view_y2, info);
        m_Cells = allCells;
        DrawGrid(dc, x + m_PosX, top, first, end);
    }
    // The rows out of view set no font or colour for those after them: each
    // cell sets back what it changes. A selection is followed through every
    // cell.
    wxHtmlCell* last = nullptr;
    wxHtmlCell* afterLast = nullptr;
    if (!info.GetSelection() && (first > 0 || end < rows))
    {
        m_Cells = first < end ? cells[first * n] : nullptr;
        if (first < end && end < rows)
        {
            last = cells[end * n - 1];
            afterLast = last->GetNext();
            last->SetNext(nullptr);
        }
    }
    const int border = m_Border;
    if (drawsGrid)
        m_Border = 0;
    wxHtmlContainerCell::Draw(dc, x, y, view_y1, view_y2, info);
    m_Border = border;
    m_Cells = allCells;
    if (last)
        last->SetNext(afterLast);
}

void PlainRowsTableCell::DrawGrid(wxDC& dc, int left, int top, std::size_t first, std::size_t end)
{
    if (first >= end)
        return;
    const std::size_t n = std::size_t(columns);
    const int x0 = left + leftPos[0], right = left + leftPos[n - 1] + pixWidth[n - 1];
    const int y0 = top + rowTop[first], y1 = top + rowTop[end - 1] + rowHeight[end - 1] - 1;
    // Through the page's paint DC a line covers both its ends, and the pixels
    // where lines of two colours cross take the later line's: the rows'
    // borders come as a line along each row's top and bottom and a line down
    // each column's sides, leaving the pixels as the cells' own lines, drawn
    // cell after cell, leave them. Each crossing costs the DC a little; the
    // cells' own lines, when too many would cross.
    const std::size_t rows = end - first;
    bool joined = dynamic_cast<HtmlPaintDC*>(&dc) != nullptr && y1 > y0 &&
                  (4 * n + 4) * rows <= 16 * (2 * rows + 2 * n + 5) + 128;
    for (std::size_t c = 0; c < n && joined; ++c)
        joined = pixWidth[c] >= 1;
    if (!joined)
    {
        // Each cell's lines as the toolkit draws them: left and top dark,
        // right and bottom light, the top and bottom one pixel longer.
        for (std::size_t r = first; r < end; ++r)
            for (std::size_t c = 0; c < n; ++c)
            {
                const int cx = left + leftPos[c], cy = top + rowTop[r];
                const int cr = cx + pixWidth[c], cb = cy + rowHeight[r] - 1;
                dc.SetPen(darkPen);
                dc.DrawLine(cx, cy, cx, cb);
                dc.DrawLine(cx, cy, cr, cy);
                dc.SetPen(lightPen);
                dc.DrawLine(cr - 1, cy, cr - 1, cb);
                dc.DrawLine(cx, cb, cr, cb);
            }
        return;
    }
    // Dark: each row's top, one pixel past the last cell, each cell's left
    // and the pixels past the last cell; then light: each cell's right and
    // each row's bottom, one pixel past the last cell.
    dc.SetPen(darkPen);
    for (std::size_t r = first; r < end; ++r)
        dc.DrawLine(x0, top + rowTop[r], right, top + rowTop[r]);
    for (std::size_t c = 0; c < n; ++c)
        dc.DrawLine(left + leftPos[c], y0, left + leftPos[c], y1);
    dc.DrawLine(right, y0, right, y1);
    dc.SetPen(lightPen);
    for (std::size_t c = 0; c < n; ++c)
    {
        const int cr = left + leftPos[c] + pixWidth[c] - 1;
        dc.DrawLine(cr, y0, cr, y1);
    }
    for (std::size_t r = first; r < end; ++r)
    {
        const int bottom = top + rowTop[r] + rowHeight[r] - 1;
        dc.DrawLine(x0, bottom, right, bottom);
    }
}

void PlainRowsTableCell::MeasureColumns()
{
    if (measured)
        return;
    measured = true;
    minWidth.assign(std::size_t(columns), -1);
    maxWidth.assign(std::size_t(columns), -1);
    // Each cell as narrow as it goes: its widest word, and its width on one
    // line (a cell of words reckoned as the toolkit lays it out, others laid
    // out).
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const std::size_t column = i % std::size_t(columns);
        int width = 0, oneLine = 0;
        if (!SZK_LOCAL::NarrowWidths(*cells[i], 2 * padding + 1, width, oneLine))
        {
            cells[i]->Layout(2 * padding + 1);
            width = cells[i]->GetWidth();
            oneLine = cells[i]->GetMaxTotalWidth();
        }
        minWidth[column] = std::max(minWidth[column], width);
        maxWidth[column] = std::max(maxWidth[column], oneLine);
    }
    m_MaxTotalWidth = 0;
    for (const int width : maxWidth)
        m_MaxTotalWidth += width;
    m_MaxTotalWidth += (columns + 1) * spacing + 2 * m_Border;
}

void PlainRowsTableCell::Layout(int w)
{
    MeasureColumns();
    wxHtmlCell::Layout(w);
    if (w == lastWidth)
    {
        m_Width = lastTableWidth;
        m_Height = lastTableHeight;
        return;
    }
    lastWidth = w;

    // The columns share the width the widest of their cells' lines would
    // take (at most the page's), each in proportion to its widest line and
    // never narrower than its widest word, the last taking what is left.
    const int n = columns;
    const int around = (n + 1) * spacing + 2 * m_Border;
    int wpix = -around;
    int maxTotal = 0;
    for (const int width : maxWidth)
        maxTotal += width;
    const int tableWidth = std::min(around + maxTotal, w - around);
    wpix += tableWidth;
    m_Width = tableWidth;
    if (wpix < m_Border)
        wpix = m_Border;
    pixWidth.assign(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
    {
        const std::size_t c = std::size_t(i);
        int& pix = pixWidth[c];
        // The toolkit's arithmetic, in its types.
        if (maxTotal)
            pix = int(wpix * (maxWidth[c] / float(maxTotal)) + 0.5);
        else
            pix = wpix / n;
        int minRequired = 0;
        for (std::size_t r = c + 1; r < std::size_t(n); ++r)
            minRequired += minWidth[r];
        pix = std::max(std::min(wpix - minRequired, pix), minWidth[c]);
        if (maxTotal)
        {
            if (pix > (wpix * (maxWidth[c] / float(maxTotal)) + 0.5))
            {
                const int diff = int(pix - (wpix * maxWidth[c] / float(maxTotal) + 0.5));
                maxTotal += diff - maxWidth[c];
            }
            else
                maxTotal -= maxWidth[c];
        }
        wpix -= pix;
    }
    leftPos.assign(std::size_t(n), 0);
    int wpos = spacing + m_Border;
    for (std::size_t i = 0; i < std::size_t(n); ++i)
    {
        leftPos[i] = wpos;
        wpos += pixWidth[i] + spacing;
    }
    if (wpos < m_Width - m_Border)
        pixWidth.back() += m_Width - wpos - m_Border;

    if (pixWidth != laidOut)
    {
        LayOutCells();
        laidOut = pixWidth;
    }
    else
        m_Height = lastTableHeight;
    const int twidth = leftPos.back() + pixWidth.back() + spacing + m_Border;
    if (twidth > m_Width)
        m_Width = twidth;
    lastTableWidth = m_Width;
    lastTableHeight = m_Height;
}

void PlainRowsTableCell::LayOutCells()
{
    const std::size_t n = std::size_t(columns);
    int top = spacing + m_Border;
    rowTop.clear();
    rowHeight.clear();
    for (std::size_t row = 0; row < cells.size(); row += n)
    {
        const std::size_t end = std::min(cells.size(), row + n);
        // Each cell on its own, then those lower than their row's tallest
        // again, centred in its height.
        int bottom = -1;
        for (std::size_t i = row; i < end; ++i)
        {
            cells[i]->SetMinHeight(0, wxHTML_ALIGN_CENTER);
            cells[i]->Layout(pixWidth[i - row]);
            bottom = std::max(bottom, top + cells[i]->GetHeight() + spacing);
        }
        if (bottom < 0)
            bottom = top;
        const int height = bottom - top - spacing;
        for (std::size_t i = row; i < end; ++i)
        {
            if (cells[i]->GetHeight() != height)
            {
                cells[i]->SetMinHeight(height, wxHTML_ALIGN_CENTER);
                cells[i]->Layout(pixWidth[i - row]);
            }
            cells[i]->SetPos(leftPos[i - row], top);
        }
        rowTop.push_back(top);
        rowHeight.push_back(height);
        top = bottom;
    }
    m_Height = top + m_Border;
}
} // namespace szk
