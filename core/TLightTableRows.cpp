/*
 * Splits a table's tr and td text into rows and cell ranges without making cell nodes, and makes
 * those nodes later on demand. Read tries the short ReadPlain loop, falls back to its own general
 * loop, and ends in MakeRowHandles, which adds one childless tr per row. KeepSource or CopySource
 * must follow a successful Read with the same text, because the cell ranges are offsets into it.
 * The cell getters serve those ranges until Build turns them into nodes and frees the text.
 */
#include "core/TLightTableRows.h"

#include "core/XmlCharacters.h"
#include "core/XmlTextHelpers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using XmlCharacters::IsSpace;

// Two characters of the text at once, to test tags a pair at a time.
[[gnu::always_inline]] inline uint64_t PairAt(const wchar_t* p)
{
    // Eight bytes are two characters only where wchar_t is four bytes wide. memcpy is used because
    // p need not be aligned for a 64-bit load.
    static_assert(sizeof(wchar_t) == 4);
    uint64_t pair;
    std::memcpy(&pair, p, sizeof pair);
    return pair;
}

constexpr uint64_t Pair(wchar_t first, wchar_t second)
{
    // The first character goes into the low half, where a little-endian load by PairAt puts it.
    return uint64_t(uint32_t(first)) | uint64_t(uint32_t(second)) << 32;
}

// The characters a cell's text is scanned for: its end ('<') and those that
// need decoding ('&', '\r').
constexpr uint64_t kCellStops = uint64_t(1) << '<' | uint64_t(1) << '&' | uint64_t(1) << '\r';
} // namespace SZK_LOCAL
} // namespace

bool TLightTableRows::Read(const wxString& source, size_t from, size_t to, wxXmlNode* into)
{
    using SZK_LOCAL::IsSpace;
    using SZK_LOCAL::Pair;
    using SZK_LOCAL::PairAt;
    to = std::min(to, source.length());
    // Only a childless element is taken, so the handles become its only children. A refusal here
    // leaves the result of an earlier Read untouched.
    if (!into || into->GetChildren() || from > to || to - from >= UINT32_MAX)
        return false;
    // With text null, IsLight stays false until KeepSource or CopySource supplies the text.
    text = nullptr;
    ownText.clear();
    decoded.clear();
    cells.clear();
    rowCells.clear();
    rowSpans.clear();
    rows.clear();
    built = false;
    dropped = false;
    // An empty cell ("<td></td>") takes nine characters: the room is made
    // once for the cells of most answers.
    cells.reserve((to - from) / 9 + 16);
    // Offsets count from the beginning of the source text.
    const wchar_t* const base = source.wx_str();
    const wchar_t* p = base + from;
    const wchar_t* const end = base + to;
    // Rows without references and carriage returns (most answers) are read
    // by a shorter loop; anything it does not take is read again below.
    if (ReadPlain(base, p, end))
        return MakeRowHandles(into);
    // ReadPlain may have stored some rows before it gave up. It got p by value, so the loop below
    // starts again at the first row.
    cells.clear();
    rowCells.clear();
    rowSpans.clear();
    wxString cell;
    for (;;)
    {
        while (p < end && IsSpace(*p))
            ++p;
        if (p >= end)
            break;
        if (end - p < 9 || p[0] != '<' || p[1] != 't' || p[2] != 'r' || p[3] != '>')
            return false;
        const uint32_t rowStart = uint32_t(p - base);
        p += 4;
        rowCells.push_back(uint32_t(cells.size()));
        for (;;)
        {
            while (p < end && IsSpace(*p))
                ++p;
            if (end - p < 5 || p[0] != '<')
                return false;
            // At least five characters are left here, enough for a closing tr or a self-closed td,
            // so the pair and p[3], p[4] lie inside the text.
            const uint64_t tag = PairAt(p + 1);
            if (tag == Pair('/', 't') && p[3] == 'r' && p[4] == '>')
            {
                p += 5;
                break;
            }
            if (tag != Pair('t', 'd'))
                return false;
            if (p[3] == '/' && p[4] == '>')
            {
                cells.emplace_back();
                p += 5;
                continue;
            }
            if (p[3] != '>')
                return false;
            const wchar_t* start = p + 4;
            // Cells are mostly short: one pass finds the end and the kind.
            const wchar_t* q = start;
            bool special = false;
            for (; q < end; ++q)
            {
                // One test passes the characters that end or mark no cell.
                const auto ch = uint32_t(*q);
                // The mask has 64 bits and a shift by 64 or more is undefined, so the range test
                // must come first.
                if (ch >= 64 || !((SZK_LOCAL::kCellStops >> ch) & 1))
                    continue;
                if (ch == '<')
                    break;
                special = true;
            }
            // This also catches a scan that reached the end without finding '<', since no room is
            // left for a closing td.
            if (end - q < 5 || PairAt(q + 1) != Pair('/', 't') || PairAt(q + 3) != Pair('d', '>'))
                return false;
            p = q + 5;
            if (!special)
            {
                // Blanks alone make no text node.
                if (q == start || (IsSpace(*start) && std::all_of(start, q, IsSpace)))
                    cells.emplace_back();
                else
                    cells.push_back({uint32_t(start - base), uint32_t(q - start), 1});
                continue;
            }
            // The cell starts as kind 0 and stays so when its decoded text is empty or blank. The
            // reference holds because cells does not grow before c is filled.
            Cell& c = cells.emplace_back();
            cell.clear();
            if (!AppendXmlCharacterData(start, q, cell))
                return false;
            if (std::all_of(cell.wx_str(), cell.wx_str() + cell.length(), IsSpace))
                continue;
            // The start is taken before the append: with 12 characters in the pool, a cell of 5
            // gets start 12 and length 5.
            c = {uint32_t(decoded.length()), uint32_t(cell.length()), 2};
            decoded.append(cell);
        }
        rowSpans.emplace_back(rowStart, uint32_t(p - base));
    }
    return MakeRowHandles(into);
}

