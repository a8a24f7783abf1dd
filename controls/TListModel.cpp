/*
 * Turns the rows of a recordset into the shown columns and cells of a list. The settings are plain
 * public fields, so changing one has no effect until BuildColumns or Arrange runs again.
 * BuildColumns goes first, because the Bytes arrangement copies cells by the columns built so far.
 * In Collated order a shown row is a position in the recordset's index and its cells are read on
 * request; in Bytes order they come from copies.
 */
#include "controls/TListModel.h"
#include "core/DateFormat.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Windows-1250 bytes of a text, for byte-wise ordering; a character without
// a code there becomes "?".
std::string Cp1250Bytes(const wxString& text)
{
    // Built once, on the first call, by decoding each byte from 128 to 255 and storing the result
    // the other way round.
    static const std::unordered_map<wchar_t, unsigned char> table = []
    {
        std::unordered_map<wchar_t, unsigned char> map;
        wxCSConv conv("windows-1250");
        for (int b = 128; b < 256; ++b)
        {
            const char in[2] = {static_cast<char>(b), 0};
            const wxString w(in, conv);
            // A byte that decodes to no single character gets no entry.
            if (w.length() == 1)
                map[static_cast<wchar_t>(w[0].GetValue())] = static_cast<unsigned char>(b);
        }
        return map;
    }();
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUniChar::value_type v = c.GetValue();
        if (v < 128)
            bytes.push_back(static_cast<char>(v));
        else
        {
            auto it = table.find(static_cast<wchar_t>(v));
            bytes.push_back(it == table.end() ? '?' : static_cast<char>(it->second));
        }
    }
    return bytes;
}
} // namespace SZK_LOCAL
} // namespace

std::vector<wxString> ParseListColumnFields(const wxString& text)
{
    return SplitCommaList(text);
}

std::vector<TListColumnWidth> ParseListColumnWidths(const wxString& text)
{
    std::vector<TListColumnWidth> widths;
    for (const wxString& entry : SplitCommaList(text))
    {
        // Without a colon the whole entry is the name and the width text is empty. "NAZWA:25%"
        // gives the name NAZWA, width 25 and percent true.
        const wxString widthText = entry.AfterFirst(':');
        TListColumnWidth width;
        width.name = entry.BeforeFirst(':');
        width.percent = widthText.Contains("%");
        width.width =
            static_cast<int>(StrToLongOrZero(width.percent ? widthText.BeforeFirst('%') : widthText));
        widths.push_back(width);
    }
    return widths;
}

TListRowFilter ParseListRowFilter(const wxString& text)
{
    if (text.empty())
        return {};
    // Only the first colon separates, so the pattern may hold colons itself: "A:b:c" is field A
    // with pattern "b:c".
    return {text.BeforeFirst(':'), text.AfterFirst(':')};
}

// The copies belong to the former arrangement and go; a Bytes list has no rows until Arrange runs.
// The answer places depend on the recordset alone and stay.
void TListModel::SetOrder(TListOrder value)
{
    order = value;
    copiedRows.clear();
}

// Copies and places are dropped because they describe the previous rows, and the places hold its
// node pointers. The columns stay until BuildColumns compares their source with the new recordset.
void TListModel::SetRecordset(TEngineRecordset* table)
{
    recordset = table;
    copiedRows.clear();
    answerPlaces.clear();
}

// ---- columns

void TListModel::ApplyColumnMap()
{
    if (recordset && !columnMap.empty())
        recordset->SetColumnMap(columnMap);
}

