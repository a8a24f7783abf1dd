#include "controls/TableRowRuns.h"
#include <cwchar>
#include <optional>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr std::size_t npos = std::wstring_view::npos;

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::size_t SkipSpace(std::wstring_view s, std::size_t at)
{
    while (at < s.size() && IsSpace(s[at]))
        ++at;
    return at;
}

// Whether the literal text stands at at; its length known when compiled.
template <std::size_t N> bool At(std::wstring_view s, std::size_t at, const wchar_t (&text)[N])
{
    return at <= s.size() && s.size() - at >= N - 1 && std::wmemcmp(s.data() + at, text, N - 1) == 0;
}

// The end of the plain row at at (past its "</tr>"), or npos when none
// starts there; its parts handed to visitor when given, its cells counted in
// cells. A header row's cells are "<th>" texts.
std::size_t ReadRow(std::wstring_view s, std::size_t at, TableRowRuns::Visitor* visitor, std::size_t& cells,
                    bool header = false)
{
    cells = 0;
    if (!At(s, at, L"<tr>"))
        return npos;
    if (visitor)
        visitor->Row();
    std::size_t p = at + 4;
    for (;;)
    {
        const std::size_t space = p;
        p = SkipSpace(s, p);
        if (visitor && p > space)
            visitor->Space(s.substr(space, p - space));
        if (At(s, p, L"</tr>"))
            return cells ? p + 5 : npos;
        if (!At(s, p, header ? L"<th>" : L"<td>"))
            return npos;
        p += 4;
        std::wstring_view href;
        const bool link = !header && At(s, p, L"<a href=\"");
        if (link)
        {
            // A target the toolkit reads as it stands: no entities.
            p += 9;
            const std::size_t close = s.find_first_of(L"\"&<>", p);
            if (close == npos || !At(s, close, L"\">"))
                return npos;
            href = s.substr(p, close - p);
            p = close + 2;
        }
        const std::size_t tag = s.find(L'<', p);
        if (tag == npos)
            return npos;
        const std::wstring_view text = s.substr(p, tag - p);
        p = tag;
        if (link)
        {
            if (!At(s, p, L"</a>"))
                return npos;
            p += 4;
        }
        if (!At(s, p, header ? L"</th>" : L"</td>"))
            return npos;
        p += 5;
        ++cells;
        if (!visitor)
            continue;
        if (header)
            visitor->Header(text);
        else
            visitor->Cell(text, link ? &href : nullptr);
    }
}

// Notes what a row holds.
class PartsNoted : public TableRowRuns::Visitor
{
public:
    explicit PartsNoted(std::vector<TableRowRuns::Part>& parts) : parts(parts) {}
    void Space(std::wstring_view text) override { parts.push_back({TableRowRuns::Part::Space, text, {}}); }
    void Row() override { parts.push_back({TableRowRuns::Part::Row, {}, {}}); }
    void Cell(std::wstring_view text, const std::wstring_view* href) override
    {
        parts.push_back({href ? TableRowRuns::Part::Link : TableRowRuns::Part::Text, text,
                         href ? *href : std::wstring_view()});
    }
    void Header(std::wstring_view text) override { parts.push_back({TableRowRuns::Part::Header, text, {}}); }

private:
    std::vector<TableRowRuns::Part>& parts;
};

// Whether the text before at ends a table's row or opens a table.
bool AfterRowOrTableStart(std::wstring_view s, std::size_t at)
{
    if (at >= 5 && s.substr(at - 5, 5) == L"</tr>")
        return true;
    if (at == 0 || s[at - 1] != L'>')
        return false;
    const std::size_t open = s.rfind(L'<', at - 1);
    if (open == npos)
        return false;
    const std::wstring_view tag = s.substr(open, at - open);
    return tag == L"<table>" || tag.starts_with(L"<table ");
}
// The digits of a table attribute's value, quoted or not, at at; its end
// past them in end.
bool ReadNumber(std::wstring_view s, std::size_t at, int& value, std::size_t& end)
{
    const bool quoted = at < s.size() && s[at] == L'"';
    std::size_t p = at + (quoted ? 1 : 0), digits = 0;
    value = 0;
    for (; p < s.size() && s[p] >= L'0' && s[p] <= L'9' && digits < 4; ++p, ++digits)
        value = value * 10 + (s[p] - L'0');
    if (!digits || (quoted && (p >= s.size() || s[p++] != L'"')))
        return false;
    end = p;
    return true;
}

// Reads the table tag s[open..close) into run: a border, spacing and padding
// at most, each once, written as numbers.
bool ReadTableTag(std::wstring_view s, std::size_t open, std::size_t close, TableRowRuns::Run& run)
{
    if (!At(s, open, L"<table") || close <= open + 6 || s[close - 1] != L'>')
        return false;
    std::size_t p = open + 6;
    bool border = false, spacing = false, padding = false;
    for (;;)
    {
        const std::size_t space = p;
        p = SkipSpace(s, p);
        if (p == close - 1)
            return true;
        if (p == space)
            return false;
        int* value = nullptr;
        bool* seen = nullptr;
        std::size_t name = 0;
        if (At(s, p, L"border="))
            value = &run.border, seen = &border, name = 7;
        else if (At(s, p, L"cellspacing="))
            value = &run.spacing, seen = &spacing, name = 12;
        else if (At(s, p, L"cellpadding="))
            value = &run.padding, seen = &padding, name = 12;
        if (!value || *seen || !ReadNumber(s, p + name, *value, p) || p >= close)
            return false;
        *seen = true;
    }
}