// Returns true only if it reaches the end with every row closed. For a row at offset 0 whose first
// td holds the single character 5 and whose second td is self-closed, it stores the cells {8, 1,
// 1} and an empty one, and the span 0 to 24.
bool TLightTableRows::ReadPlain(const wchar_t* base, const wchar_t* p, const wchar_t* end)
{
    using SZK_LOCAL::IsSpace;
    using SZK_LOCAL::Pair;
    using SZK_LOCAL::PairAt;
    // Blanks other than a carriage return, which the general loop reads.
    const auto skipBlanks = [](const wchar_t* at, const wchar_t* stop)
    {
        while (at < stop && IsSpace(*at) && *at != '\r')
            ++at;
        return at;
    };
    for (;;)
    {
        p = skipBlanks(p, end);
        if (p >= end)
            return true;
        if (end - p < 9 || PairAt(p) != Pair('<', 't') || PairAt(p + 2) != Pair('r', '>'))
            return false;
        const uint32_t rowStart = uint32_t(p - base);
        p += 4;
        rowCells.push_back(uint32_t(cells.size()));
        for (;;)
        {
            if (end - p < 5)
                return false;
            const uint64_t open = PairAt(p);
            if (open != Pair('<', 't'))
            {
                if (open == Pair('<', '/') && PairAt(p + 2) == Pair('t', 'r') && p[4] == '>')
                {
                    p += 5;
                    break;
                }
                const wchar_t* const blank = p;
                p = skipBlanks(p, end);
                // Nothing was skipped, so this is no td, row end or plain blank. Without this test
                // the loop would stand still.
                if (p == blank)
                    return false;
                continue;
            }
            const uint64_t rest = PairAt(p + 2);
            if (rest == Pair('d', '>'))
            {
                const wchar_t* const start = p + 4;
                const wchar_t* q = start;
                for (; q < end; ++q)
                {
                    const wchar_t c = *q;
                    if (c == '<')
                        break;
                    if (c == '&' || c == '\r')
                        return false;
                }
                if (end - q < 5 || PairAt(q + 1) != Pair('/', 't') || PairAt(q + 3) != Pair('d', '>'))
                    return false;
                p = q + 5;
                // Blanks alone make no text node.
                if (q == start || (IsSpace(*start) && std::all_of(start, q, IsSpace)))
                    cells.emplace_back();
                else
                    cells.push_back({uint32_t(start - base), uint32_t(q - start), 1});
            }
            else if (rest == Pair('d', '/') && p[4] == '>')
            {
                cells.emplace_back();
                p += 5;
            }
            else
                return false;
        }
        rowSpans.emplace_back(rowStart, uint32_t(p - base));
    }
}

