/*
 * Draws row labels in per-row fonts, frees cell editor controls after each edit and turns the grid
 * into an HTML page for the spreadsheet. Fonts are matched to rows purely by the order they were
 * added, so the list must be cleared and refilled in step with the rows. The export reads each
 * cell through its renderer, so the page carries the text the user sees and not the stored one.
 */
#include "grades/grid/wxGrid1.h"
#include "controls/ListExports.h"
#include "controls/TDecimalCellRenderer.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace szk
{
wxGrid1::wxGrid1(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
    // A cell editor's control stays in the grid window, hidden, once its edit
    // ends; scrolling the grid moves every child of that window, which GTK
    // refuses for a hidden one (a critical each time). The control is let go
    // when its edit ends and made again by the next edit.
    Bind(wxEVT_GRID_EDITOR_HIDDEN,
         [this](wxGridEvent& event)
         {
             event.Skip();
             const int row = event.GetRow(), col = event.GetCol();
             // Put off until the event is over, because wxGrid still hides the control and saves
             // its value after sending this event. Row and column are copied since the event
             // object is gone by then.
             CallAfter([this, row, col] { ReleaseEditor(row, col); });
         });
}

void wxGrid1::ReleaseEditor(int row, int col)
{
    // By the time this runs another edit may have begun, perhaps with the same shared editor, or
    // the rows may have been deleted.
    if (IsCellEditControlEnabled() || row < 0 || col < 0 || row >= GetNumberRows() || col >= GetNumberCols())
        return;
    wxGridCellEditor* editor = GetCellEditor(row, col);
    if (editor->IsCreated() && !editor->GetWindow()->IsShown())
        editor->Destroy();
    // GetCellEditor hands out a counted reference, which has to be given back on this path whether
    // or not the control was destroyed.
    editor->DecRef();
}

wxGrid1::~wxGrid1() = default;

void wxGrid1::AddRowLabelFont(const wxFont* font)
{
    // Only the pointer is kept, so the font must outlive its entry here.
    rowLabelFonts.push_back(font);
}

void wxGrid1::ClearRowLabelFonts()
{
    rowLabelFonts.clear();
}

wxFont wxGrid1::GetRowLabelFont(int row) const
{
    // A row past the end of the list, or one added with a null font, falls back to the grid's
    // common label font.
    if (row >= 0 && size_t(row) < rowLabelFonts.size() && rowLabelFonts[row])
        return *rowLabelFonts[row];
    return GetLabelFont();
}

void wxGrid1::DrawRowLabel(wxDC& dc, int row)
{
    const int width = GetRowLabelSize();
    if (GetRowHeight(row) <= 0 || width <= 0)
        return;
    const int top = GetRowTop(row);
    const int bottom = GetRowBottom(row) - 1;
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(width - 1, top, width - 1, bottom);
    dc.DrawLine(0, top, 0, bottom);
    dc.DrawLine(0, bottom, width, bottom);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(1, top, 1, bottom);
    dc.DrawLine(1, top, width - 1, top);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetLabelTextColour());
    dc.SetFont(GetRowLabelFont(row));
    int hAlign = wxALIGN_LEFT, vAlign = wxALIGN_CENTRE;
    GetRowLabelAlignment(&hAlign, &vAlign);
    const wxRect rect(2, top + 2, width - 4, GetRowHeight(row) - 4);
    DrawTextRectangle(dc, GetRowLabelValue(row), rect, hAlign, vAlign, wxHORIZONTAL);
}

wxString wxGrid1::ShownCellValue(int row, int col)
{
    const wxString kept = GetCellValue(row, col);
    wxGridCellRenderer* renderer = GetCellRenderer(row, col);
    const auto* decimal = dynamic_cast<const TDecimalCellRenderer*>(renderer);
    const wxString shown = decimal ? decimal->ShownText(kept) : kept;
    // Released only after the last use of the decimal pointer, which points to the same object.
    renderer->DecRef();
    return shown;
}

wxString wxGrid1::BuildHtmlTable()
{
    wxString page = "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   <meta "
                    "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
                    "<title>_raport</title></head><body>&nbsp;<table BORDER CELLSPACING=0  WIDTH=\"100%\" >";
    // The extra heading stands over the row labels; without it every column heading would sit one
    // cell too far left.
    page << "<tr><th NOWRAP>Dane</th>";
    for (int c = 0; c < GetNumberCols(); ++c)
        page << "<th>" << ListExportHtmlText(GetColLabelValue(c)) << "</th>";
    page << "</tr>\n";
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        page << "<tr><td NOWRAP>" << ListExportHtmlText(GetRowLabelValue(r)) << "</td>";
        for (int c = 0; c < GetNumberCols(); ++c)
            page << "<td NOWRAP>" << ListExportHtmlText(ShownCellValue(r, c)) << "</td>";
        page << "</tr>\n";
    }
    return page + "</table></body></html>";
}

void wxGrid1::ExportToSpreadsheet()
{
    ListExportOpenInSpreadsheet(BuildHtmlTable());
}
} // namespace szk
