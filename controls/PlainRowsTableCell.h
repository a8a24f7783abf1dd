// A page's table of plain rows (TableRowRuns' whole tables), laid out as the
// toolkit lays out its tables, by cheaper steps: every cell of one column and
// no spans, so each cell's least and greatest widths are measured once per
// page, and the cells are laid out once for a width of the page, again only
// when their columns' widths change and only for the cells lower than their
// row. Only the rows in view are drawn (a selection's paint walks them all,
// for where it starts and ends), the borders of cells side by side as a line
// along each row and down each column. Its cells are the toolkit's own
// containers, made by the page's parser.
#pragma once
#include <cstddef>
#include <vector>
#include <wx/html/htmlcell.h>
#include <wx/pen.h>

namespace szk
{
class PlainRowsTableCell : public wxHtmlContainerCell
{
public:
    // Border width, spacing and padding as the table's tag gives them.
    PlainRowsTableCell(wxHtmlContainerCell* parent, int border, int spacing, int padding, double pixelScale,
                       int columns);

    // A new cell of the table, the next in its row (rows follow one another
    // every columns cells); the table owns it.
    wxHtmlContainerCell* AddCell();

    void Layout(int w) override;
    void Draw(wxDC& dc, int x, int y, int view_y1, int view_y2, wxHtmlRenderingInfo& info) override;
    // The table keeps its spacing, as the toolkit's tables do.
    void RemoveExtraSpacing(bool top, bool bottom) override;

private:
    // Each column's widest word and widest line, once per page.
    void MeasureColumns();
    // The cells laid out for the columns' widths, row under row.
    void LayOutCells();
    // The borders of the cells of rows first..end, the table's content at
    // left, top.
    void DrawGrid(wxDC& dc, int left, int top, std::size_t first, std::size_t end);

    int spacing = 0, padding = 0, columns = 0;
    std::vector<wxHtmlContainerCell*> cells;
    std::vector<int> minWidth, maxWidth, pixWidth, leftPos;
    // Each row's top and height in the table.
    std::vector<int> rowTop, rowHeight;
    // The columns' widths the cells were last laid out for.
    std::vector<int> laidOut;
    bool measured = false;
    // Whether the table draws its cells' borders.
    bool drawsGrid = false;
    // The cells' borders: left and top, right and bottom.
    wxPen darkPen, lightPen;
    int lastWidth = -1;
    int lastTableWidth = 0, lastTableHeight = 0;
};
} // namespace szk
