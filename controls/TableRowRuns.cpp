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
// starts there; its parts handed to visitor when given.
std::size_t ReadRow(std::wstring_view s, std::size_t at, TableRowRuns::Visitor* visitor)
{
    if (!At(s, at, L"<tr>"))
        return npos;
    if (visitor)
        visitor->Row();
    std::size_t p = at + 4, cells = 0;
    for (;;)
    {
        const std::size_t space = p;
        p = SkipSpace(s, p);
        if (visitor && p > space)
            visitor->Space(s.substr(space, p - space));
        if (At(s, p, L"</tr>"))
            return cells ? p + 5 : npos;
        if (!At(s, p, L"<td>"))
            return npos;
        p += 4;
        std::wstring_view href;
        const bool link = At(s, p, L"<a href=\"");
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
        if (!At(s, p, L"</td>"))
            return npos;
        p += 5;
        ++cells;
        if (visitor)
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
        std::size_t next = at;
        for (;;)
        {
            // The space before a row belongs to the run only when a row
            // follows it.
            const std::size_t mark = parts ? parts->size() : 0;
            if (parts && run.rows && next > run.end)
                noted->Space(source.substr(run.end, next - run.end));
            const std::size_t end = SZK_LOCAL::ReadRow(source, next, parts ? &*noted : nullptr);
            if (end == SZK_LOCAL::npos)
            {
                if (parts)
                    parts->resize(mark);
                break;
            }
            run.end = end;
            ++run.rows;
            next = SZK_LOCAL::SkipSpace(source, end);
        }
        if (run.rows >= minRows &&
            (SZK_LOCAL::At(source, next, L"</table>") || SZK_LOCAL::At(source, next, L"<tr>") ||
             SZK_LOCAL::At(source, next, L"<tr ")))
        {
            if (parts)
                run.endPart = parts->size();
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
    for (std::size_t i = run.firstPart; i < run.endPart && i < parts.size(); ++i)
    {
        const Part& part = parts[i];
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
        }
    }
}
} // namespace szk
