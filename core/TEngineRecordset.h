// Cursor over a table answer (PAR, DESC and a row container of tr/td rows):
// walks rows in answer order or through a sortable, filterable row index,
// reads and writes cells, appends and deletes rows, renames columns, maps
// column names to captions and writes rows out as text. Large answers may
// carry their rows as text; they are then parsed one row at a time.
#pragma once
#include "core/TOwnedPtrArray.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;
class TLightTableRows;

// One index entry: a row of a recordset.
struct TRecordsetEntry
{
    TEngineRecordset* recordset = nullptr;
    wxXmlNode* row = nullptr;
    // Place of the row in answer order when the index was built; -1 unknown.
    int ordinal = -1;
};
using TRecordsetIndex = TOwnedPtrArray<TRecordsetEntry>;

// Column type families: 2, 3, 4, 5, 14, 25 integer; 6, 7, 8 decimal; text
// every other code.
enum class TColumnFamily
{
    Text,
    Integer,
    Decimal
};
TColumnFamily ColumnFamilyOf(long typeCode);

// Which column names a call takes: the current DESC names (after the column
// map; GetField passes the cell through fieldFormatter) or the names the
// table carried when attached (cells as stored).
enum class TFieldNameKind
{
    Mapped = 1,
    Original = 2
};

class TEngineRecordset
{
public:
    TEngineRecordset();
    explicit TEngineRecordset(wxXmlNode* table);
    ~TEngineRecordset();
    TEngineRecordset(const TEngineRecordset&) = delete;
    TEngineRecordset& operator=(const TEngineRecordset&) = delete;

    // Attaches a table element (not owned); a non-empty rows text holds the
    // rows of a text-row answer (the element is then its SDATA).
    void Attach(wxXmlNode* table, const wxString& rowsText = wxString());
    // The same, taking over the text without copying it.
    void Attach(wxXmlNode* table, wxString&& rowsText);
    // The query's answer, with its text payload when the answer kind is 2
    // (read where the query keeps it, not copied: the query keeps it while
    // the answer is attached).
    void AttachQuery(TEngineQuery& query);

    // Answer order.
    void First();
    int Next();
    bool Eof() const { return currentRow == nullptr; }
    int GetPosition() const { return position; }
    void SetCurrentRow(wxXmlNode* row) { currentRow = row; }
    // Rows kept as text are built into elements before a row is handed out.
    wxXmlNode* GetCurrentRow() const
    {
        BuildRows();
        return currentRow;
    }
    // The current row only to name it (given back to this recordset or
    // compared): rows kept as text stay so.
    wxXmlNode* CurrentRowHandle() const { return currentRow; }

    // Index order.
    void FirstSorted();
    void NextSorted();
    bool EofSorted() const { return currentRow == nullptr; }
    void GoTo(int i);
    wxXmlNode* RowAt(int i) const;
    // The row only to name it, as CurrentRowHandle.
    wxXmlNode* RowHandleAt(int i) const;
    int GetIndexCount() const { return int(rowIndex.GetCount()); }
    const TRecordsetIndex& GetIndex() const
    {
        BuildRows();
        return rowIndex;
    }

    int GetRowCount() const { return rowCount; }
    int GetColumnCount() const { return columnCount; }
    wxXmlNode* GetParNode() const { return parNode; }
    wxXmlNode* GetDescNode() const { return descNode; }
    wxXmlNode* GetDataNode() const
    {
        BuildRows();
        return dataNode;
    }
    wxXmlNode* GetTableNode() const
    {
        BuildRows();
        return tableNode;
    }

    // 1-based; 0 when not found.
    int GetColumnIndex(const wxString& name, TFieldNameKind kind = TFieldNameKind::Mapped) const;
    wxString GetColumnName(int number, TFieldNameKind kind = TFieldNameKind::Mapped);
    long GetColumnType(const wxString& name, TFieldNameKind kind = TFieldNameKind::Mapped) const;
    long GetColumnTypeAt(int number) const;

