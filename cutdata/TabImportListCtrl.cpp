/*
 * Sets up a report list with five fixed columns and appends one row per call, so rows stay in call
 * order.
 */
#include "cutdata/TabImportListCtrl.h"

namespace szk
{
TabImportListCtrl::TabImportListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxSUNKEN_BORDER)
{
    // The order here fixes the column numbers AddResultRow writes to: "Dane" is third, so its text
    // goes to column 2.
    static const struct
    {
        const wchar_t* heading;
        int width;
    } columns[] = {{L"L.p.", 50}, {L"Nr linii", 80}, {L"Dane", 250}, {L"Wynik", 50}, {L"Opis", 350}};
    int at = 0;
    for (const auto& c : columns)
        InsertColumn(at++, c.heading, wxLIST_FORMAT_LEFT, c.width);
}

void TabImportListCtrl::AddResultRow(long lineNumber, const wxString& data, const wxString& result,
                                     const wxString& description)
{
    // The count before insertion is the new row's zero-based index: with 3 rows present, the row
    // goes in at 3 and shows "4". InsertItem must come first, since SetItem only fills cells of an
    // existing row.
    const long row = GetItemCount();
    InsertItem(row, wxString::Format("%ld", row + 1));
    SetItem(row, 1, wxString::Format("%ld", lineNumber));
    SetItem(row, 2, data);
    SetItem(row, 3, result);
    SetItem(row, 4, description);
}
} // namespace szk
