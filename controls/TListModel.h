// The rows and columns a list view shows: typed column descriptions, the key
// field, the row filter and the sort, over the rows a loader (or an owner)
// hands over. Cells are answered by (row, column) without moving the
// recordset's cursor; the views (the report list, the virtual list, the grid
// table) only draw what the model answers.
#pragma once
#include <string>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

// One shown column: the answer's field, its header caption and the type code
// of the field.
struct TListColumn
{
    wxString field;
    wxString caption;
    long type = 0;
};

// Width of a column named by field or caption: pixels, or a share in percent
// of the view's width.
struct TListColumnWidth
{
    wxString name;
    int width = 0;
    bool percent = false;
};

// Rows whose field matches the pattern (* and ? wildcards, case-insensitive).
struct TListRowFilter
{
    wxString field;
    wxString pattern;
    bool IsEmpty() const { return field.empty() && pattern.empty(); }
    bool operator==(const TListRowFilter&) const = default;
};

// How the model orders its rows.
enum class TListOrder
{
    // The recordset's own row index (Polish order, numbers by value); cells
    // are read from the answer when asked for.
    Collated,
    // Windows-1250 byte order of the upper-cased sort field, the id and the
    // cells; the rows are copied once when arranged.
    Bytes
};

// The stored text forms of the settings: "A,B,C", "FIELD:width" or
// "FIELD:n%" entries joined by commas, and "FIELD:pattern".
std::vector<wxString> ParseListColumnFields(const wxString& text);
std::vector<TListColumnWidth> ParseListColumnWidths(const wxString& text);
TListRowFilter ParseListRowFilter(const wxString& text);

class TListModel
{
public:
    explicit TListModel(TListOrder order = TListOrder::Collated) : order(order) {}

    // The rows shown (not owned); null shows none.
    void SetRecordset(TEngineRecordset* table);
    TEngineRecordset* GetRecordset() const { return recordset; }
    TListOrder GetOrder() const { return order; }
    void SetOrder(TListOrder value);

    // Fields of the shown columns, in that order; empty: every column of the
    // answer but the key field.
    std::vector<wxString> columnFields;
    std::vector<TListColumnWidth> columnWidths;
    // Renames of the answer's columns (the recordset's "NAME:NEWNAME,..." map).
    wxString columnMap;
    wxString keyField;
    TListRowFilter rowFilter;
    // Field name or caption; empty: answer order.
    wxString sortField;
    bool ascending = true;

    // Renames the recordset's columns by columnMap (when there is one).
    void ApplyColumnMap();
    // The shown columns from the recordset and columnFields.
    void BuildColumns();
    const std::vector<TListColumn>& GetColumns() const { return columns; }
    int GetColumnCount() const { return static_cast<int>(columns.size()); }
    std::vector<wxString> GetCaptions() const;
    // Field read for a shown column; empty out of range.
    wxString FieldOf(int column) const;
    // Shown column of the field; -1 when it is not shown.
    int FindField(const wxString& field) const;
    // Pixel widths of columnWidths, shares worked out against the total width.
    std::vector<TListColumnWidth> WidthsFor(int totalWidth) const;
    bool HasShareWidths() const;

    // Filters and sorts the rows by the settings above.
    void Arrange();
    long GetRowCount() const;
    // Text of a shown cell (through the recordset's cell formatter).
    wxString GetCell(long row, int column) const;
    // The cell as the lists show it: decimal columns (amounts among them)
    // with the Polish comma.
    wxString GetShownCell(long row, int column) const;
    // For each shown column, the rows of its longest cells (GetCell's
    // texts): at most `most` (length, row) pairs, shortest first. Read a row
    // at a time, stored texts needing no unescaping measured where they lie.
    std::vector<std::vector<std::pair<size_t, long>>> LongestCells(size_t most) const;
    // Any field of the row; empty out of range.
    wxString GetFieldOfRow(long row, const wxString& field) const;
    // The key field's value; without a key field the row's 1-based place in
    // the answer. 0 out of range.
    long GetId(long row) const;
    // Row of the id; -1 when none.
    long FindId(long id) const;
    // The answer's row behind a shown row (Collated order only), to be given
    // back to the recordset.
    wxXmlNode* RowNode(long row) const;
    // Shown row of the answer's row; -1 when not shown (Collated order only).
    long FindRowNode(const wxXmlNode* node) const;

private:
    struct CopiedRow
    {
        long id = 0;
        std::vector<wxString> cells;
    };
    long AnswerPlaceOf(wxXmlNode* row) const;
    void ArrangeCollated();
    void ArrangeBytes();

    TListOrder order;
    TEngineRecordset* recordset = nullptr;
    std::vector<TListColumn> columns;
    // What the columns were last built from: the recordset, its marks of
    // columns and captions, the fields and the key field.
    const TEngineRecordset* builtFrom = nullptr;
    unsigned long builtColumnsMark = 0;
    unsigned long builtAliasMark = 0;
    std::vector<wxString> builtFields;
    wxString builtKey;
    std::vector<CopiedRow> copiedRows;
    // Collated order: 1-based answer places of rows, built when first asked.
    mutable std::vector<std::pair<const wxXmlNode*, long>> answerPlaces;
};
} // namespace szk