    // Cells of the current row (XmlUnescape'd; Mapped through fieldFormatter).
    wxString GetField(const wxString& name, TFieldNameKind kind = TFieldNameKind::Mapped);
    wxString GetFieldAt(int number);
    // The current row's cell (1-based) as stored (escaped), rows kept as
    // text staying so: the cell node's text, or buffer holding it; an empty
    // text when there is no such cell.
    const wxString& StoredCellAt(int number, wxString& buffer) const;
    // The same where it lies, length characters, copied nowhere; null when
    // there is no such cell or text.
    const wchar_t* StoredCellData(int number, size_t& length) const;
    // The same for any row.
    const wchar_t* StoredCellDataOfRow(wxXmlNode* row, int number, size_t& length) const;
    // The same for any row; the current row is left as it was.
    wxString GetFieldOfRow(wxXmlNode* row, const wxString& name,
                           TFieldNameKind kind = TFieldNameKind::Mapped);
    void SetField(wxXmlNode* row, const wxString& name, const wxString& value,
                  TFieldNameKind kind = TFieldNameKind::Mapped);
    void CopyRowFrom(TEngineRecordset& other, TFieldNameKind kind = TFieldNameKind::Mapped);
    void SetFieldsFromMap(const std::map<wxString, wxString>& values,
                          TFieldNameKind kind = TFieldNameKind::Mapped);

    wxXmlNode* AppendRow();
    void DeleteRow(int i);
    void ClearTable();
    void SwapRows(int i);

    bool Locate(const wxString& name, const wxString& value);
    bool LocateSorted(const wxString& name, const wxString& value);
    // The rows, in answer order, whose cell of the column (its answer name)
    // holds exactly the text; quick for repeated look-ups of one key.
    std::vector<wxXmlNode*> RowsWhere(const wxString& column, const wxString& text);
    // Every row, in answer order, under the text of its cell of the column
    // (its answer name): one pass for look-ups of every key.
    std::map<wxString, std::vector<wxXmlNode*>> RowsByColumn(const wxString& column);

    // "COLUMN:pattern" with * and ? wildcards, case-insensitive; empty: all.
    void SetFilter(const wxString& filterText);
    // Column name or caption; empty switches sorting off.
    void SetSort(const wxString& key);
    void SortInto(const wxString& key, TRecordsetIndex& target);
    const wxString& GetFilter() const { return filter; }
    const wxString& GetSortColumn() const { return sortColumn; }
    bool IsSorted() const { return sorted; }
    // 1 rows are elements of the table, 2 rows come from the rows text.
    int GetMode() const { return mode; }

    // "NAME:NEWNAME,..." renames DESC columns, now and on every attach.
    void SetColumnMap(const wxString& map);
    const wxString& GetColumnMap() const { return columnMap; }
    // "NAME:Caption,..." replaces the captions.
    void SetColumnAliases(const wxString& aliasText);
    void AddColumnAlias(const wxString& name, const wxString& caption);
    // Marks the last change of the captions, unique in the process: the
    // same mark of the same recordset, the same captions.
    unsigned long AliasChanges() const { return aliasChanges; }
    // The same for the columns: their count, names (both kinds) and types.
    unsigned long ColumnsMark() const { return columnsMark; }
    wxString GetColumnCaption(int number);
    wxString AliasOf(const wxString& name) const;
    wxString NameOfAlias(const wxString& caption) const;
    // The same without a copy: the recordset's own text or the argument.
    const wxString& AliasRef(const wxString& name) const;
    const wxString& NameOfAliasRef(const wxString& caption) const;

    // Header and rows, ";"-separated, "\r\n" line ends; columns: empty all,
    // "wyłącz:A,B" all but those, otherwise the listed ones (table order).
    wxString ExportText(const wxString& columns);
    // "<TAG NAME="value" ... />" of the current row.
    wxString RowToXmlElement(const wxString& tag, TFieldNameKind kind = TFieldNameKind::Mapped);

