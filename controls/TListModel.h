// What the table views over a recordset share (the report list, the virtual
// list and the grid table): the shown columns and their captions, the key
// field, the row filter, the sort column and direction, the column widths
// and the CSV, HTML and spreadsheet exports of what a view shows. Each view
// keeps only its own drawing and its own road from a display row to a cell.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

// One shown column: its caption (the alias of its field, or the field) and
// the type code of the field.
struct TListColumn
{
    wxString caption;
    long type = 0;
};

// One entry of a width text: the name it gives and the width in pixels.
struct TListColumnWidth
{
    wxString name;
    int width = 0;
};

class TListModel
{
public:
    // (display row, shown column from 0) -> the text the view shows there
    using CellReader = std::function<wxString(long, int)>;

    void SetRecordset(TEngineRecordset* table) { recordset = table; }
    TEngineRecordset* GetRecordset() const { return recordset; }

    // Field names "A,B,C" of the shown columns, in that order; empty: every
    // column of the answer but the key field.
    wxString columnList;
    // "FIELD:width,..." with a width in pixels or "n%" of the view's width.
    wxString columnWidths;
    // "NAME:NEWNAME,..." renames of the answer's columns.
    wxString columnMap;
    wxString keyField;
    // "FIELD:pattern" with * and ? wildcards, case-insensitive; empty: all.
    wxString rowFilter;
    // Field name or caption; empty: answer order.
    wxString sortField;
    bool ascending = true;

    // Renames the recordset's columns by columnMap (when there is one).
    void ApplyColumnMap();
    // The shown columns from the recordset and columnList.
    void BuildColumns();
    const std::vector<TListColumn>& GetColumns() const { return columns; }
    int GetColumnCount() const { return static_cast<int>(columns.size()); }
    std::vector<wxString> GetCaptions() const;
    // Field read for a shown column; empty out of range.
    wxString FieldOf(int column) const;
    // Shown column of the field; -1 when it is not shown.
    int FindField(const wxString& field) const;
    // Entries of columnWidths, "n%" worked out against the total width.
    std::vector<TListColumnWidth> ParseWidths(int totalWidth) const;

    // Whether the recordset's current row passes the row filter.
    bool CurrentRowPasses() const;
    // The key field of the recordset's current row as a number.
    long KeyOfCurrent() const;
    // Filters and sorts the recordset's row index by the model.
    void ApplyToIndex();
    // Byte-wise order text of a row (windows-1250 bytes): the upper-cased
    // sort field, the id and the shown cells, "~"-separated.
    std::string ByteOrderKey(long id, const std::vector<wxString>& cells) const;

    // Exports of what a view shows: rows 0..rowCount-1 read by the reader.
    wxString CsvHeader() const;
    wxString CsvRows(long rowCount, const CellReader& cell) const;
    wxString HtmlRows(long rowCount, const CellReader& cell) const;
    // The table around rows made by HtmlRows, with the captions as header.
    wxString HtmlTable(const wxString& htmlRows) const;
    static wxString HtmlPage(const wxString& htmlTable);
    static void OpenInSpreadsheet(const wxString& htmlPage);

private:
    TEngineRecordset* recordset = nullptr;
    std::vector<TListColumn> columns;
};
} // namespace szk