void TListModel::BuildColumns()
{
    if (!recordset)
    {
        columns.clear();
        // Forgetting the source forces a rebuild when the same recordset comes back with unchanged
        // marks; otherwise the columns just cleared would stay empty.
        builtFrom = nullptr;
        return;
    }
    // The same settings over the same columns and captions build the same.
    if (builtFrom == recordset && builtColumnsMark == recordset->ColumnsMark() &&
        builtAliasMark == recordset->AliasChanges() && builtFields == columnFields && builtKey == keyField)
        return;
    builtFrom = recordset;
    builtColumnsMark = recordset->ColumnsMark();
    builtAliasMark = recordset->AliasChanges();
    builtFields = columnFields;
    builtKey = keyField;
    if (columnFields.empty())
    {
        columns.clear();
        for (int n = 1; n <= recordset->GetColumnCount(); ++n)
        {
            const wxString name = recordset->GetColumnName(n, TFieldNameKind::Mapped);
            if (name == keyField)
                continue;
            columns.push_back({name, recordset->GetColumnCaption(n), recordset->GetColumnTypeAt(n)});
        }
        return;
    }
    // A list mostly builds the same columns again: they are written over
    // the last ones, reusing their room.
    columns.resize(columnFields.size());
    for (size_t c = 0; c < columnFields.size(); ++c)
    {
        const wxString& name = columnFields[c];
        TListColumn& column = columns[c];
        // The field is resolved from the caption instead of being copied from the setting, so it
        // can differ from the entry in columnFields. FindField and the cell reads go by this
        // resolved name.
        const wxString& caption = recordset->AliasRef(name);
        column.field.assign(recordset->NameOfAliasRef(caption));
        column.caption.assign(caption);
        column.type = recordset->GetColumnType(name, TFieldNameKind::Mapped);
    }
}

std::vector<wxString> TListModel::GetCaptions() const
{
    std::vector<wxString> captions;
    for (const TListColumn& column : columns)
        captions.push_back(column.caption);
    return captions;
}

wxString TListModel::FieldOf(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return wxString();
    return columns[column].field;
}

// The comparison is case-sensitive, and the first of two columns with the same field wins.
int TListModel::FindField(const wxString& field) const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        if (columns[c].field == field)
            return c;
    return -1;
}

std::vector<TListColumnWidth> TListModel::WidthsFor(int totalWidth) const
{
    std::vector<TListColumnWidth> widths;
    for (const TListColumnWidth& entry : columnWidths)
    {
        // Shares round to the nearest pixel, halves up: 33% of 250 is 82.5 and becomes 83. Each is
        // rounded alone, so three such columns take 249 pixels, not 250.
        const int width = entry.percent ? static_cast<int>(std::floor(entry.width * totalWidth / 100.0 + 0.5))
                                        : entry.width;
        widths.push_back({entry.name, width, false});
    }
    return widths;
}

bool TListModel::HasShareWidths() const
{
    return std::any_of(columnWidths.begin(), columnWidths.end(),
                       [](const TListColumnWidth& entry) { return entry.percent; });
}

// ---- rows

void TListModel::Arrange()
{
    // Both caches go before the early return, so an emptied recordset leaves no rows from the last
    // arrangement.
    copiedRows.clear();
    answerPlaces.clear();
    if (!recordset || recordset->GetRowCount() == 0)
        return;
    if (order == TListOrder::Collated)
        ArrangeCollated();
    else
        ArrangeBytes();
}

void TListModel::ArrangeCollated()
{
    // The filter is handed over even when empty, so that the recordset gets the present setting
    // each time.
    recordset->SetFilter(rowFilter.IsEmpty() ? wxString() : rowFilter.field + ":" + rowFilter.pattern);
    recordset->ascending = ascending;
    if (!sortField.empty())
        recordset->SetSort(sortField);
}

