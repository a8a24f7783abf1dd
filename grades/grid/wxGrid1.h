// The grid of every grade sheet: persons in rows, graded parts in columns.
// Each row label is drawn in a font of its own (struck through for persons
// struck off the list); the grid exports itself to the spreadsheet program.
#pragma once
#include <vector>
#include <wx/grid.h>

namespace szk
{
class wxGrid1 : public wxGrid
{
public:
    wxGrid1(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
            const wxString& name = wxGridNameStr);
    ~wxGrid1() override;

    // The label font of the next row; the font belongs to the grid's owner.
    void AddRowLabelFont(const wxFont* font);
    void ClearRowLabelFonts();
    wxFont GetRowLabelFont(int row) const;
    size_t GetRowLabelFontCount() const { return rowLabelFonts.size(); }

    void DrawRowLabel(wxDC& dc, int row) override;

    // The text the cell shows: a decimal kept with a point is shown with the
    // comma, as its renderer draws it; any other cell as kept.
    wxString ShownCellValue(int row, int col);
    // The grid as an HTML page (labels and cells escaped, as shown).
    wxString BuildHtmlTable();
    // That page in a file of the private temporary folder, handed to the
    // spreadsheet program.
    void ExportToSpreadsheet();

private:
    // The cell's editor control, hidden after its edit, destroyed.
    void ReleaseEditor(int row, int col);

    std::vector<const wxFont*> rowLabelFonts;
};
} // namespace szk
