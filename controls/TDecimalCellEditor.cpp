#include "controls/TDecimalCellEditor.h"
#include <cmath>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

namespace szk
{
wxString DecimalWithPoint(const wxString& typed)
{
    wxString text = typed;
    text.Trim(true).Trim(false);
    text.Replace(",", ".");
    return text;
}

void TDecimalCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler)
{
    wxGridCellTextEditor::Create(parent, id, handler);
    wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
    digits.SetCharIncludes("0123456789.,-");
    Text()->SetValidator(digits);
}

void TDecimalCellEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    wxGridCellTextEditor::BeginEdit(row, col, grid);
    wxString shown = Text()->GetValue();
    if (shown.Replace(".", ",") > 0)
    {
        // Selected whole, as the toolkit leaves it: a key typed to start the
        // edit replaces the number, never extends it.
        Text()->ChangeValue(shown);
        Text()->SetInsertionPointEnd();
        Text()->SelectAll();
    }
}

bool TDecimalCellEditor::IsAcceptedKey(wxKeyEvent& event)
{
    if (!wxGridCellEditor::IsAcceptedKey(event))
        return false;
    const int key = event.GetKeyCode();
    return (key >= '0' && key <= '9') || key == '.' || key == ',' || key == '-';
}

bool TDecimalCellEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                                 wxString* newval)
{
    wxString typed;
    if (!wxGridCellTextEditor::EndEdit(row, col, grid, oldval, &typed))
        return false;
    value = DecimalWithPoint(typed);
    // A cell shown with the decimal comma is unchanged when retyped alike.
    if (value == DecimalWithPoint(oldval))
        return false;
    // Separators alone or twice ("9.5.5") make no number: the cell keeps its
    // own, never a zero read from them.
    double number = 0;
    if (!value.empty() && (!value.ToCDouble(&number) || !std::isfinite(number)))
    {
        wxBell();
        return false;
    }
    // Not below zero: a minus typed gives zero, never the number without it.
    if (number < 0)
        value = "0";
    if (value == DecimalWithPoint(oldval))
        return false;
    if (newval)
        *newval = value;
    return true;
}

void TDecimalCellEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    grid->GetTable()->SetValue(row, col, value);
}
} // namespace szk
