/*
 * Translates between the stored text of a cell and what the user sees: reads turn the hundredths
 * of WARTOSC into percentage text, writes turn a typed percentage back, and other columns pass
 * unchanged. Both directions choose by field name, so they must test the same field.
 */
#include "grades/attendance/wxXmlGridTable_FMG.h"

#include "core/TEngineRecordset.h"
#include "grades/attendance/AttendanceFigures.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString kPercentField = "WARTOSC";
} // namespace SZK_LOCAL
} // namespace

wxString wxXmlGridTable_FMG::GetValue(int row, int col)
{
    TEngineRecordset* table = GetRecordset();
    if (!table || table->GetRowCount() == 0 || col < 0 || col >= GetNumberCols())
        return wxString();
    const wxString field = FieldOfColumn(col);
    const wxString text = model.GetFieldOfRow(row, field);
    return field == SZK_LOCAL::kPercentField ? HundredthsToPercentText(text) : text;
}

void wxXmlGridTable_FMG::SetValue(int row, int col, const wxString& value)
{
    TEngineRecordset* table = GetRecordset();
    if (!table || col < 0 || col >= GetNumberCols())
        return;
    wxXmlNode* node = model.RowNode(row);
    if (!node)
        return;
    const wxString field = FieldOfColumn(col);
    // Kept as a whole number of hundredths: 12.50 per cent is stored as 1250.
    const wxString stored =
        field == SZK_LOCAL::kPercentField ? wxString::Format("%ld", TypedPercentToHundredths(value)) : value;
    table->SetField(node, field, stored, TFieldNameKind::Mapped);
}
} // namespace szk
