// Grid cell renderer of a decimal number kept with a point (a percentage):
// shown with the Polish decimal comma, with a fixed number of decimals or
// as kept.
#pragma once
#include <wx/grid.h>

namespace szk
{
class TDecimalCellRenderer : public wxGridCellStringRenderer
{
public:
    // decimals < 0: the digits as kept.
    explicit TDecimalCellRenderer(int decimals = -1) : decimals(decimals) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new TDecimalCellRenderer(decimals); }

    // The text the cell shows for its kept value.
    wxString ShownText(const wxString& kept) const;

private:
    int decimals;
};
} // namespace szk