// Copies the matching rows, gives each one a single byte string that holds the whole ordering
// rule, and sorts by it. Without a sort field the answer's order stays. The walk moves the
// recordset's cursor to the end and does not put it back.
void TListModel::ArrangeBytes()
{
    struct Row
    {
        wxString key;
        std::string order;
        CopiedRow row;
    };
    std::vector<Row> rows;
    // Both sides are upper-cased, which makes the match case-insensitive. The pattern must cover
    // the whole text: "kow*" finds "Kowalski", "kow" does not.
    const wxString pattern = StrToUpper(rowFilter.pattern);
    long k = 0;
    // A sort field whose every filled cell is a day (either format, a time
    // or none after it) goes by the days, empty cells first.
    bool allDays = true;
    bool anyDay = false;
    for (recordset->First(); !recordset->Eof(); recordset->Next())
    {
        // Counted before the filter, so an id without a key field is the place in the full answer:
        // when row 2 is filtered out, the next row still has id 3.
        ++k;
        if (!rowFilter.IsEmpty() &&
            !StrToUpper(recordset->GetField(rowFilter.field, TFieldNameKind::Mapped)).Matches(pattern))
            continue;
        Row row;
        row.row.id = keyField.empty() ? k : StrToLong(recordset->GetField(keyField, TFieldNameKind::Mapped));
        for (const TListColumn& column : columns)
            row.row.cells.push_back(recordset->GetField(column.field, TFieldNameKind::Mapped));
        if (!sortField.empty())
        {
            row.key = recordset->GetField(sortField, TFieldNameKind::Mapped);
            long long day = 0;
            // One filled cell that is not a day settles the question for the whole column, and
            // later cells are no longer parsed.
            if (allDays && !row.key.empty())
            {
                allDays = DaySortKey(row.key, day);
                anyDay = true;
            }
        }
        rows.push_back(std::move(row));
    }
    if (!sortField.empty())
    {
        // A column with no filled cell leaves allDays true; anyDay keeps it on the text path.
        const bool byDays = allDays && anyDay;
        for (Row& row : rows)
        {
            // An empty day (left 0) comes first.
            long long day = 0;
            wxString text = StrToUpper(row.key);
            if (byDays)
            {
                DaySortKey(row.key, day);
                // Zero padding makes byte order agree with number order: 950 and 1200 become
                // "00000000000950" and "00000000001200", while unpadded "1200" would come before
                // "950".
                text = wxString::Format("%014lld", day);
            }
            // The id and cells break ties. They compare as text, so id 10 comes before id 9. The
            // "~" (byte 126) is above ASCII letters and digits, so when one key begins another the
            // longer goes first: ABC before AB.
            text << wxString::Format("~%ld", row.row.id);
            for (const wxString& cell : row.row.cells)
                text << "~" << cell;
            row.order = SZK_LOCAL::Cp1250Bytes(text);
        }
        // std::string compares as unsigned bytes.
        if (ascending)
            std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
        else
            std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return b.order < a.order; });
    }
    copiedRows.reserve(rows.size());
    for (Row& row : rows)
        copiedRows.push_back(std::move(row.row));
}

long TListModel::GetRowCount() const
{
    if (order == TListOrder::Bytes)
        return static_cast<long>(copiedRows.size());
    return recordset ? recordset->GetIndexCount() : 0;
}

// Null covers Bytes order, no recordset and a row out of range, so callers need only test the
// result.
wxXmlNode* TListModel::RowNode(long row) const
{
    if (order != TListOrder::Collated || !recordset || row < 0 || row >= recordset->GetIndexCount())
        return nullptr;
    return recordset->RowHandleAt(static_cast<int>(row));
}

// Walks the index comparing node pointers, so a row hidden by the filter gives -1.
long TListModel::FindRowNode(const wxXmlNode* node) const
{
    if (order != TListOrder::Collated || !recordset || !node)
        return -1;
    const int count = recordset->GetIndexCount();
    for (int row = 0; row < count; ++row)
        if (recordset->RowHandleAt(row) == node)
            return row;
    return -1;
}

wxString TListModel::GetCell(long row, int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return wxString();
    if (order == TListOrder::Bytes)
    {
        if (row < 0 || row >= GetRowCount())
            return wxString();
        const std::vector<wxString>& cells = copiedRows[row].cells;
        // A copy has as many cells as there were columns when Arrange ran; columns added by a
        // later BuildColumns read as empty.
        return column < static_cast<int>(cells.size()) ? cells[column] : wxString();
    }
    return GetFieldOfRow(row, columns[column].field);
}

