// Grid cell editor of a decimal number not below zero (a percentage): digits and
// either separator may be typed ("95.5" or "95,5"), a number typed with a
// minus is kept as zero, the cell keeps the
// number with a decimal point whatever the workstation's locale (and
// TDecimalCellRenderer shows it with the decimal comma). A text that is
// no number leaves the cell as it was.
#pragma once
#include <wx/grid.h>

namespace szk
{
class TDecimalCellEditor : public wxGridCellTextEditor
{
public:
    TDecimalCellEditor() = default;
    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
    // The kept number is edited as it is shown, with the decimal comma.
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool IsAcceptedKey(wxKeyEvent& event) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval, wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    wxGridCellEditor* Clone() const override { return new TDecimalCellEditor(); }

private:
    wxString value;
};

// A typed number in the stored form: trimmed, a comma made a point.
wxString DecimalWithPoint(const wxString& typed);
} // namespace szk
