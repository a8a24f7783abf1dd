// What a spreadsheet program makes of a cell's text, and what keeps it as
// it stands: one rule for every file and page the program and the engine
// hand to one (CSV, HTML pages, workbooks). Texts are UTF-8.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace szk
{

// An optional sign, digits, and at most one "." or "," part of digits.
inline bool SheetPlainNumber(std::string_view text)
{
    std::size_t at = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    std::size_t digits = 0, mark = 0;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c >= '0' && c <= '9')
            ++digits;
        else if ((c == '.' || c == ',') && digits > 0 && mark == 0 && at + 1 < text.size())
            mark = at;
        else
            return false;
    }
    return digits > 0;
}

// True when a spreadsheet program would take the text for a formula: it
// starts with "=", "+", "-", "@", a tab or a line break and is no plain
// number.
inline bool SheetFormulaStart(std::string_view text)
{
    if (text.empty())
        return false;
    const char first = text[0];
    const bool start = first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
                       first == '\r' || first == '\n';
    return start && !SheetPlainNumber(text);
}

// The text of a CSV cell: a formula start is kept a text by a leading
// apostrophe.
inline std::string SheetGuardedText(std::string_view text)
{
    return SheetFormulaStart(text) ? "'" + std::string(text) : std::string(text);
}

// True when the text must reach the spreadsheet marked as text: a formula
// start, or an identifier that it would read as a number or a day and
// change (a PESEL, NIP, REGON, account, postcode, phone or book number):
// digits led by "+", digits with a leading zero, nine digits or more, or
// digits parted by dashes or slashes.
inline bool SheetKeepsAsText(std::string_view text)
{
    if (SheetFormulaStart(text))
        return true;
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9')
        return true;
    std::size_t digits = 0, dashes = 0, blanks = 0;
    for (char c : text)
    {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '-' || c == '/')
            ++dashes;
        else if (c == ' ')
            ++blanks;
        else
            return false;
    }
    if (digits == 0 || text.front() < '0' || text.front() > '9' || text.back() < '0' || text.back() > '9')
        return false;
    return (text.front() == '0' && text.size() > 1) || digits >= 9 || dashes > 0;
}

// The day a cell's whole text names ("DD-MM-YYYY", "DD.MM.YYYY", "D.M.YYYY"
// or "YYYY-MM-DD") as the spreadsheets' day number (1 is 1900-01-01);
// 0 when it names none. yearFirst tells which way it was written.
inline long SheetDaySerial(std::string_view text, bool* yearFirst = nullptr)
{
    int parts[3] = {};
    std::size_t digits[3] = {};
    std::size_t at = 0;
    char mark = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            if (at >= text.size() || (text[at] != '.' && text[at] != '-') || (mark && text[at] != mark))
                return 0;
            mark = text[at++];
        }
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits[i] < 5; ++at, ++digits[i])
            parts[i] = parts[i] * 10 + (text[at] - '0');
        if (digits[i] == 0 || digits[i] > 4)
            return 0;
    }
    if (at != text.size())
        return 0;
    const bool first = digits[0] == 4 && mark == '-' && digits[1] == 2 && digits[2] == 2;
    if (!first && !(digits[0] <= 2 && digits[1] <= 2 && digits[2] == 4))
        return 0;
    using namespace std::chrono;
    const year_month_day day{year(first ? parts[0] : parts[2]), month(unsigned(parts[1])),
                             std::chrono::day(unsigned(first ? parts[2] : parts[0]))};
    if (!day.ok() || day.year() < year(1900))
        return 0;
    if (yearFirst)
        *yearFirst = first;
    return long((sys_days(day) - sys_days(year(1899) / 12 / 30)).count());
}

// The amount a cell's whole text shows with two decimals ("0,10",
// "-1 234.50", blanks between thousands) as plain digits with a point
// ("0.10"); empty when it shows none.
inline std::string SheetMoney(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    if (!text.empty() && text[0] == '-')
    {
        out += '-';
        at = 1;
    }
    std::size_t digits = 0;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c >= '0' && c <= '9')
        {
            out += c;
            ++digits;
        }
        else if (c == ' ' && digits > 0)
            continue;
        else if (text.substr(at, 2) == "\xC2\xA0" && digits > 0)
            ++at;
        else
            break;
    }
    if (digits == 0 || at + 3 != text.size() || (text[at] != ',' && text[at] != '.') || text[at + 1] < '0' ||
        text[at + 1] > '9' || text[at + 2] < '0' || text[at + 2] > '9')
        return {};
    return out + "." + std::string(text.substr(at + 1, 2));
}

} // namespace szk
