/*
 * Reads and writes dates in two orders, day first and year first, with the session's setting
 * choosing the one shown. ParseDate and ParseDateTime tell the order from the text itself,
 * ParseSessionDate holds to the session's, and ParseTypedDate accepts looser typing. DaySortKey
 * works on the characters alone, without wxDateTime.
 */
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString DateFormatDayFirst = "%d-%m-%Y";
const wxString DateFormatYearFirst = "%Y-%m-%d";

// Any setting other than "dd-mm-yyyy" gives the year-first pattern.
const wxString& DateFormatSessionPattern()
{
    return SessionDateFormat == "dd-mm-yyyy" ? DateFormatDayFirst : DateFormatYearFirst;
}

// Pattern for a text in either format, chosen by its third character.
const wxString& DateFormatPatternOf(const wxString& text)
{
    // "05-03-2024" has a dash at index 2, "2024-03-05" a digit. Callers make sure beforehand that
    // the text has more than two characters.
    return text[2] == '-' ? DateFormatDayFirst : DateFormatYearFirst;
}

// The year of a parsed text has all four digits.
bool HasFullYear(const wxString& consumed, const wxString& pattern)
{
    // The year is the last part in day-first order and the first part otherwise, so "05-03-24"
    // gives "24" and is refused.
    const wxString year = pattern == DateFormatDayFirst ? consumed.AfterLast('-') : consumed.BeforeFirst('-');
    if (year.length() != 4)
        return false;
    for (wxUniChar c : year)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsEightDigits(const wxString& text)
{
    if (text.length() != 8)
        return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace SZK_LOCAL
} // namespace

wxString FormatDate(const wxDateTime& date)
{
    if (!date.IsValid())
        return wxString();
    return date.Format(SZK_LOCAL::DateFormatSessionPattern());
}

wxDateTime ParseDate(const wxString& text)
{
    wxDateTime date;
    if (text.length() <= 2)
        return date;
    wxString::const_iterator end;
    // The end of the parsed part is not compared with the end of the text, so a time after the
    // date is ignored.
    if (!date.ParseFormat(text, SZK_LOCAL::DateFormatPatternOf(text), &end))
        return wxDateTime();
    return date;
}

wxString FormatDayText(const wxString& text)
{
    // Only the first ten characters are rewritten and the rest, such as a time, is kept. A text
    // that is too short or not a date comes back unchanged.
    if (text.length() < 10)
        return text;
    const wxDateTime day = ParseDate(text.Left(10));
    return day.IsValid() ? FormatDate(day) + text.Mid(10) : text;
}

wxDateTime ParseDateTime(const wxString& text)
{
    wxDateTime date;
    if (text.length() <= 2)
        return date;
    wxString::const_iterator end;
    // The time is required here: a date alone gives an invalid result.
    if (!date.ParseFormat(text, SZK_LOCAL::DateFormatPatternOf(text) + " %H:%M", &end))
        return wxDateTime();
    return date;
}

bool ParseSessionDate(wxDateTime& date, const wxString& text)
{
    const wxString& pattern = SZK_LOCAL::DateFormatSessionPattern();
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    wxDateTime parsed;
    wxString::const_iterator end;
    // The whole text: "2026-12-20" is no "2026-12-2" with a "0" left over.
    if (!parsed.ParseFormat(trimmed, pattern, &end) || end != trimmed.end())
        return false;
    if (!SZK_LOCAL::HasFullYear(trimmed, pattern))
        return false;
    // The caller's date changes only on success.
    date = parsed;
    return true;
}

bool IsWholeSessionDate(const wxString& text)
{
    wxDateTime date;
    // The length of a sample date in the session's format is the measure, so "5-3-2024" is not
    // whole although it can be parsed.
    return text.length() == FormatDate(wxDateTime(1, wxDateTime::Jan, 2000)).length() &&
           ParseSessionDate(date, text);
}

bool ParseTypedDate(wxDateTime& date, const wxString& text)
{
    wxString dashed = wxString(text).Trim(true).Trim(false);
    // Eight digits, as a masked date field takes them: the operator's order,
    // given the separators the session format has.
    if (SZK_LOCAL::IsEightDigits(dashed))
    {
        const bool dayFirst = SZK_LOCAL::DateFormatSessionPattern() == SZK_LOCAL::DateFormatDayFirst;
        // With day first "05032024" becomes "05-03-2024"; with year first "20240305" becomes
        // "2024-03-05".
        dashed = dayFirst ? dashed.Left(2) + "-" + dashed.Mid(2, 2) + "-" + dashed.Mid(4)
                          : dashed.Left(4) + "-" + dashed.Mid(4, 2) + "-" + dashed.Mid(6);
        // Eight digits show no order of their own, so the other order is not tried for them.
        return ParseSessionDate(date, dashed);
    }
    dashed.Replace(".", "-");
    dashed.Replace("/", "-");
    if (ParseSessionDate(date, dashed))
        return true;
    // The place of the first dash tells the order when the session's did not fit: "2024-3-5" has
    // it at 4, so year first; "5-3-2024" at 1, so day first.
    const int firstDash = dashed.Find('-');
    const wxString& pattern = firstDash == 4 ? SZK_LOCAL::DateFormatYearFirst : SZK_LOCAL::DateFormatDayFirst;
    if (firstDash != 4 && firstDash != 1 && firstDash != 2)
        return false;
    wxDateTime parsed;
    wxString::const_iterator end;
    if (!parsed.ParseFormat(dashed, pattern, &end) || end != dashed.end() ||
        !SZK_LOCAL::HasFullYear(dashed, pattern))
        return false;
    date = parsed;
    return true;
}

bool IsWholeTypedDate(const wxString& text)
{
    wxDateTime date;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // Ten characters or eight bare digits count as finished typing; "5-3-2024" has eight
    // characters but not all digits, so it does not.
    return (trimmed.length() == 10 || SZK_LOCAL::IsEightDigits(trimmed)) && ParseTypedDate(date, trimmed);
}

bool IsSameDateText(const wxString& a, const wxString& b)
{
    // Equal texts match even when they are no dates, two empty ones included.
    if (a == b)
        return true;
    const wxDateTime da = ParseDate(a);
    const wxDateTime db = ParseDate(b);
    return da.IsValid() && db.IsValid() && da.IsSameDate(db);
}
bool DaySortKey(const wxString& text, long long& key)
{
    const size_t length = text.length();
    // The lengths of a date alone, with hours and minutes, and with seconds. The fixed positions
    // read below rely on this check.
    if (length != 10 && length != 16 && length != 19)
        return false;
    auto digits = [&text](size_t at, size_t count, int& value)
    {
        value = 0;
        for (size_t i = at; i < at + count; ++i)
        {
            const wxUniChar c = text[i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + int(c.GetValue() - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (text[2] == '-' && text[5] == '-')
    {
        if (!digits(0, 2, day) || !digits(3, 2, month) || !digits(6, 4, year))
            return false;
    }
    else if (text[4] == '-' && text[7] == '-')
    {
        if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day))
            return false;
    }
    else
        return false;
    // The day is not compared with the length of its month: 31 February gets a key between those
    // of 28 February and 1 March.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    int hour = 0, minute = 0, second = 0;
    if (length > 10)
    {
        if (text[10] != ' ' || text[13] != ':' || !digits(11, 2, hour) || !digits(14, 2, minute) ||
            hour > 23 || minute > 59)
            return false;
        if (length == 19 && (text[16] != ':' || !digits(17, 2, second) || second > 59))
            return false;
    }
    // Two decimal digits for each part after the year make keys sort by time: "2024-03-05 14:30"
    // gives 20240305143000. A date alone counts as midnight. The LL keeps the sum in long long, as
    // it outgrows 32 bits.
    key = ((((year * 100LL + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
    return true;
}
} // namespace szk
