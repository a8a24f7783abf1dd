/*
 * Presents a table answer as a recordset whose rows are walked, read by column name, edited,
 * filtered, sorted and exported. An attach reads the counts, the column description and the rows,
 * which are either elements of the answer's tree (mode 1) or stand in a text (mode 2). SetFilter
 * and SetSort fill rowIndex, which the sorted walk and the calls by place use, while First and
 * Next follow the answer's own order. Column texts are cached as pointers, so code that changes
 * rows or cells must call DropColumnCells. A new attach drops the former rows, index and copies.
 */
#include "core/TEngineRecordset.h"
#include "core/DateFormat.h"

#include "core/TEngineQuery.h"
#include "core/TLightTableRows.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"

#include "core/ModalSafeProgressDialog.h"
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString TEngineRecordsetDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";

wxXmlNode* NewElement(const wxString& name)
{
    return new wxXmlNode(wxXML_ELEMENT_NODE, name);
}

wxXmlNode* NewText(const wxString& text)
{
    return new wxXmlNode(wxXML_TEXT_NODE, wxString(), text);
}

// Deep copy with children linked in order (the toolkit's copy appends each
// child by walking the list).
wxXmlNode* TEngineRecordsetClone(const wxXmlNode* node)
{
    wxXmlNode* copy = new wxXmlNode(node->GetType(), node->GetName(), node->GetContent());
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        copy->AddAttribute(a->GetName(), a->GetValue());
    // InsertChildAfter takes a null predecessor only while the parent has no children, which holds
    // for the first child alone.
    wxXmlNode* last = nullptr;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        wxXmlNode* c = TEngineRecordsetClone(child);
        copy->InsertChildAfter(c, last);
        last = c;
    }
    return copy;
}

void TEngineRecordsetDeleteChildren(wxXmlNode* node)
{
    // RemoveChild only unlinks a node, so it is deleted separately; the first child is asked for
    // anew because the former one is gone.
    while (wxXmlNode* child = node->GetChildren())
    {
        node->RemoveChild(child);
        delete child;
    }
}