// Notes run as its whole table when the table starts before it, with at most
// a header row between, and ends at end; the header row's parts noted in
// parts when given.
void ReadWholeTable(std::wstring_view s, std::size_t end, TableRowRuns::Run& run, std::size_t columns,
                    std::vector<TableRowRuns::Part>* parts)
{
    if (!At(s, end, L"</table>"))
        return;
    std::size_t before = run.begin;
    while (before > 0 && IsSpace(s[before - 1]))
        --before;
    std::size_t headBegin = before, headEnd = before;
    if (before >= 5 && s.substr(before - 5, 5) == L"</tr>")
    {
        // The header row, its cells counted.
        headBegin = s.rfind(L"<tr>", before - 5);
        std::size_t cells = 0;
        if (headBegin == npos || ReadRow(s, headBegin, nullptr, cells, true) != before || cells != columns)
            return;
        before = headBegin;
        while (before > 0 && IsSpace(s[before - 1]))
            --before;
    }
    if (before == 0 || s[before - 1] != L'>')
        return;
    const std::size_t open = s.rfind(L'<', before - 1);
    TableRowRuns::Run table = run;
    table.border = 0;
    table.spacing = 2;
    table.padding = 3;
    if (open == npos || !ReadTableTag(s, open, before, table))
        return;
    table.begin = open;
    table.end = end + 8;
    table.wholeTable = true;
    table.columns = columns;
    if (parts)
    {
        // The white space around the rows changes nothing in a table (the
        // toolkit leaves space after a tag out).
        PartsNoted noted(*parts);
        table.headFirst = parts->size();
        std::size_t cells = 0;
        if (headEnd > headBegin)
            ReadRow(s, headBegin, &noted, cells, true);
        table.headEnd = parts->size();
    }
    run = table;
}
} // namespace SZK_LOCAL
} // namespace

std::vector<TableRowRuns::Run> TableRowRuns::Find(std::wstring_view source, std::size_t minRows,
                                                  std::vector<Part>* parts)
{
    std::vector<Run> runs;
    std::optional<SZK_LOCAL::PartsNoted> noted;
    if (parts)
        noted.emplace(*parts);
    for (std::size_t at = source.find(L"<tr>"); at != SZK_LOCAL::npos; at = source.find(L"<tr>", at))
    {
        std::size_t before = at;
        while (before > 0 && SZK_LOCAL::IsSpace(source[before - 1]))
            --before;
        if (!SZK_LOCAL::AfterRowOrTableStart(source, before))
        {
            at += 4;
            continue;
        }
        const std::size_t firstPart = parts ? parts->size() : 0;
        Run run{at, at, 0, firstPart, firstPart};
        std::size_t next = at, columns = 0, cells = 0;
        bool sameColumns = true;
        for (;;)
        {
            // The space before a row belongs to the run only when a row
            // follows it.
            const std::size_t mark = parts ? parts->size() : 0;
            if (parts && run.rows && next > run.end)
                noted->Space(source.substr(run.end, next - run.end));
            const std::size_t end = SZK_LOCAL::ReadRow(source, next, parts ? &*noted : nullptr, cells);
            if (end == SZK_LOCAL::npos)
            {
                if (parts)
                    parts->resize(mark);
                break;
            }
            run.end = end;
            sameColumns = sameColumns && (!run.rows || cells == columns);
            columns = cells;
            ++run.rows;
            next = SZK_LOCAL::SkipSpace(source, end);
        }
        if (run.rows >= minRows &&
            (SZK_LOCAL::At(source, next, L"</table>") || SZK_LOCAL::At(source, next, L"<tr>") ||
             SZK_LOCAL::At(source, next, L"<tr ")))
        {
            if (parts)
                run.endPart = parts->size();
            if (sameColumns)
                SZK_LOCAL::ReadWholeTable(source, next, run, columns, parts);
            runs.push_back(run);
        }
        else if (parts)
            parts->resize(firstPart);
        at = run.rows ? run.end : at + 4;
    }
    return runs;
}

void TableRowRuns::Replay(const std::vector<Part>& parts, const Run& run, Visitor& visitor)
{
    const auto replay = [&](std::size_t first, std::size_t end)
    {
        for (std::size_t i = first; i < end && i < parts.size(); ++i)
            ReplayPart(parts[i], visitor);
    };
    if (run.wholeTable)
        replay(run.headFirst, run.headEnd);
    replay(run.firstPart, run.endPart);
}

void TableRowRuns::ReplayPart(const Part& part, Visitor& visitor)
{
    switch (part.kind)
    {
    case Part::Space:
        visitor.Space(part.text);
        break;
    case Part::Row:
        visitor.Row();
        break;
    case Part::Text:
        visitor.Cell(part.text, nullptr);
        break;
    case Part::Link:
        visitor.Cell(part.text, &part.href);
        break;
    case Part::Header:
        visitor.Header(part.text);
        break;
    }
}
} // namespace szk
