/*
 * Turns the kept number into reader's text at drawing time, so the grid table never holds the
 * comma form. Draw and GetBestSize both go through ShownText, so a cell is measured for the text
 * it paints.
 */
#include "controls/TDecimalCellRenderer.h"
#include "core/TextHelpers.h"

namespace szk
{
wxString TDecimalCellRenderer::ShownText(const wxString& kept) const
{
    double value = 0;
    if (decimals >= 0 && IsDecimalNumber(kept, &value))
        return DecimalForReader(FormatDouble(value, decimals));
    return DecimalForReader(kept);
}

void TDecimalCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                                int col, bool isSelected)
{
    // The plain base class draws just the background; wxGridCellStringRenderer's own Draw would
    // also paint the kept text.
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    int hAlign = wxALIGN_RIGHT;
    int vAlign = wxALIGN_CENTRE_VERTICAL;
    // Overwrites the right and centred defaults only where the attribute sets its own.
    attr.GetNonDefaultAlignment(&hAlign, &vAlign);
    wxRect inside = rect;
    inside.Deflate(2);
    grid.DrawTextRectangle(dc, ShownText(grid.GetCellValue(row, col)), inside, hAlign, vAlign);
}

wxSize TDecimalCellRenderer::GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col)
{
    dc.SetFont(attr.GetFont());
    return DoGetBestSize(attr, dc, ShownText(grid.GetCellValue(row, col)));
}
} // namespace szk
