#include "controls/TableRowRuns.h"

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

bool At(std::wstring_view s, std::size_t at, std::wstring_view text)
{
    return at <= s.size() && s.substr(at, text.size()) == text;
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

std::vector<TableRowRuns::Run> TableRowRuns::Find(std::wstring_view source, std::size_t minRows)
{
    std::vector<Run> runs;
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
        Run run{at, at, 0};
        std::size_t next = at;
        for (std::size_t end; (end = SZK_LOCAL::ReadRow(source, next, nullptr)) != SZK_LOCAL::npos;)
        {
            run.end = end;
            ++run.rows;
            next = SZK_LOCAL::SkipSpace(source, end);
        }
        if (run.rows >= minRows &&
            (SZK_LOCAL::At(source, next, L"</table>") || SZK_LOCAL::At(source, next, L"<tr>") ||
             SZK_LOCAL::At(source, next, L"<tr ")))
            runs.push_back(run);
        at = run.rows ? run.end : at + 4;
    }
    return runs;
}

void TableRowRuns::Read(std::wstring_view source, const Run& run, Visitor& visitor)
{
    std::size_t at = run.begin;
    for (std::size_t row = 0; row < run.rows; ++row)
    {
        if (row)
        {
            const std::size_t space = at;
            at = SZK_LOCAL::SkipSpace(source, at);
            if (at > space)
                visitor.Space(source.substr(space, at - space));
        }
        at = SZK_LOCAL::ReadRow(source, at, &visitor);
    }
}
} // namespace szk