// Items of a comma list, each split at its first ":".
std::vector<std::pair<wxString, wxString>> Pairs(const wxString& text)
{
    std::vector<std::pair<wxString, wxString>> out;
    // Without this an empty text would give one pair of empty strings. Otherwise "A:x:y,B" gives
    // (A, x:y) and (B, empty), and a comma at the end adds an empty pair.
    if (text.empty())
        return out;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(',', start);
        const wxString item = text.substr(start, comma == wxString::npos ? wxString::npos : comma - start);
        const size_t colon = item.find(':');
        if (colon == wxString::npos)
            out.emplace_back(item, wxString());
        else
            out.emplace_back(item.substr(0, colon), item.substr(colon + 1));
        if (comma == wxString::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// Marks of changes of the captions or columns, unique across recordsets: a
// recordset made at the address of a freed one still tells apart from it.
unsigned long NextChangeMark()
{
    static unsigned long last = 0;
    return ++last;
}

// An element's first child's text (GetXmlNodeText) written over out;
// true when out held another text.
bool AssignNodeText(const wxXmlNode* element, wxString& out)
{
    // An element without a child and one with an empty text node both count as the empty text.
    const wxXmlNode* text = element->GetChildren();
    if (!text)
    {
        if (out.empty())
            return false;
        out.clear();
        return true;
    }
    if (out == text->GetContent())
        return false;
    out.assign(text->GetContent());
    return true;
}

// The texts of the elements under desc written over out, reusing its room
// (a table mostly comes again with the same columns); true when any
// differed or their number changed.
bool AssignElementTexts(const wxXmlNode* desc, std::vector<wxString>& out)
{
    size_t n = 0;
    bool changed = false;
    for (const wxXmlNode* td = desc ? desc->GetChildren() : nullptr; td; td = td->GetNext())
    {
        if (td->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (n == out.size())
            out.emplace_back();
        // The call stands first so that it runs even when changed is already true; the other way
        // round, later texts would not be written.
        changed = AssignNodeText(td, out[n++]) || changed;
    }
    // Texts left over from a longer list count as a change and are cut off.
    changed = changed || out.size() != n;
    out.resize(n);
    return changed;
}

// Whether an element's first child's text (GetXmlNodeText) is the text.
bool NodeTextIs(const wxXmlNode* element, const wxString& text)
{
    const wxXmlNode* child = element->GetChildren();
    return child ? child->GetContent() == text : text.empty();
}

bool IsSpace(wchar_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Sort key of one row for the built-in comparisons: a number, or a text as
// Polish weight bytes in a shared pool (its first eight bytes also in prefix).
// Numbers sit between the texts that sort before any number (band 0) and the
// others (band 2), so that the order stays consistent when a number column
// holds a text.
struct TEngineRecordsetKey
{
    // The first weight byte is the highest one here, so comparing two prefixes as integers
    // compares the bytes in their order. Shorter keys are filled up with zeros.
    uint64_t prefix;
    // Holds a value only in band 1 of a number column; the column's family tells which of the two
    // members was written.
    union
    {
        long long whole;
        double decimal;
    };
    // An offset rather than a pointer, because the pool may move while later keys are added to it.
    uint32_t textStart;
    uint32_t textLength;
    // The row's place in the list before the sort, by which its entry is fetched afterwards.
    uint32_t index;
    int band;
};

// The cells of one column for many rows at once: each step of the walk from
// row to cell text is taken for a batch of rows, with the next nodes
// prefetched, so that the memory waits overlap.
template <class RowAt>
void GatherCells(size_t n, RowAt rowAt, int column, const wxString& none, std::vector<const wxString*>& out)
{
    constexpr size_t batch = 64;
    out.resize(n);
    const wxXmlNode* cur[batch];
    for (size_t start = 0; start < n; start += batch)
    {
        // The last batch takes what is left: 150 rows make batches of 64, 64 and 22.
        const size_t m = std::min(batch, n - start);
        for (size_t k = 0; k < m; ++k)
        {
            cur[k] = rowAt(start + k);
            __builtin_prefetch(cur[k]);
        }
        for (size_t k = 0; k < m; ++k)
        {
            cur[k] = cur[k] ? cur[k]->GetChildren() : nullptr;
            if (cur[k])
                __builtin_prefetch(cur[k]);
        }
        // The first child is column 0, so as many sibling steps remain as the column's number. The
        // whole batch takes one step before any row takes the next. A row that runs out of cells
        // carries null to the end and gets none.
        for (int step = 0; step < column; ++step)
            for (size_t k = 0; k < m; ++k)
            {
                cur[k] = cur[k] ? cur[k]->GetNext() : nullptr;
                if (cur[k])
                    __builtin_prefetch(cur[k]);
            }
        for (size_t k = 0; k < m; ++k)
        {
            cur[k] = cur[k] ? cur[k]->GetChildren() : nullptr;
            if (cur[k])
                __builtin_prefetch(cur[k]);
        }
        for (size_t k = 0; k < m; ++k)
        {
            // The pointers lead into the nodes' own texts or to none, so they hold only while the
            // rows stay unedited and none exists.
            const wxString* text = cur[k] ? &cur[k]->GetContent() : &none;
            __builtin_prefetch(text->wx_str());
            out[start + k] = text;
        }
    }
}

// Every row of a rows text read into copies in one pass, when none is
// copied yet and every row is of the plain form (otherwise they are copied
// one by one as they are read); true when done. Rows whose cells hold no
// reference become childless handles whose cells are read in the text
// (light, kept while the text is); the others are built as elements.
bool CopyTextRowsAtOnce(const wxString& rowsText, std::unique_ptr<wxXmlNode>& copies, wxXmlNode*& first,
                        wxXmlNode*& last, std::shared_ptr<TLightTableRows>& light)
{
    // Rows copied already would stand there twice if the whole text were read again.
    if (copies && copies->GetChildren())
        return false;
    std::unique_ptr<wxXmlNode> rows(NewElement(L"TABLE"));
    auto handles = std::make_shared<TLightTableRows>();
    // The outputs are set only once one of the two readings has succeeded, so after false the
    // caller's rows are as they were and can still be copied one by one.
    if (handles->Read(rowsText, 0, rowsText.length(), rows.get()))
    {
        handles->KeepSource(&rowsText);
        light = std::move(handles);
    }
    else if (!AppendTableRows(rowsText, 0, rowsText.length(), rows.get()))
        return false;
    copies = std::move(rows);
    first = copies->GetChildren();
    last = first;
    while (last && last->GetNext())
        last = last->GetNext();
    return true;
}

// Sorts (value, row) pairs by value; the row breaks ties either way, so equal
// values keep their former order.
template <typename Value>
void SortValueRowPairs(std::vector<std::pair<Value, uint32_t>>& pairs, bool ascending)
{
    // Pairs compare by value, then by row. The descending order needs its own comparison, as a
    // plain greater-than would also turn the ties round: (5,0), (7,1), (5,2) has to become (7,1),
    // (5,0), (5,2).
    if (ascending)
        std::sort(pairs.begin(), pairs.end());
    else
        std::sort(pairs.begin(), pairs.end(),
                  [](const auto& a, const auto& b)
                  { return a.first > b.first || (a.first == b.first && a.second < b.second); });
}
} // namespace SZK_LOCAL
} // namespace

TColumnFamily ColumnFamilyOf(long typeCode)
{
    switch (typeCode)
    {
    case 2:
    case 3:
    case 4:
    case 5:
    case 14:
    case 25:
        return TColumnFamily::Integer;
    case 6:
    case 7:
    case 8:
        return TColumnFamily::Decimal;
    // Codes not listed count as text, among them 0, which AttachTable stores for a column without
    // a type.
    default:
        return TColumnFamily::Text;
    }
}

// parseRow is made once and refilled for each row read from a text, so the current row keeps one
// address during such a walk.
TEngineRecordset::TEngineRecordset()
    : parseRow(SZK_LOCAL::NewElement(L"tr")), aliasChanges(SZK_LOCAL::NextChangeMark()),
      columnsMark(SZK_LOCAL::NextChangeMark())
{
}

TEngineRecordset::TEngineRecordset(wxXmlNode* table) : TEngineRecordset()
{
    Attach(table, wxString());
}

TEngineRecordset::~TEngineRecordset() = default;

void DeleteEngineRecordset(TEngineRecordset* recordset)
{
    delete recordset;
}

wxXmlNode* GetRecordsetRowNode(const TEngineRecordset& recordset)
{
    return recordset.GetCurrentRow();
}

bool TEngineRecordset::Light() const
{
    return light && light->IsLight();
}

// Gives the handles their cells in place: callers such as CellAt go on using the row pointer they
// had before the call.
void TEngineRecordset::BuildRows() const
{
    if (Light())
        light->Build();
}

// A result of -1 tells the caller to read the row's nodes instead of the kept text.
int TEngineRecordset::LightRowOf(const wxXmlNode* row) const
{
    return Light() ? light->RowOf(row) : -1;
}

// Only what belongs to the rows is dropped. Filter text, sort column, column map and column names
// stay: the next attach applies the map again and compares the names with the new ones. As the
// index is empty afterwards, SetFilter runs even when it gets the same filter text.
void TEngineRecordset::ResetRows()
{
    light.reset();
    parNode = nullptr;
    descNode = nullptr;
    columnMapApplied = false;
    firstRow = nullptr;
    currentRow = nullptr;
    tableNode = nullptr;
    lastRowHint = nullptr;
    position = 0;
    textPos = 0;
    rowIndex.Clear();
    copiedRows.reset();
    lastCopiedRow = nullptr;
    rowsCopied = false;
    DropColumnCells();
}

void TEngineRecordset::Attach(wxXmlNode* table, wxString&& text)
{
    // Swapping takes over the caller's buffer without a copy; the caller's string is then emptied.
    rowsText.swap(text);
    text.clear();
    textRows = nullptr;
    AttachTable(table);
}

void TEngineRecordset::Attach(wxXmlNode* table, const wxString& text)
{
    rowsText = text; // reuses the buffer of an earlier attach
    textRows = nullptr;
    AttachTable(table);
}

void TEngineRecordset::AttachTable(wxXmlNode* table)
{
    // ResetRows drops light, so the rows brought by AttachQuery wait in incomingLight and are
    // taken only after it. Being moved out, they serve this one attach.
    ResetRows();
    light = std::move(incomingLight);
    incomingLight.reset();
    // The tree is pointed at, not copied: edits of element rows go into it, and it has to exist
    // for as long as the recordset uses it.
    dataNode = table;
    // Mode 1 takes the rows from the table's elements, mode 2 from the text; an empty text
    // therefore means mode 1.
    mode = RowsText().empty() ? 1 : 2;
    if (!table || !table->GetChildren())
    {
        if (columnCount != 0 || !columnNames.empty() || !columnTypes.empty() || !descNames.empty())
        {
            // Set aside with their mark: a table of the same columns attached
            // next takes them back unchanged.
            if (!columnsSetAside)
            {
                // The current columns move into the set-aside lists; what comes back in exchange
                // is cleared below.
                SwapSetAsideColumns();
                setAsideCount = columnCount;
                setAsideMark = columnsMark;
                columnsSetAside = true;
            }
            columnsMark = SZK_LOCAL::NextChangeMark();
        }
        rowCount = 0;
        columnCount = 0;
        columnNames.clear();
        columnTypes.clear();
        descNames.clear();
        return;
    }
    parNode = table->GetChildren();
    static const wxString colsName = L"COLS";
    static const wxString rowsName = L"ROWS";
    // A missing or negative count is read as 0, so later loops and reserves can rely on counts
    // that are not negative.
    const auto count = [this](const wxString& name)
    {
        const wxXmlAttribute* attr = FindXmlProperty(parNode, name);
        return int(std::max(0L, attr ? StrToLong(attr->GetValue()) : 0L));
    };
    // These describe the columns the new ones are compared with. If columns with mark 7 are set
    // aside by an empty table that takes mark 8, and the same columns then come back, they get
    // mark 7 again, and whoever compares marks sees the columns as unchanged.
    unsigned long lastMark = columnsMark;
    int lastCount = columnCount;
    if (columnsSetAside)
    {
        SwapSetAsideColumns();
        lastCount = setAsideCount;
        lastMark = setAsideMark;
        columnsSetAside = false;
        // After the swap these hold the lists of the empty table, which are not needed any more.
        setAsideNames.clear();
        setAsideTypes.clear();
        setAsideDescNames.clear();
    }
    const int columns = count(colsName);
    bool changed = columns != lastCount;
    columnCount = columns;
    rowCount = count(rowsName);
    descNode = parNode->GetNext();
    tableNode = descNode ? descNode->GetNext() : nullptr;
    // Rows kept as text are used only for the very table they were read from, and only while they
    // are not built.
    if (light && (mode != 1 || !Light() || light->Table() != tableNode))
        light.reset();

    // The original names have to be read before SetColumnMap below, which writes the new names
    // into these same nodes.
    changed = SZK_LOCAL::AssignElementTexts(descNode, columnNames) || changed;
    static const wxString typeName = L"type";
    size_t described = 0;
    if (descNode)
        for (wxXmlNode* td = descNode->GetChildren(); td; td = td->GetNext())
        {
            if (td->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxXmlAttribute* type = FindXmlProperty(td, typeName);
            const long code = type ? StrToLongOrZero(type->GetValue()) : 0;
            if (described == columnTypes.size())
            {
                columnTypes.push_back(code);
                changed = true;
            }
            else if (columnTypes[described] != code)
            {
                columnTypes[described] = code;
                changed = true;
            }
            ++described;
        }
    if (columnTypes.size() != described)
        changed = true;
    columnTypes.resize(described);
    // The same columns as the last ones keep their mark.
    attaching = true;
    // While attaching is set, RefreshDescNames only notes a change in descNamesChanged, so one
    // attach takes at most one new mark.
    descNamesChanged = false;
    // ResetRows cleared columnMapApplied, so the kept map is applied to the new description
    // instead of being skipped. With an empty map the call still fills descNames.
    SetColumnMap(columnMap);
    attaching = false;
    columnsMark = changed || descNamesChanged ? SZK_LOCAL::NextChangeMark() : lastMark;

    // The ROWS count decides here: with 0 no row is read and the current row stays null, whatever
    // follows in the answer.
    if (rowCount == 0)
        return;
    if (mode == 1)
    {
        firstRow = tableNode ? tableNode->GetChildren() : nullptr;
        currentRow = firstRow;
        // Rows kept as text have their cells read column by column when asked.
        if (!Light())
            IndexCells();
    }
    else
        ReadNextTextRow();
}

// GetAnswerAsIs leaves rows kept as text unbuilt, where GetAnswer would build them. The text of a
// kind 2 answer is pointed at, not copied, so the query has to exist and keep that answer until
// the next attach or ClearTable.
void TEngineRecordset::AttachQuery(TEngineQuery& query)
{
    incomingLight = query.GetLightRows();
    rowsText.clear();
    textRows = query.GetAnswerKind() == 2 ? &query.GetText() : nullptr;
    AttachTable(query.GetAnswerAsIs());
}

// ---- text rows ----

void TEngineRecordset::ReadNextTextRow()
{
    // Null until a row has been read, so the end of the text, or a row that the general parser
    // refuses, ends the walk.
    currentRow = nullptr;
    const std::wstring_view text(RowsText().wx_str(), RowsText().length());
    const size_t open = text.find(L"<tr>", textPos);
    if (open == std::wstring_view::npos)
        return;
    // The row ends at the first "</tr>" after textPos: normally the one the
    // scanner meets, unless one stands before this "<tr>".
    size_t close = text.substr(textPos, open - textPos).find(L"</tr>");
    if (close == std::wstring_view::npos)
    {
        close = ScanTextRow(open);
        if (close != std::wstring_view::npos)
        {
            // Five is the length of the end tag. A first row with one cell holding "1" has 4
            // characters of opening tag and 10 of cell, so its end tag is found at 14 and the next
            // search starts at 19.
            textPos = close + 5;
            // The one shared node: the next row overwrites its cells, so a row that is to last, or
            // to keep an edit, has to go through CopyCurrentRow first.
            currentRow = parseRow.get();
            return;
        }
        close = text.find(L"</tr>", open);
        if (close == std::wstring_view::npos)
            return;
    }
    else
        close += textPos;
    textPos = close + 5;
    // An unusual row: the general parser (which logs what it cannot read).
    parseRowPlain = false;
    // When an end tag stands before this row's opening tag, textPos lies at or before open; taking
    // the smaller start keeps the unsigned length below from wrapping round.
    const size_t from = std::min(open, textPos);
    if (ParseXmlString(SZK_LOCAL::TEngineRecordsetDeclaration + RowsText().substr(from, textPos - from),
                       *parseRow))
        currentRow = parseRow.get();
}

// Reads <tr><td>text</td><td/>...</tr> at start into parseRow, reusing its
// nodes; the offset of its "</tr>". npos for anything else (attributes,
// nested markup, CDATA, comments, no end).
size_t TEngineRecordset::ScanTextRow(size_t start)
{
    const wchar_t* base = RowsText().wx_str();
    const wchar_t* p = base + start + 4;
    const wchar_t* stop = base + RowsText().length();
    constexpr size_t failed = std::wstring_view::npos;

    if (!parseRowPlain)
    {
        // Left by the general parser: a plain tr again, at the same address.
        SZK_LOCAL::TEngineRecordsetDeleteChildren(parseRow.get());
        *parseRow = wxXmlNode(wxXML_ELEMENT_NODE, L"tr");
        parseRowPlain = true;
    }
    // td walks the cells left from the previous row in step with the text, and prev is the cell
    // before it, after which a new one is inserted.
    wxXmlNode* prev = nullptr;
    wxXmlNode* td = parseRow->GetChildren();
    for (;;)
    {
        while (p < stop && SZK_LOCAL::IsSpace(*p))
            ++p;
        // An end tag and an empty cell both have five characters, so with fewer left the row
        // cannot end; the test also keeps the reads up to p[4] within the text.
        if (stop - p < 5 || p[0] != '<')
            return failed;
        if (p[1] == '/' && p[2] == 't' && p[3] == 'r' && p[4] == '>')
            break;
        if (p[1] != 't' || p[2] != 'd')
            return failed;
        bool hasText = false;
        if (p[3] == '>')
        {
            const wchar_t* cell = p + 4;
            const wchar_t* q = cell;
            // A plain cell is copied as it stands; an ampersand or a carriage return sends it
            // through AppendXmlCharacterData. A cell of blanks only gets no text node and so reads
            // as empty.
            bool plain = true;
            bool blank = true;
            while (q < stop && *q != '<')
            {
                const wchar_t c = *q;
                if (c == '&' || c == '\r')
                    plain = false;
                if (!SZK_LOCAL::IsSpace(c))
                    blank = false;
                ++q;
            }
            // Markup within the cell stops the scan here, as q then stands at something other than
            // the cell's end tag; the general parser takes over the row.
            if (stop - q < 5 || q[1] != '/' || q[2] != 't' || q[3] != 'd' || q[4] != '>')
                return failed;
            if (!blank)
            {
                if (plain)
                    cellBuffer.assign(cell, size_t(q - cell));
                else
                {
                    cellBuffer.clear();
                    if (!AppendXmlCharacterData(cell, q, cellBuffer))
                        return failed;
                }
                // Decoding may leave nothing but blanks, so a cell that was not plain is tested
                // once more.
                hasText = plain ||
                          !std::all_of(cellBuffer.begin(), cellBuffer.end(),
                                       [](wxUniChar c) { return SZK_LOCAL::IsSpace(wchar_t(c.GetValue())); });
            }
            p = q + 5;
        }
        else if (p[3] == '/' && p[4] == '>')
            p += 5;
        else
            return failed;

        // Reuse the cell node of the previous row when there is one.
        if (!td)
        {
            // prev is null here only when the row has no cells yet, the one case in which
            // InsertChildAfter accepts it.
            td = SZK_LOCAL::NewElement(L"td");
            parseRow->InsertChildAfter(td, prev);
        }
        wxXmlNode* child = td->GetChildren();
        if (hasText)
        {
            if (child)
                child->SetContent(cellBuffer);
            else
                td->InsertChildAfter(SZK_LOCAL::NewText(cellBuffer), nullptr);
        }
        else if (child)
        {
            // The text left from the previous row has to go, or this empty cell would show it.
            td->RemoveChild(child);
            delete child;
        }
        prev = td;
        td = td->GetNext();
    }
    // Cells left over from a longer previous row are removed. For a row without cells prev is
    // null, and all of them go.
    while (wxXmlNode* rest = prev ? prev->GetNext() : parseRow->GetChildren())
    {
        parseRow->RemoveChild(rest);
        delete rest;
    }
    return size_t(p - base);
}

// Clones the shared parse node into copiedRows and makes the clone the current row. textPos is not
// touched: while rowsCopied is false, Next still reads the following row from the text, not from
// the clone's siblings.
void TEngineRecordset::CopyCurrentRow()
{
    if (!currentRow)
        return;
    if (!copiedRows)
        copiedRows.reset(SZK_LOCAL::NewElement(L"TABLE"));
    DropColumnCells();
    wxXmlNode* copy = SZK_LOCAL::TEngineRecordsetClone(currentRow);
    copiedRows->InsertChildAfter(copy, lastCopiedRow);
    if (!lastCopiedRow)
        firstRow = copy;
    lastCopiedRow = copy;
    currentRow = copy;
}

void TEngineRecordset::EnsureRowsCopied()
{
    if (mode != 2 || rowsCopied)
        return;
    // Copying walks the whole text or replaces the row nodes, so the place is remembered and the
    // cursor is set to the same place among the copies afterwards.
    const int keep = position;
    if (mode == 2 && !rowsCopied &&
        SZK_LOCAL::CopyTextRowsAtOnce(RowsText(), copiedRows, firstRow, lastCopiedRow, light))
    {
        DropColumnCells();
        rowsCopied = true;
        position = keep;
        currentRow = firstRow;
        for (int i = 0; currentRow && i < keep; ++i)
            currentRow = currentRow->GetNext();
        return;
    }
    // The slow way, row by row. rowsCopied may be set only after the loop: otherwise Next would
    // look for a sibling of the newest copy, find none and stop after the first row.
    First();
    while (currentRow)
    {
        CopyCurrentRow();
        Next();
    }
    rowsCopied = true;
    // The same place among the copies.
    position = keep;
    currentRow = firstRow;
    for (int i = 0; currentRow && i < keep; ++i)
        currentRow = currentRow->GetNext();
}

// ---- walking ----

void TEngineRecordset::First()
{
    // Once copies exist they are walked in place of the text, so edits made in them show.
    if (mode == 1 || (copiedRows && copiedRows->GetChildren()))
        currentRow = firstRow;
    else
    {
        // Without copies the text is read again from its beginning, into the same parse node.
        textPos = 0;
        ReadNextTextRow();
    }
    position = 0;
}

int TEngineRecordset::Next()
{
    if (currentRow)
    {
        if (mode == 1 || rowsCopied)
            currentRow = currentRow->GetNext();
        else
            ReadNextTextRow();
    }
    // position is counted past the end too: after a walk over three rows it is 3 and the current
    // row is null.
    return ++position;
}

// In the sorted walk position is a place in the index, while First and Next count rows of the
// answer. A walk begun with one pair should go on with the same pair. An empty index leaves
// position as it was.
void TEngineRecordset::FirstSorted()
{
    if (rowIndex.IsEmpty())
    {
        currentRow = nullptr;
        return;
    }
    currentRow = rowIndex[0]->row;
    position = 0;
}

void TEngineRecordset::NextSorted()
{
    ++position;
    currentRow = (position >= 0 && position < GetIndexCount()) ? rowIndex[size_t(position)]->row : nullptr;
}

// A place out of range clears the current row but does not change position.
void TEngineRecordset::GoTo(int i)
{
    if (i < 0 || i >= GetIndexCount())
    {
        currentRow = nullptr;
        return;
    }
    currentRow = rowIndex[size_t(i)]->row;
    position = i;
}

wxXmlNode* TEngineRecordset::RowAt(int i) const
{
    if (i < 0 || i >= GetIndexCount())
        return nullptr;
    // The caller gets a node with its cells under it; RowHandleAt skips this step and may return a
    // childless handle.
    BuildRows();
    return rowIndex[size_t(i)]->row;
}

wxXmlNode* TEngineRecordset::RowHandleAt(int i) const
{
    if (i < 0 || i >= GetIndexCount())
        return nullptr;
    return rowIndex[size_t(i)]->row;
}

// Walks with First and Next, so it leaves the recordset past its last row. Each entry keeps the
// row's place in the answer, by which SortList later finds the cell without walking through the
// row.
void TEngineRecordset::BuildFullIndex(TRecordsetIndex& list)
{
    list.Clear();
    // ROWS only sets the room taken in advance; the entries follow the rows really found.
    list.Reserve(size_t(rowCount));
    if (mode == 2 && !rowsCopied &&
        SZK_LOCAL::CopyTextRowsAtOnce(RowsText(), copiedRows, firstRow, lastCopiedRow, light))
    {
        DropColumnCells();
        rowsCopied = true;
    }
    First();
    while (currentRow)
    {
        // The entry made below must point to a lasting copy, not to the parse node the next row
        // overwrites.
        if (mode == 2 && !rowsCopied)
            CopyCurrentRow();
        list.Add(new TRecordsetEntry{this, currentRow, position});
        Next();
    }
    if (mode == 2)
        rowsCopied = true;
}

// columnCells points into node texts or lightColumns, and orderedRows holds the row nodes. After
// an edit or a deletion these could lead to old or freed memory, so all the lists are emptied
// together and filled again on demand.
void TEngineRecordset::DropColumnCells()
{
    orderedRows.clear();
    columnCells.clear();
    lightColumns.clear();
    columnWholes.clear();
    columnIsWhole.clear();
}

// Reads all columns in one pass over the element rows. Place r in a column's list is the row's
// place in the answer. A row with too few cells gives noText for the missing ones, so the lists
// stay equally long.
void TEngineRecordset::IndexCells()
{
    DropColumnCells();
    const size_t width = std::max(descNames.size(), size_t(std::max(columnCount, 0)));
    columnCells.resize(width);
    columnWholes.resize(width);
    columnIsWhole.resize(width);
    if (width == 0)
        return;
    // rowCount is only what the answer states, so the room taken in advance is limited to
    // 1,048,576 entries; a longer table still fits, as the lists grow.
    for (auto& cells : columnCells)
        cells.reserve(size_t(std::min(rowCount, 1 << 20)));
    orderedRows.reserve(size_t(std::min(rowCount, 1 << 20)));
    for (wxXmlNode* row = firstRow; row; row = row->GetNext())
    {
        orderedRows.push_back(row);
        const wxXmlNode* td = row->GetChildren();
        for (size_t c = 0; c < width; ++c)
        {
            const wxXmlNode* text = td ? td->GetChildren() : nullptr;
            columnCells[c].push_back(text ? &text->GetContent() : &noText);
            td = td ? td->GetNext() : nullptr;
        }
    }
}

// Escaping the sought text once spares decoding each cell: "A&B" is looked for as "A&amp;B". A
// name that is not an original column name gives an empty result without a message.
std::vector<wxXmlNode*> TEngineRecordset::RowsWhere(const wxString& name, const wxString& text)
{
    std::vector<wxXmlNode*> found;
    const int column = FindColumn(name, TFieldNameKind::Original);
    if (column < 0)
        return found;
    BuildRows();
    EnsureRowsCopied();
    if (mode == 2)
        rowsCopied = true;
    // Cells are kept escaped: the text is compared in the same form.
    const wxString stored = XmlEscape(text);
    const std::vector<const wxString*>& cells = ColumnCells(column);
    for (size_t r = 0; r < cells.size(); ++r)
    {
        if (*cells[r] == stored)
            found.push_back(orderedRows[r]);
    }
    return found;
}

std::map<wxString, std::vector<wxXmlNode*>> TEngineRecordset::RowsByColumn(const wxString& name)
{
    std::map<wxString, std::vector<wxXmlNode*>> found;
    const int column = FindColumn(name, TFieldNameKind::Original);
    if (column < 0)
        return found;
    BuildRows();
    EnsureRowsCopied();
    if (mode == 2)
        rowsCopied = true;
    const std::vector<const wxString*>& cells = ColumnCells(column);
    // Runs of one key (the rows of one person) are looked up once.
    const wxString* last = nullptr;
    // Points at the list of the current run. Cells 7, 7, 9, 7 take three lookups, and the key 7
    // ends with the rows at places 0, 1 and 3. The keys are decoded texts, and each list keeps the
    // answer's order.
    std::vector<wxXmlNode*>* rows = nullptr;
    for (size_t r = 0; r < cells.size(); ++r)
    {
        if (!last || *cells[r] != *last)
        {
            rows = &found[XmlUnescape(*cells[r])];
            last = cells[r];
        }
        rows->push_back(orderedRows[r]);
    }
    return found;
}

// column is zero-based and must not be negative. The returned reference holds only until the kept
// cells are dropped or a call for a further column widens the outer list. In a text answer the
// rows have to be copied first, as the walk starts at firstRow.
const std::vector<const wxString*>& TEngineRecordset::ColumnCells(int column)
{
    // Texts copied from rows kept as text give way to the nodes' own once
    // the rows are elements (which may be edited).
    if (!lightColumns.empty() && !Light())
        DropColumnCells();
    if (columnCells.size() <= size_t(column))
    {
        columnCells.resize(size_t(column) + 1);
        columnWholes.resize(size_t(column) + 1);
        columnIsWhole.resize(size_t(column) + 1);
    }
    // A filled list is used again as it is; an empty one means that the column was not read yet or
    // that there are no rows.
    std::vector<const wxString*>& cells = columnCells[size_t(column)];
    if (!cells.empty())
        return cells;
    if (orderedRows.empty())
        for (wxXmlNode* row = firstRow; row; row = row->GetNext())
            orderedRows.push_back(row);
    if (Light())
    {
        // The column's texts made once, in a store of their own.
        if (lightColumns.size() <= size_t(column))
            lightColumns.resize(size_t(column) + 1);
        std::vector<wxString>& texts = lightColumns[size_t(column)];
        // Sized before any address is taken: growing the list later would move the texts that
        // cells points to.
        texts.resize(orderedRows.size());
        cells.resize(orderedRows.size());
        for (size_t i = 0; i < orderedRows.size(); ++i)
        {
            const int at = light->RowOf(orderedRows[i]);
            if (at >= 0 && light->HasText(at, column))
            {
                light->TextInto(at, column, texts[i]);
                cells[i] = &texts[i];
            }
            else if (at >= 0)
                cells[i] = &noText;
            else
            {
                // A row not kept as text: all are built and read as elements.
                BuildRows();
                // The part filled so far is thrown away, and GatherCells below reads the whole
                // column from the built elements.
                cells.clear();
                break;
            }
        }
        if (!cells.empty() || orderedRows.empty())
            return cells;
    }
    SZK_LOCAL::GatherCells(
        orderedRows.size(), [this](size_t i) { return orderedRows[i]; }, column, noText, cells);
    return cells;
}

// Reads the numbers of a column once and keeps them beside its texts, place by place, for later
// sorts. isWhole tells a real 0 from a cell that holds no whole number.
void TEngineRecordset::ReadColumnWholes(int column)
{
    const std::vector<const wxString*>& cells = ColumnCells(column);
    std::vector<long long>& wholes = columnWholes[size_t(column)];
    std::vector<char>& isWhole = columnIsWhole[size_t(column)];
    if (wholes.size() == cells.size())
        return;
    wholes.assign(cells.size(), 0);
    isWhole.assign(cells.size(), 0);
    for (size_t i = 0; i < cells.size(); ++i)
        // An escaped cell is no number; it is read as a text.
        isWhole[i] = cells[i]->find('&') == wxString::npos && IsWholeNumber(*cells[i], &wholes[i]);
}

// Ordinals go stale when rows are removed. After the row at place 2 is deleted, the entry with
// ordinal 3 finds another row at place 3, or none, and SortList then walks from the rows
// themselves instead of using the kept columns.
bool TEngineRecordset::OrdinalsHold(const TRecordsetIndex::Items& items) const
{
    for (const auto& entry : items)
        if (entry->ordinal < 0 || size_t(entry->ordinal) >= orderedRows.size() ||
            orderedRows[size_t(entry->ordinal)] != entry->row)
            return false;
    return true;
}

// ---- columns ----

void TEngineRecordset::SwapSetAsideColumns()
{
    // The same exchange sets the columns aside and brings them back; AttachTable handles their
    // count and mark itself.
    columnNames.swap(setAsideNames);
    columnTypes.swap(setAsideTypes);
    descNames.swap(setAsideDescNames);
}

void TEngineRecordset::RefreshDescNames()
{
    const bool changed = SZK_LOCAL::AssignElementTexts(descNode, descNames);
    // An attach marks its columns once, when it is done.
    if (attaching)
        descNamesChanged = descNamesChanged || changed;
    else if (changed)
        columnsMark = SZK_LOCAL::NextChangeMark();
}

// The result is zero-based, and -1 when the column is missing. Of several columns with equal names
// the first is found. Mapped searches the names after renaming, Original the names read at the
// attach.
int TEngineRecordset::FindColumn(const wxString& name, TFieldNameKind kind) const
{
    if (!descNode)
        return -1;
    const std::vector<wxString>* names = kind == TFieldNameKind::Mapped
                                             ? &descNames
                                             : (kind == TFieldNameKind::Original ? &columnNames : nullptr);
    if (!names)
        return -1;
    for (size_t i = 0; i < names->size(); ++i)
        if ((*names)[i] == name)
            return int(i);
    return -1;
}

wxXmlNode* TEngineRecordset::CellAt(wxXmlNode* row, int zeroBased) const
{
    if (!row || zeroBased < 0)
        return nullptr;
    // A handle has no children, so without this each cell of a row kept as text would seem to be
    // missing.
    BuildRows();
    wxXmlNode* td = row->GetChildren();
    for (int i = 0; td && i < zeroBased; ++i)
        td = td->GetNext();
    return td;
}

// Gives the text as stored, still escaped, and an empty string both for an empty cell and for one
// the row lacks.
wxString TEngineRecordset::CellText(wxXmlNode* row, int zeroBased) const
{
    if (const int at = LightRowOf(row); at >= 0)
        return light->Text(at, zeroBased);
    const wxXmlNode* td = CellAt(row, zeroBased);
    if (!td || !td->GetChildren())
        return wxString();
    return td->GetChildren()->GetContent();
}

int TEngineRecordset::GetColumnIndex(const wxString& name, TFieldNameKind kind) const
{
    // Column numbers start at 1 for callers, which leaves 0 to mean that the column is missing.
    return FindColumn(name, kind) + 1;
}

wxString TEngineRecordset::GetColumnName(int number, TFieldNameKind kind)
{
    if (number < 1 || number > columnCount)
    {
        MissingNumber();
        return wxString();
    }
    // COLS may count more columns than the description names; such a number is accepted and has an
    // empty name.
    const size_t i = size_t(number - 1);
    if (kind == TFieldNameKind::Mapped)
        return i < descNames.size() ? descNames[i] : wxString();
    if (kind == TFieldNameKind::Original)
        return i < columnNames.size() ? columnNames[i] : wxString();
    return wxString();
}

// A missing column gives 0, which ColumnFamilyOf treats as text.
long TEngineRecordset::GetColumnType(const wxString& name, TFieldNameKind kind) const
{
    const int i = FindColumn(name, kind);
    return (i >= 0 && size_t(i) < columnTypes.size()) ? columnTypes[size_t(i)] : 0;
}

long TEngineRecordset::GetColumnTypeAt(int number) const
{
    if (number < 1 || size_t(number) > columnTypes.size() || number > columnCount)
        return 0;
    return columnTypes[size_t(number - 1)];
}

void TEngineRecordset::MissingField(const wxString& name)
{
    if (showMessages)
        wxMessageBox(_("Brak pola: ") + name, _(L"Błąd"), wxOK | wxICON_WARNING);
}

void TEngineRecordset::MissingNumber()
{
    if (showMessages)
        wxMessageBox(_("Brak pola o podanym numerze"), _(L"Błąd"), wxOK | wxICON_WARNING);
}

// ---- cells ----

wxString TEngineRecordset::GetField(const wxString& name, TFieldNameKind kind)
{
    // Without a row or a description the result is empty and silent; only a name that is not found
    // leads to a message.
    if (!descNode || !currentRow)
        return wxString();
    const int i = FindColumn(name, kind);
    if (i < 0)
    {
        MissingField(name);
        return wxString();
    }
    if (const int at = LightRowOf(currentRow); at >= 0)
    {
        const bool hasText = light->HasText(at, i);
        // The formatter gets the cell as stored, still escaped, and is asked for empty cells too;
        // its result is returned unchanged. Fields read by their original names bypass it.
        if (kind == TFieldNameKind::Mapped && fieldFormatter)
            return fieldFormatter(name, hasText ? light->Text(at, i) : wxString());
        return hasText ? XmlUnescape(light->Text(at, i)) : wxString();
    }
    const wxXmlNode* td = CellAt(currentRow, i);
    const bool hasText = td && td->GetChildren();
    if (kind == TFieldNameKind::Mapped && fieldFormatter)
        return fieldFormatter(name, hasText ? td->GetChildren()->GetContent() : wxString());
    return hasText ? XmlUnescape(td->GetChildren()->GetContent()) : wxString();
}

// Reads past the formatter, so Locate compares, and ExportText writes, the unescaped cell texts
// rather than the formatted ones.
wxString TEngineRecordset::GetFieldAt(int number)
{
    if (number < 1 || number > columnCount)
    {
        MissingNumber();
        return wxString();
    }
    if (!currentRow)
        return wxString();
    return XmlUnescape(CellText(currentRow, number - 1));
}

const wchar_t* TEngineRecordset::StoredCellData(int number, size_t& length) const
{
    return StoredCellDataOfRow(currentRow, number, length);
}

// Returns a pointer to the stored, still escaped text instead of a copy, so it holds only until
// the cell or its row changes. In a row of elements a cell without text gives null and length 0.
const wchar_t* TEngineRecordset::StoredCellDataOfRow(wxXmlNode* row, int number, size_t& length) const
{
    length = 0;
    if (const int at = LightRowOf(row); at >= 0)
        return light->CellData(at, number - 1, length);
    const wxXmlNode* td = number > 0 ? CellAt(row, number - 1) : nullptr;
    if (!td || !td->GetChildren())
        return nullptr;
    const wxString& content = td->GetChildren()->GetContent();
    length = content.length();
    return content.wx_str();
}

// buffer is written only for a row kept as text; otherwise the reference leads to the node's own
// text or to noText. The caller therefore has to read the returned reference, not buffer, and keep
// buffer for as long as the reference is used.
const wxString& TEngineRecordset::StoredCellAt(int number, wxString& buffer) const
{
    if (const int at = LightRowOf(currentRow); at >= 0)
    {
        light->TextInto(at, number - 1, buffer);
        return buffer;
    }
    const wxXmlNode* td = number > 0 ? CellAt(currentRow, number - 1) : nullptr;
    return td && td->GetChildren() ? td->GetChildren()->GetContent() : noText;
}

wxString TEngineRecordset::GetFieldOfRow(wxXmlNode* row, const wxString& name, TFieldNameKind kind)
{
    wxXmlNode* keep = currentRow;
    // GetField reads the current row, so the wanted one takes its place for the call; position is
    // not changed.
    currentRow = row;
    wxString value = GetField(name, kind);
    currentRow = keep;
    return value;
}

void TEngineRecordset::SetField(wxXmlNode* row, const wxString& name, const wxString& value,
                                TFieldNameKind kind)
{
    if (!row)
        return;
    const int i = FindColumn(name, kind);
    if (i < 0)
    {
        MissingField(name);
        return;
    }
    wxXmlNode* td = CellAt(row, i);
    if (!td)
    {
        // A short row: complete it up to the column.
        wxXmlNode* last = row->GetChildren();
        // Counts the cells there are, then adds the missing ones. A row of two cells asked for
        // zero-based column 4 gets the cells 2, 3 and 4, and td ends as the last of them.
        int count = last ? 1 : 0;
        while (last && last->GetNext())
        {
            last = last->GetNext();
            ++count;
        }
        for (; count <= i; ++count)
        {
            td = SZK_LOCAL::NewElement(L"td");
            row->InsertChildAfter(td, last);
            last = td;
        }
    }
    // The kept column texts may point to the content replaced below, so they are dropped with each
    // edit.
    DropColumnCells();
    // Cells are stored escaped because the reading methods unescape them.
    const wxString escaped = XmlEscape(value);
    if (wxXmlNode* child = td->GetChildren())
        child->SetContent(escaped);
    else
        td->InsertChildAfter(SZK_LOCAL::NewText(escaped), nullptr);
}

// Columns are matched by name, not by place. A column that the other recordset lacks is
// overwritten with an empty text, and values pass through the other's formatter when mapped names
// are used.
void TEngineRecordset::CopyRowFrom(TEngineRecordset& other, TFieldNameKind kind)
{
    for (int n = 1; n <= columnCount; ++n)
    {
        const wxString name = GetColumnName(n, kind);
        SetField(currentRow, name, other.GetField(name, kind), kind);
    }
}

// Only columns of this table are written: a name in values that matches none is ignored without a
// message, and columns without a value there keep their text.
void TEngineRecordset::SetFieldsFromMap(const std::map<wxString, wxString>& values, TFieldNameKind kind)
{
    for (int n = 1; n <= columnCount; ++n)
    {
        const wxString name = GetColumnName(n, kind);
        const auto it = values.find(name);
        if (it != values.end())
            SetField(currentRow, name, it->second, kind);
    }
}

// ---- rows ----

void TEngineRecordset::WriteRowsAttribute()
{
    // AttachTable takes the row count from this attribute, so it has to follow each row added or
    // deleted for the table to attach correctly again.
    if (!parNode)
        return;
    const wxString value = LongToStr(rowCount);
    if (wxXmlAttribute* attr = FindXmlProperty(parNode, L"ROWS"))
        attr->SetValue(value);
    else
        parNode->AddAttribute(L"ROWS", value);
}

// Puts an empty row at the end of the rows and of the index, whatever filter or sort is in force,
// and does not move to it; the caller fills it through the returned node. Null when nothing is
// attached.
wxXmlNode* TEngineRecordset::AppendRow()
{
    if (!dataNode)
        return nullptr;
    BuildRows();
    EnsureRowsCopied();

    wxXmlNode* container;
    if (mode == 2)
    {
        if (!copiedRows)
            copiedRows.reset(SZK_LOCAL::NewElement(L"TABLE"));
        // Added rows of a text answer go among the copies and not into the answer's tree.
        container = copiedRows.get();
    }
    else
    {
        if (!tableNode)
        {
            tableNode = SZK_LOCAL::NewElement(L"TABLE");
            AppendXmlChild(dataNode, tableNode);
        }
        container = tableNode;
    }

    DropColumnCells();
    wxXmlNode* row = SZK_LOCAL::NewElement(L"tr");
    wxXmlNode* lastCell = nullptr;
    for (int i = 0; i < columnCount; ++i)
    {
        wxXmlNode* td = SZK_LOCAL::NewElement(L"td");
        // Each new cell gets an empty text node, so a later SetField only replaces its content.
        td->InsertChildAfter(SZK_LOCAL::NewText(wxString()), nullptr);
        row->InsertChildAfter(td, lastCell);
        lastCell = td;
    }

    wxXmlNode* last = mode == 2 ? lastCopiedRow : lastRowHint;
    // The remembered last row spares a walk over all rows, which matters when many are added in
    // turn. It counts only if it still is the last child of this container; otherwise the end is
    // searched for.
    if (!last || last->GetParent() != container || last->GetNext())
    {
        last = container->GetChildren();
        while (last && last->GetNext())
            last = last->GetNext();
    }
    container->InsertChildAfter(row, last);
    if (mode == 2)
        lastCopiedRow = row;
    else
        lastRowHint = row;
    firstRow = container->GetChildren();

    rowIndex.Add(new TRecordsetEntry{this, row});
    ++rowCount;
    WriteRowsAttribute();
    return row;
}

// i is a place in the index. Deleting the current row steps the cursor back, so that NextSorted
// reaches the row that moved up: with place 2 deleted at position 2, position becomes 1, and the
// next step gives the new place 2.
void TEngineRecordset::DeleteRow(int i)
{
    if (i < 0 || i >= rowCount || i >= GetIndexCount())
        return;
    BuildRows();
    wxXmlNode* row = rowIndex[size_t(i)]->row;
    DropColumnCells();
    if (row == firstRow)
        firstRow = row->GetNext();
    if (i <= position || position < 0)
        --position;
    if (row == currentRow)
    {
        // The index still holds the deleted row at this point. When place 0 is deleted at position
        // 0, position is -1 and the row at place 1 becomes current; the removal below then moves
        // it to place 0.
        if (rowCount == 1)
            currentRow = nullptr;
        else if (position >= 0)
            currentRow = position < GetIndexCount() ? rowIndex[size_t(position)]->row : nullptr;
        else
            currentRow = GetIndexCount() > 1 ? rowIndex[1]->row : nullptr;
    }
    if (wxXmlNode* parent = row->GetParent())
    {
        // The walk to find the row before is needed only when one of the remembered last rows
        // goes; left as they are, they would point to freed memory.
        if (row == lastCopiedRow || row == lastRowHint)
        {
            // The row before it becomes the last one.
            wxXmlNode* before = nullptr;
            for (wxXmlNode* n = parent->GetChildren(); n && n != row; n = n->GetNext())
                before = n;
            if (row == lastCopiedRow)
                lastCopiedRow = before;
            if (row == lastRowHint)
                lastRowHint = before;
        }
        parent->RemoveChild(row);
    }
    delete row;
    rowIndex.RemoveAt(size_t(i));
    --rowCount;
    WriteRowsAttribute();
}

// Removes the rows but keeps the columns, the filter text and the sort column. An existing TABLE
// element of a mode 1 answer is emptied in place, so pointers to it stay good; otherwise a new
// element takes its place.
void TEngineRecordset::ClearTable()
{
    // The rows go unbuilt.
    if (light)
        light->Drop();
    light.reset();
    if (dataNode)
    {
        if (tableNode && mode == 1 && tableNode->GetName() == L"TABLE" && tableNode->GetParent() == dataNode)
            SZK_LOCAL::TEngineRecordsetDeleteChildren(tableNode); // the same element stays
        else
        {
            if (tableNode && tableNode->GetParent() == dataNode)
            {
                dataNode->RemoveChild(tableNode);
                delete tableNode;
            }
            tableNode = SZK_LOCAL::NewElement(L"TABLE");
            AppendXmlChild(dataNode, tableNode);
        }
    }
    DropColumnCells();
    copiedRows.reset();
    lastCopiedRow = nullptr;
    lastRowHint = nullptr;
    rowsCopied = false;
    rowsText.clear();
    textRows = nullptr;
    // Whatever the mode was, rows added from now on are elements of the answer's tree.
    mode = 1;
    textPos = 0;
    firstRow = nullptr;
    currentRow = nullptr;
    // Before the first place, so that NextSorted goes to place 0 once rows have been added.
    position = -1;
    rowCount = 0;
    rowIndex.Clear();
    if (parNode)
    {
        if (wxXmlAttribute* attr = FindXmlProperty(parNode, L"ROWS"))
            attr->SetValue(L"0");
        else
            parNode->AddAttribute(L"ROWS", L"0");
    }
}

// Moves the entry at place i one place up in the index only; the row nodes keep their order, and
// position and the current row are not adjusted.
void TEngineRecordset::SwapRows(int i)
{
    if (i <= 0 || i >= GetIndexCount())
        return;
    rowIndex.Swap(size_t(i), size_t(i - 1));
}

// ---- search ----

bool TEngineRecordset::Locate(const wxString& name, const wxString& value)
{
    // A success leaves the recordset on the row found, a failed search past the last row; a
    // missing column returns before the cursor is moved.
    const int column = GetColumnIndex(name, TFieldNameKind::Mapped);
    if (column == 0)
        return false;
    First();
    while (currentRow)
    {
        if (GetFieldAt(column) == value)
            return true;
        Next();
    }
    return false;
}

// Searches only the rows in the index, in its order, so rows left out by the filter are not found,
// and nothing is found before an index exists.
bool TEngineRecordset::LocateSorted(const wxString& name, const wxString& value)
{
    const int column = GetColumnIndex(name, TFieldNameKind::Mapped);
    if (column == 0)
        return false;
    FirstSorted();
    while (currentRow)
    {
        if (GetFieldAt(column) == value)
            return true;
        NextSorted();
    }
    return false;
}

// ---- index ----

void TEngineRecordset::SetFilter(const wxString& filterText)
{
    // The same filter is not run again while the index has entries, so their sorted order stays.
    // After an attach the index is empty and the filter runs.
    if (filterText == filter && !rowIndex.IsEmpty())
        return;
    // A column of the table, its cells as stored: compared straight from
    // the column's cells.
    const size_t colon0 = filterText.find(':');
    // With a formatter the formatted value is what has to match, so the stored cells cannot be
    // used.
    if (colon0 != wxString::npos && !fieldFormatter)
    {
        const int column = FindColumn(filterText.substr(0, colon0), TFieldNameKind::Mapped);
        if (column >= 0)
        {
            filter = filterText;
            // Cells are put into capitals as well, so case does not matter, and Matches takes *
            // and ? as wildcards: "NAZWA:kow*" gives the pattern "KOW*", which fits Kowalski but
            // not Nowak.
            FilterByColumnCells(column, StrToUpper(filterText.substr(colon0 + 1)));
            return;
        }
    }
    // The window of progress only where each row costs: a pattern to match
    // or text rows to copy one by one (plain ones are copied at once).
    if (mode == 2 && !rowsCopied &&
        SZK_LOCAL::CopyTextRowsAtOnce(RowsText(), copiedRows, firstRow, lastCopiedRow, light))
    {
        DropColumnCells();
        rowsCopied = true;
    }
    std::unique_ptr<wxProgressDialog> progress;
    if (rowCount > 5000 && (!filterText.empty() || (mode == 2 && !rowsCopied)))
        progress = std::make_unique<ModalSafeProgressDialog>(
            _(L"Wczytywanie danych - proszę czekać..."), _(L"Proszę czekać...") + wxString(' ', 61), rowCount,
            nullptr, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // Aims at twenty updates or so for the whole table: 6000 rows give a step of 300. Only rows
    // that pass the filter are looked at, so there may be fewer.
    const int step = rowCount / 20;

    filter = filterText;
    rowIndex.Clear();
    First();

    wxString column = filterText;
    // Stays empty when the filter has no colon; such a pattern matches only an empty value.
    wxString pattern;
    const size_t colon = filterText.find(':');
    if (colon != wxString::npos)
    {
        column = filterText.substr(0, colon);
        pattern = StrToUpper(filterText.substr(colon + 1));
    }
    while (currentRow)
    {
        // Copied before the test, so rows this filter leaves out are still there for a later one.
        if (mode == 2 && !rowsCopied)
            CopyCurrentRow();
        if (filterText.empty() || StrToUpper(GetField(column, TFieldNameKind::Mapped)).Matches(pattern))
        {
            rowIndex.Add(new TRecordsetEntry{this, currentRow, position});
            if (progress && step > 0 && position % step == 0)
            {
                // The rows found may exceed the ROWS count given to the dialog as its range, so
                // the value is held to that range.
                progress->Update(std::min(position, rowCount));
                // Event handlers run here in the middle of the walk, so they must not move or
                // change this recordset.
                if (wxTheApp)
                    wxTheApp->Yield(true);
            }
        }
        Next();
    }
    if (mode == 2)
        rowsCopied = true;
}

bool TEngineRecordset::FilterByColumnCells(int column, const wxString& pattern)
{
    rowIndex.Clear();
    EnsureRowsCopied();
    if (mode == 2)
        rowsCopied = true;
    const std::vector<const wxString*>& cells = ColumnCells(column);
    wxString upper;
    const size_t n = cells.size();
    for (size_t r = 0; r < n; ++r)
    {
        // The cells lie scattered over the answer's nodes: their texts are
        // fetched a few rows ahead.
        if (r + 32 < n)
            __builtin_prefetch(cells[r + 32]);
        if (r + 16 < n)
            __builtin_prefetch(cells[r + 16]->wx_str());
        // Only a cell that holds an entity is decoded.
        const wxString& text = *cells[r];
        // One buffer serves all rows. At the first ampersand the letters gathered so far are given
        // up, and the whole cell is decoded and put into capitals instead.
        upper.clear();
        bool entity = false;
        for (const wchar_t c : std::wstring_view(text.wx_str(), text.length()))
        {
            if (c == '&')
            {
                entity = true;
                break;
            }
            upper += PolishToUpper(c);
        }
        if (entity)
            upper = StrToUpper(XmlUnescape(text));
        // The place in the column's list is the row's place in the answer, so it serves as the
        // entry's ordinal.
        if (upper.Matches(pattern))
            rowIndex.Add(new TRecordsetEntry{this, orderedRows[r], int(r)});
    }
    // Left past the last row, as a walk leaves it.
    currentRow = nullptr;
    position = int(cells.size());
    return true;
}

// key may be a caption or a column name. An empty key brings the answer's order back by building
// the index anew, but only without a filter; a filtered list keeps the order it has. An index left
// empty by a filter stays empty.
void TEngineRecordset::SetSort(const wxString& key)
{
    const wxString column = NameOfAlias(key);
    if (rowIndex.IsEmpty() && filter.empty())
        BuildFullIndex(rowIndex);
    else if (!rowIndex.IsEmpty() && filter.empty() && column != sortColumn && column.empty())
        BuildFullIndex(rowIndex);
    sortColumn = column;
    // Equal rows keep their former order, so sorting by one column and then by another leaves the
    // first as the order within equal values of the second.
    SortList(rowIndex, sortColumn);
    sorted = true;
}

// Fills target with entries of its own for the same rows and leaves this recordset's index as it
// is, so one set of rows can be held in several orders.
void TEngineRecordset::SortInto(const wxString& key, TRecordsetIndex& target)
{
    const wxString column = NameOfAlias(key);
    target.Clear();
    // The index already has this order and is simply copied.
    if (column == sortColumn && !rowIndex.IsEmpty())
    {
        for (const auto& entry : rowIndex)
            target.Add(new TRecordsetEntry(*entry));
        return;
    }
    // Without a key target gets all rows in the answer's order, even those a filter leaves out;
    // building it moves this recordset past its last row.
    if (key.empty())
    {
        BuildFullIndex(target);
        return;
    }
    if (rowIndex.IsEmpty())
        BuildFullIndex(target);
    else
        for (const auto& entry : rowIndex)
            target.Add(new TRecordsetEntry(*entry));
    SortList(target, column);
}

// Every row's key is read once (through GetField when a formatter is set or
// the column is missing), then the entries are sorted by the keys; stable.
void TEngineRecordset::SortList(TRecordsetIndex& list, const wxString& column)
{
    if (column.empty() || list.GetCount() < 2)
        return;
    auto& items = list.GetItems();
    if (customCompare && column == customCompareColumn)
    {
        // The comparison may read the rows' nodes, so they are built first. Its result alone gives
        // the order: ascending is not consulted here.
        BuildRows();
        std::stable_sort(
            items.begin(), items.end(),
            [this](const std::unique_ptr<TRecordsetEntry>& a, const std::unique_ptr<TRecordsetEntry>& b)
            { return customCompare(*a, *b) < 0; });
        return;
    }

    const TColumnFamily family = ColumnFamilyOf(GetColumnType(column, TFieldNameKind::Mapped));
    // With a formatter the rows go by their formatted values, which GetFieldOfRow supplies; -1
    // sends each reading below that way.
    const int cell = fieldFormatter ? -1 : FindColumn(column, TFieldNameKind::Mapped);
    const wxString none;
    // In the condition below ColumnCells has to run before OrdinalsHold, since it fills the
    // orderedRows against which the ordinals are checked.
    std::vector<const wxString*> cells;
    // Entries that name their answer places read the column's cells (and
    // numbers) kept since the attach; others walk from their rows.
    const bool byPlace = cell >= 0 && (mode == 1 || rowsCopied) && (ColumnCells(cell), OrdinalsHold(items));
    if (byPlace && family == TColumnFamily::Integer)
    {
        ReadColumnWholes(cell);
        const std::vector<long long>& wholes = columnWholes[size_t(cell)];
        const std::vector<char>& isWhole = columnIsWhole[size_t(cell)];
        std::vector<std::pair<long long, uint32_t>> pairs(items.size());
        // One cell that is no whole number ends this quick way. The entries have not been moved
        // yet, so the general sort below starts from the untouched list.
        bool allWhole = true;
        for (size_t i = 0; i < items.size() && allWhole; ++i)
        {
            const size_t at = size_t(items[i]->ordinal);
            allWhole = isWhole[at] != 0;
            pairs[i] = {wholes[at], uint32_t(i)};
        }
        if (allWhole)
        {
            // The list's place breaks ties: equal numbers keep their order.
            SZK_LOCAL::SortValueRowPairs(pairs, ascending);
            // The entries are moved, not copied. Each place of items stands in one pair only, so
            // no entry is taken twice and none is lost.
            TRecordsetIndex::Items sortedItems;
            sortedItems.reserve(items.size());
            for (const auto& pr : pairs)
                sortedItems.push_back(std::move(items[pr.second]));
            items.swap(sortedItems);
            return;
        }
    }
    if (byPlace)
    {
        const std::vector<const wxString*>& all = columnCells[size_t(cell)];
        cells.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            cells[i] = all[size_t(items[i]->ordinal)];
    }
    else if (cell >= 0)
        SZK_LOCAL::GatherCells(
            items.size(), [&items](size_t i) { return items[i]->row; }, cell, none, cells);

    // A text column whose every filled cell is a day (either format, a time
    // or none after it) goes by the days, empty cells first.
    if (family == TColumnFamily::Text && (cell >= 0 || FindColumn(column, TFieldNameKind::Mapped) >= 0))
    {
        std::vector<std::pair<long long, uint32_t>> days(items.size());
        bool allDays = true;
        bool anyDay = false;
        wxString read;
        for (size_t i = 0; i < items.size() && allDays; ++i)
        {
            const wxString* text = &read;
            if (cell >= 0)
                text = cells[i];
            else
                read = GetFieldOfRow(items[i]->row, column, TFieldNameKind::Mapped);
            // An empty cell keeps -1, which puts it before the days in ascending order and after
            // them in descending order.
            long long day = -1;
            if (!text->empty())
            {
                // The first filled cell that is no day ends the loop, and the column is sorted as
                // text below.
                allDays = DaySortKey(*text, day);
                anyDay = true;
            }
            days[i] = {day, uint32_t(i)};
        }
        // A column with nothing but empty cells has no day to go by and is left to the text keys.
        if (allDays && anyDay)
        {
            SZK_LOCAL::SortValueRowPairs(days, ascending);
            TRecordsetIndex::Items byDay;
            byDay.reserve(items.size());
            for (const auto& pr : days)
                byDay.push_back(std::move(items[pr.second]));
            items.swap(byDay);
            return;
        }
    }

    // Shifted by 40 bits, a weight of three bytes stands in the top three of the prefix's eight,
    // where the first weight of a key lies.
    const uint64_t firstDigit = uint64_t(PolishCharWeight('0') + 2100000) << 40; // as a key's first weight
    std::vector<SZK_LOCAL::TEngineRecordsetKey> keys(items.size());
    std::string pool;
    wxString unescaped;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // The cell text as GetField gives it, without copying when it can.
        const wxString* text;
        if (cell >= 0)
        {
            text = cells[i];
            if (text->find('&') != wxString::npos)
            {
                unescaped = XmlUnescape(*text);
                text = &unescaped;
            }
        }
        else
        {
            unescaped = GetFieldOfRow(items[i]->row, column, TFieldNameKind::Mapped);
            text = &unescaped;
        }
        SZK_LOCAL::TEngineRecordsetKey& k = keys[i];
        k.index = uint32_t(i);
        // Stays 1 for a number and for each row of a text column, where the bands then decide
        // nothing.
        k.band = 1;
        k.prefix = 0;
        k.textStart = 0;
        k.textLength = 0;
        // A number needs no text key: the value is already in the union, so the pool is left
        // alone.
        if (family == TColumnFamily::Integer && IsWholeNumber(*text, &k.whole))
            continue;
        if (family == TColumnFamily::Decimal && IsDecimalNumber(*text, &k.decimal))
            continue;
        k.textStart = uint32_t(pool.size());
        AppendPolishSortKey(*text, pool);
        k.textLength = uint32_t(pool.size() - k.textStart);
        // Filled from the highest byte down: a key of the two bytes 1 and 2 gives 0x0102 followed
        // by six zero bytes.
        for (uint32_t b = 0; b < 8; ++b)
            k.prefix = (k.prefix << 8) | (b < k.textLength ? (unsigned char)pool[k.textStart + b] : 0u);
        // An empty key goes to band 0, so in ascending order an empty cell stands before all
        // numbers, negative ones included.
        if (family != TColumnFamily::Text)
            k.band = (k.textLength == 0 || k.prefix < firstDigit) ? 0 : 2;
    }

    TRecordsetIndex::Items sortedItems;
    sortedItems.reserve(items.size());
    // A number column without texts: a plain sort of (number, row) pairs;
    // the row number keeps rows of equal numbers in their former order.
    if (family != TColumnFamily::Text && pool.empty() &&
        std::all_of(keys.begin(), keys.end(),
                    [](const SZK_LOCAL::TEngineRecordsetKey& k) { return k.band == 1; }))
    {
        // Reached only when each key is a number. The empty pool alone would not prove that, as an
        // empty key adds no bytes to it; hence the test of the bands as well.
        auto sortPairs = [&](auto member)
        {
            using Value = std::remove_reference_t<decltype(keys[0].*member)>;
            std::vector<std::pair<Value, uint32_t>> pairs(keys.size());
            for (size_t i = 0; i < keys.size(); ++i)
                pairs[i] = {keys[i].*member, keys[i].index};
            SZK_LOCAL::SortValueRowPairs(pairs, ascending);
            for (const auto& pr : pairs)
                sortedItems.push_back(std::move(items[pr.second]));
        };
        if (family == TColumnFamily::Integer)
            sortPairs(&SZK_LOCAL::TEngineRecordsetKey::whole);
        else
            sortPairs(&SZK_LOCAL::TEngineRecordsetKey::decimal);
        items.swap(sortedItems);
        return;
    }

    // Taken only now that the pool has its final size and will not move.
    const char* base = pool.data();
    auto less = [&](const SZK_LOCAL::TEngineRecordsetKey& a, const SZK_LOCAL::TEngineRecordsetKey& b)
    {
        if (a.band != b.band)
            return a.band < b.band;
        if (a.band == 1 && family == TColumnFamily::Integer)
            return a.whole < b.whole;
        if (a.band == 1 && family == TColumnFamily::Decimal)
            return a.decimal < b.decimal;
        // Equal prefixes do not settle it for keys longer than eight bytes or filled up with
        // zeros, so the full keys are compared then. Both comparisons treat the bytes as unsigned
        // and so agree.
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return std::string_view(base + a.textStart, a.textLength) <
               std::string_view(base + b.textStart, b.textLength);
    };
    // Descending order swaps the arguments of less instead of turning the sorted list round, so
    // equal rows keep their order in both directions.
    if (ascending)
        std::stable_sort(keys.begin(), keys.end(), less);
    else
        std::stable_sort(keys.begin(), keys.end(),
                         [&](const SZK_LOCAL::TEngineRecordsetKey& a, const SZK_LOCAL::TEngineRecordsetKey& b)
                         { return less(b, a); });

    // Only the keys were sorted; the entries now follow them by the index each key remembered.
    for (const SZK_LOCAL::TEngineRecordsetKey& k : keys)
        sortedItems.push_back(std::move(items[k.index]));
    items.swap(sortedItems);
}

// ---- column names and captions ----

void TEngineRecordset::SetColumnMap(const wxString& map)
{
    // The names are already the attached ones renamed by this map.
    if (columnMapApplied && map == columnMap)
        return;
    // Kept even when no table is attached, so that the next attach applies it.
    columnMap = map;
    columnMapApplied = descNode && descNode->GetChildren();
    if (descNode && !map.empty())
    {
        if (!descNode->GetChildren())
            wxMessageBox(_("Brak opisu kolumn tabeli"), wxMessageBoxCaptionStr, wxOK);
        else
            for (const auto& [name, newName] : ColumnMapPairs())
            {
                // Pairs are applied in turn to the names as they stand by then, and each renames
                // the first match only: with the columns A and B, the map "A:B,B:C" ends in C and
                // B. Counting up to columnCount leaves surplus descriptions alone.
                int n = 0;
                for (wxXmlNode* td = descNode->GetChildren(); td && n < columnCount; td = td->GetNext())
                {
                    if (td->GetType() != wxXML_ELEMENT_NODE)
                        continue;
                    ++n;
                    if (!SZK_LOCAL::NodeTextIs(td, name))
                        continue;
                    if (wxXmlNode* text = td->GetChildren())
                        text->SetContent(newName);
                    else
                        td->InsertChildAfter(SZK_LOCAL::NewText(newName), nullptr);
                    break;
                }
            }
    }
    // Runs for an empty map too. That one renames nothing, and names already written into the
    // nodes by an earlier map stay changed.
    RefreshDescNames();
}

const std::vector<std::pair<wxString, wxString>>& TEngineRecordset::ColumnMapPairs()
{
    // Read again only when the map changed: each attach renames by it.
    if (!columnMapPairsRead || columnMapPairsOf != columnMap)
    {
        columnMapPairs = SZK_LOCAL::Pairs(columnMap);
        columnMapPairsOf = columnMap;
        columnMapPairsRead = true;
    }
    return columnMapPairs;
}

// Replaces all captions at once and takes a new mark even when they are the same as before.
// aliasNames and aliases are parallel lists: a name and its caption stand at the same place.
void TEngineRecordset::SetColumnAliases(const wxString& aliasText)
{
    aliasChanges = SZK_LOCAL::NextChangeMark();
    aliasNames = std::make_unique<std::vector<wxString>>();
    aliases = std::make_unique<std::vector<wxString>>();
    for (const auto& [name, caption] : SZK_LOCAL::Pairs(aliasText))
    {
        aliasNames->push_back(name);
        aliases->push_back(caption);
    }
}

// Changes the caption of a known name or adds a new pair; a caption that is already the same
// leaves the mark as it is.
void TEngineRecordset::AddColumnAlias(const wxString& name, const wxString& caption)
{
    if (!aliasNames)
    {
        aliasNames = std::make_unique<std::vector<wxString>>();
        aliases = std::make_unique<std::vector<wxString>>();
    }
    for (size_t i = 0; i < aliasNames->size(); ++i)
        if ((*aliasNames)[i] == name)
        {
            if ((*aliases)[i] != caption)
            {
                (*aliases)[i] = caption;
                aliasChanges = SZK_LOCAL::NextChangeMark();
            }
            return;
        }
    aliasNames->push_back(name);
    aliases->push_back(caption);
    aliasChanges = SZK_LOCAL::NextChangeMark();
}

wxString TEngineRecordset::AliasOf(const wxString& name) const
{
    return AliasRef(name);
}

// Returns a reference to the kept caption or, when there is none, to name itself, so the result
// must not outlive the argument. AliasOf returns a copy, which is why GetColumnCaption can pass it
// a temporary.
const wxString& TEngineRecordset::AliasRef(const wxString& name) const
{
    if (aliasNames)
        for (size_t i = 0; i < aliasNames->size(); ++i)
            if ((*aliasNames)[i] == name)
                return (*aliases)[i];
    return name;
}

wxString TEngineRecordset::NameOfAlias(const wxString& caption) const
{
    return NameOfAliasRef(caption);
}

// A text that is no caption is returned as it came, so SetSort takes captions and column names
// alike; a caption wins over a column name of the same text. The reference may be to the argument
// itself.
const wxString& TEngineRecordset::NameOfAliasRef(const wxString& caption) const
{
    if (aliases)
        for (size_t i = 0; i < aliases->size(); ++i)
            if ((*aliases)[i] == caption)
                return (*aliasNames)[i];
    return caption;
}

wxString TEngineRecordset::GetColumnCaption(int number)
{
    return AliasOf(GetColumnName(number, TFieldNameKind::Mapped));
}

// ---- output ----

wxString TEngineRecordset::ExportText(const wxString& columns)
{
    // An empty columns selects all, a comma list the named ones, and a list after "wyłącz:" all
    // but the named ones: for the columns ID and NAZWA, "wyłącz:ID" leaves NAZWA.
    std::vector<int> selected;
    const wxString exclude = wxString(L"wyłącz:");
    const bool excluding = columns.StartsWith(exclude);
    const wxString list = excluding ? columns.substr(columns.find(':') + 1) : columns;
    for (int n = 1; n <= columnCount; ++n)
    {
        const wxString name = size_t(n - 1) < descNames.size() ? descNames[size_t(n - 1)] : wxString();
        if (columns.empty() || CommaListContains(list, name) != excluding)
            selected.push_back(n);
    }

    wxString out;
    for (size_t i = 0; i < selected.size(); ++i)
    {
        if (i)
            out += ';';
        out += descNames.size() >= size_t(selected[i]) ? descNames[size_t(selected[i] - 1)] : wxString();
    }
    out += "\r\n";
    // Writes all rows in the answer's order, whatever the filter and sort, and leaves the
    // recordset past the last one.
    First();
    while (currentRow)
    {
        for (size_t i = 0; i < selected.size(); ++i)
        {
            if (i)
                out += ';';
            out += GetFieldAt(selected[i]);
        }
        out += "\r\n";
        Next();
    }
    return out;
}

wxString TEngineRecordset::RowToXmlElement(const wxString& tag, TFieldNameKind kind)
{
    // Column names become attribute names. The values come unescaped from GetFieldAt and are
    // escaped again for the attribute; without a current row they are empty.
    wxString out = "<" + tag + " ";
    const int count = kind == TFieldNameKind::Mapped
                          ? columnCount
                          : (kind == TFieldNameKind::Original ? int(columnNames.size()) : 0);
    for (int n = 1; n <= count; ++n)
    {
        const wxString name = kind == TFieldNameKind::Mapped ? GetColumnName(n, TFieldNameKind::Mapped)
                                                             : columnNames[size_t(n - 1)];
        out << name << "=\"" << XmlEscape(GetFieldAt(n)) << "\" ";
    }
    out += "/>";
    return out;
}
} // namespace szk