bool TLightTableRows::MakeRowHandles(wxXmlNode* into)
{
    // The extra entry lets the last row find its end like the others. Rows of 2 and 3 cells give
    // 0, 2, 5, so row 1 owns cells 2 to 4.
    rowCells.push_back(uint32_t(cells.size()));
    table = into;
    static const wxString trName = L"tr";
    wxXmlNode* last = nullptr;
    rows.reserve(rowSpans.size());
    for (size_t r = 0; r < rowSpans.size(); ++r)
    {
        // The handle's line number is its place.
        auto* row = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, trName, wxString(), nullptr, nullptr, int(r));
        LinkXmlChild(table, last, row);
        rows.push_back(row);
    }
    return true;
}

void TLightTableRows::KeepSource(const wxString* kept)
{
    // Only the address is kept, so the string must outlive the light rows.
    text = kept;
}

void TLightTableRows::CopySource(const wxString& source)
{
    ownText = source;
    text = &ownText;
}

int TLightTableRows::RowOf(const wxXmlNode* row) const
{
    if (!row)
        return -1;
    const int at = row->GetLineNumber();
    // Other nodes can carry a line number in range too, so the pointer must match as well.
    return at >= 0 && size_t(at) < rows.size() && rows[size_t(at)] == row ? at : -1;
}

// The row must be a valid place, as RowOf gives it; only the column is checked. Build empties
// cells but keeps rowCells, so this and the other cell getters are for light rows only.
bool TLightTableRows::HasText(int row, int column) const
{
    const size_t at = rowCells[size_t(row)] + size_t(column);
    return column >= 0 && at < rowCells[size_t(row) + 1] && cells[at].kind != 0;
}

const wchar_t* TLightTableRows::CellData(int row, int column, size_t& length) const
{
    length = 0;
    // A negative column wraps around here, which is harmless because it is refused before the
    // index is used.
    const size_t at = rowCells[size_t(row)] + size_t(column);
    if (column < 0 || at >= rowCells[size_t(row) + 1])
        return nullptr;
    const Cell& c = cells[at];
    if (c.kind == 0)
        return nullptr;
    length = c.length;
    // The characters are not null-terminated at length: what follows is the rest of the text or
    // pool. The pointer is good only until Build or the next Read.
    return (c.kind == 1 ? text->wx_str() : decoded.wx_str()) + c.start;
}

void TLightTableRows::TextInto(int row, int column, wxString& out) const
{
    out.clear();
    const size_t at = rowCells[size_t(row)] + size_t(column);
    if (column < 0 || at >= rowCells[size_t(row) + 1])
        return;
    const Cell& c = cells[at];
    if (c.kind == 1)
        out.assign(*text, c.start, c.length);
    else if (c.kind == 2)
        out.assign(decoded, c.start, c.length);
}

wxString TLightTableRows::Text(int row, int column) const
{
    wxString out;
    TextInto(row, column, out);
    return out;
}

void TLightTableRows::Build()
{
    // Rows that are already built, were dropped with their table, or have no text yet are left
    // alone.
    if (!IsLight())
        return;
    built = true;
    std::unique_ptr<wxXmlNode> scratch(new wxXmlNode(wxXML_ELEMENT_NODE, L"TABLE"));
    for (size_t r = 0; r < rows.size(); ++r)
    {
        // The same text read the same way: the row's cells as the full
        // reading would have made them.
        if (!AppendTableRows(*text, rowSpans[r].first, rowSpans[r].second, scratch.get()))
            continue;
        wxXmlNode* made = scratch->GetChildren();
        // The parsed tr is taken out of scratch, so the next row is parsed into an empty element
        // again.
        scratch->SetChildren(nullptr);
        wxXmlNode* row = rows[r];
        // The cells move under the existing handle instead of replacing it, so pointers to the row
        // stay valid and RowOf still finds it.
        row->SetChildren(made->GetChildren());
        for (wxXmlNode* td = made->GetChildren(); td; td = td->GetNext())
            td->SetParent(row);
        // A wxXmlNode deletes its children, so made must let go of the cells before it is deleted.
        made->SetChildren(nullptr);
        delete made;
    }
    text = nullptr;
    // Swapping with temporaries gives the memory back, which clear() need not do.
    wxString().swap(ownText);
    wxString().swap(decoded);
    std::vector<Cell>().swap(cells);
}
} // namespace szk