// Keeps a small sorted list per column while going through the rows once. With most = 2 and
// lengths 3, 5, 4 in rows 0 to 2, the pair (3, 0) is replaced by (4, 2), leaving (4, 2) and (5,
// 1).
std::vector<std::vector<std::pair<size_t, long>>> TListModel::LongestCells(size_t most) const
{
    std::vector<std::vector<std::pair<size_t, long>>> longest(columns.size());
    if (most == 0)
        return longest;
    // The stored text is the cell's unless a formatter changes it or an
    // entity is unescaped.
    std::vector<int> numbers(columns.size(), 0);
    // A number above 0 means the stored text can be measured directly; 0 sends the column through
    // GetCell.
    if (order == TListOrder::Collated && recordset && !recordset->fieldFormatter)
        for (size_t column = 0; column < columns.size(); ++column)
            numbers[column] = recordset->GetColumnIndex(columns[column].field);
    const long rows = GetRowCount();
    for (long row = 0; row < rows; ++row)
    {
        wxXmlNode* const node = RowNode(row);
        for (size_t column = 0; column < columns.size(); ++column)
        {
            size_t length = 0;
            const wchar_t* data =
                numbers[column] > 0 ? recordset->StoredCellDataOfRow(node, numbers[column], length) : nullptr;
            // An ampersand may start an entity, which is longer stored than shown: "A &amp; B" has
            // 9 characters stored and 5 shown.
            if (numbers[column] <= 0 || (data && std::find(data, data + length, L'&') != data + length))
                length = GetCell(row, static_cast<int>(column)).length();
            std::vector<std::pair<size_t, long>>& top = longest[column];
            if (top.size() < most)
                top.emplace_back(length, row);
            else if (length > top.front().first)
                top.front() = {length, row};
            else
                continue;
            std::sort(top.begin(), top.end());
        }
    }
    return longest;
}

// Only the view's text is changed here; GetCell keeps the form that LongestCells measures.
wxString TListModel::GetShownCell(long row, int column) const
{
    const wxString cell = GetCell(row, column);
    if (column >= 0 && column < GetColumnCount() &&
        ColumnFamilyOf(columns[column].type) == TColumnFamily::Decimal)
        return DecimalForReader(cell);
    return cell;
}

// Bytes order can answer only for shown columns, since no other fields were copied. This method
// and GetCell call each other, but each does so in a different order, so they never loop.
wxString TListModel::GetFieldOfRow(long row, const wxString& field) const
{
    if (order == TListOrder::Bytes)
    {
        const int column = FindField(field);
        return column >= 0 ? GetCell(row, column) : wxString();
    }
    wxXmlNode* node = RowNode(row);
    return node ? recordset->GetFieldOfRow(node, field, TFieldNameKind::Mapped) : wxString();
}

// Finds the place by binary search in pairs sorted by node pointer. It needs a recordset, which
// GetId ensures by checking the row against the row count first.
long TListModel::AnswerPlaceOf(wxXmlNode* row) const
{
    if (static_cast<long>(answerPlaces.size()) != recordset->GetRowCount())
    {
        // Rows are elements once an index exists, so an answer-order walk
        // visits the rows the index holds.
        answerPlaces.clear();
        // The walk moves the recordset's cursor, so the current row is saved here and restored
        // afterwards.
        wxXmlNode* keep = recordset->CurrentRowHandle();
        long k = 0;
        for (recordset->First(); !recordset->Eof(); recordset->Next())
            answerPlaces.emplace_back(recordset->CurrentRowHandle(), ++k);
        recordset->SetCurrentRow(keep);
        std::sort(answerPlaces.begin(), answerPlaces.end());
    }
    // Places start at 1, so a probe with place 0 sorts just before the row's own pair and
    // lower_bound lands on it.
    const std::pair<const wxXmlNode*, long> probe(row, 0);
    auto it = std::lower_bound(answerPlaces.begin(), answerPlaces.end(), probe);
    return it != answerPlaces.end() && it->first == row ? it->second : 0;
}

long TListModel::GetId(long row) const
{
    if (row < 0 || row >= GetRowCount())
        return 0;
    // The id was taken when the row was copied, because the key field is often not among the
    // copied cells.
    if (order == TListOrder::Bytes)
        return copiedRows[row].id;
    if (keyField.empty())
        return AnswerPlaceOf(RowNode(row));
    return StrToLong(GetFieldOfRow(row, keyField));
}

// Tries rows in shown order, so the first one wins when ids repeat.
long TListModel::FindId(long id) const
{
    const long count = GetRowCount();
    for (long r = 0; r < count; ++r)
        if (GetId(r) == id)
            return r;
    return -1;
}
} // namespace szk
