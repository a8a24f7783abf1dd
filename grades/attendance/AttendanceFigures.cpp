/*
 * Turns head counts and typed percentages into whole hundredths of a per cent, and hundredths back
 * into text with a decimal comma. Integer arithmetic is used throughout, so the same input gives
 * the same rounded figure everywhere.
 */
#include "grades/attendance/AttendanceFigures.h"

#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxString Fixed2(long hundredths)
{
    // The sign is kept apart because the whole part alone can lose it: -5 has whole part 0 and
    // must read "-0,05".
    const bool negative = hundredths < 0;
    const long whole = (negative ? -hundredths : hundredths) / 100;
    const long part = (negative ? -hundredths : hundredths) % 100;
    return wxString::Format("%s%ld,%02ld", negative ? "-" : "", whole, part);
}
} // namespace SZK_LOCAL
} // namespace

long AttendancePercentHundredths(int persons, int present)
{
    if (persons <= 0)
        return 0;
    const long long scaled = static_cast<long long>(present) * 10000;
    // Adding half the divisor, doubled to stay whole, rounds half up: 2 of 3 gives (40000 + 3) / 6
    // = 6667.
    return static_cast<long>((2 * scaled + persons) / (2LL * persons));
}

wxString DailyAttendanceSummary(int persons, int present, const wxString& learners)
{
    wxString figure = SZK_LOCAL::Fixed2(AttendancePercentHundredths(persons, present));
    while (figure.length() < 5)
        figure.Prepend(" ");
    return wxString::Format(L"Ilość %s=%d, ilość obecnych=%d, frekwencja=%s %%", learners, persons, present,
                            figure);
}

long TypedPercentToHundredths(const wxString& typed)
{
    const wxString text = typed.Strip(wxString::both);
    size_t at = 0;
    bool negative = false;
    if (at < text.length() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long whole = 0;
    bool digits = false;
    while (at < text.length() && wxIsdigit(text[at]))
    {
        // The cap keeps a long run of digits from overflowing; anything that large ends at 10000
        // anyway.
        whole = std::min<long long>(whole * 10 + (text[at++] - '0'), 1000000);
        digits = true;
    }
    long long fraction = 0; // thousandths
    if (at < text.length() && (text[at] == ',' || text[at] == '.'))
    {
        ++at;
        // The place value drops to 0 after three digits, so later ones are read but add nothing.
        for (int place = 100; at < text.length() && wxIsdigit(text[at]); ++at, place /= 10)
        {
            digits = true;
            fraction += place * (text[at] - '0');
        }
    }
    if (!digits || negative)
        return 0;
    // "66,666" gives 6600 + (666 + 5) / 10 = 6667.
    const long long hundredths = whole * 100 + (fraction + 5) / 10;
    if (hundredths <= 0)
        return 0;
    return static_cast<long>(std::min<long long>(hundredths, 10000));
}

wxString HundredthsToPercentText(const wxString& stored)
{
    if (stored.IsEmpty())
        return wxString();
    return SZK_LOCAL::Fixed2(StrToLong(stored));
}
} // namespace szk