    bool ascending = true;
    bool showMessages = true;
    // (column name, raw cell text) -> text that GetField returns.
    std::function<wxString(const wxString&, const wxString&)> fieldFormatter;
    // Replaces the built-in comparison for customCompareColumn.
    std::function<int(const TRecordsetEntry&, const TRecordsetEntry&)> customCompare;
    wxString customCompareColumn;

private:
    void AttachTable(wxXmlNode* table);
    // Whether the attached rows are kept as text (childless row elements).
    bool Light() const;
    // Their cells made nodes, as every caller outside reads them.
    void BuildRows() const;
    // Place of a row kept as text; -1 when rows are elements or it is none.
    int LightRowOf(const wxXmlNode* row) const;
    void ResetRows();
    void ReadNextTextRow();
    size_t ScanTextRow(size_t start);
    void CopyCurrentRow();
    void EnsureRowsCopied();
    void BuildFullIndex(TRecordsetIndex& list);
    void SortList(TRecordsetIndex& list, const wxString& column);
    void RefreshDescNames();
    // Trades the columns' names and types with those set aside.
    void SwapSetAsideColumns();
    // The column map read into (name, new name) pairs.
    const std::vector<std::pair<wxString, wxString>>& ColumnMapPairs();
    int FindColumn(const wxString& name, TFieldNameKind kind) const;
    wxXmlNode* CellAt(wxXmlNode* row, int zeroBased) const;
    wxString CellText(wxXmlNode* row, int zeroBased) const;
    void WriteRowsAttribute();
    void MissingField(const wxString& name);
    void MissingNumber();
    // Cell texts of a column in answer order (raw, escaped as stored), read
    // once per attach; dropped when rows or cells change.
    const std::vector<const wxString*>& ColumnCells(int zeroBased);
    // Reads every cell of the table's rows (after an attach of element rows).
    void IndexCells();
    void ReadColumnWholes(int zeroBased);
    // Whether every entry of the list names its row's answer place.
    bool OrdinalsHold(const TRecordsetIndex::Items& items) const;
    void DropColumnCells();
    bool FilterByColumnCells(int column, const wxString& pattern);

    TRecordsetIndex rowIndex;
    wxString sortColumn;
    bool sorted = false;
    wxString filter;
    wxString columnMap;
    // The attached table's column names were renamed by columnMap (a
    // second renaming by the same map is skipped).
    bool columnMapApplied = false;
    std::vector<std::pair<wxString, wxString>> columnMapPairs;
    wxString columnMapPairsOf;
    bool columnMapPairsRead = false;

    wxXmlNode* parNode = nullptr;
    wxXmlNode* descNode = nullptr;
    wxXmlNode* firstRow = nullptr;
    wxXmlNode* currentRow = nullptr;
    wxXmlNode* dataNode = nullptr;
    wxXmlNode* tableNode = nullptr;
    wxString rowsText;
    // The rows text of a query's answer where the query keeps it; null: rowsText.
    const wxString* textRows = nullptr;
    const wxString& RowsText() const { return textRows ? *textRows : rowsText; }
    std::unique_ptr<wxXmlNode> parseRow;
    unsigned long aliasChanges = 0;
    unsigned long columnsMark = 0;
    // The columns of the last table while none is attached (a list kept
    // empty between its loads), with their count and mark.
    std::vector<wxString> setAsideNames;
    std::vector<long> setAsideTypes;
    std::vector<wxString> setAsideDescNames;
    int setAsideCount = 0;
    unsigned long setAsideMark = 0;
    bool columnsSetAside = false;
    // AttachTable is reading the columns: RefreshDescNames only notes a change.
    bool attaching = false;
    bool descNamesChanged = false;
    // The rows of the attached answer kept as text, and those of the query
    // being attached.
    std::shared_ptr<TLightTableRows> light;
    std::shared_ptr<TLightTableRows> incomingLight;
    // Cell texts of columns read from rows kept as text (ColumnCells).
    std::vector<std::vector<wxString>> lightColumns;
    // parseRow holds only what the row scanner builds (tds with one text).
    bool parseRowPlain = true;
    // Rows copied out of the rows text, as children of a private container.
    std::unique_ptr<wxXmlNode> copiedRows;
    wxXmlNode* lastCopiedRow = nullptr;
    // Last row of the row container, a hint for AppendRow.
    wxXmlNode* lastRowHint = nullptr;
    // Cell text being decoded by the row scanner.
    wxString cellBuffer;
    bool rowsCopied = false;
    int rowCount = 0;
    int columnCount = 0;
    int position = 0;
    size_t textPos = 0;
    int mode = 1;
    std::unique_ptr<std::vector<wxString>> aliasNames;
    std::unique_ptr<std::vector<wxString>> aliases;
    std::vector<wxString> columnNames;
    std::vector<long> columnTypes;
    // Current DESC names, in column order.
    std::vector<wxString> descNames;
    // Rows in answer order and, per column, their cell texts (empty: not read).
    std::vector<wxXmlNode*> orderedRows;
    std::vector<std::vector<const wxString*>> columnCells;
    // Whole numbers of a column's cells (a cell that holds none: absent).
    std::vector<std::vector<long long>> columnWholes;
    std::vector<std::vector<char>> columnIsWhole;
    const wxString noText;
};

void DeleteEngineRecordset(TEngineRecordset* recordset);
// The current row of the recordset.
wxXmlNode* GetRecordsetRowNode(const TEngineRecordset& recordset);
} // namespace szk
