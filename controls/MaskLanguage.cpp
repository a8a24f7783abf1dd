/*
 * Parses an edit mask into a list of positions, one per shown character, and does the work of a
 * masked field on that list: which characters a position takes, their letter case, and the check
 * and completion of typed dates and times. BuildMaskPositions makes the list and
 * MaskPositionsToMask writes it back as mask text. ValidateMaskPositions reads the digits,
 * rewrites them in full form and yields a date, while WriteDateTimeToPositions goes the other way.
 * Characters are judged by windows-1250 membership through one table built on first use, not by
 * the system locale.
 */
#include "controls/MaskLanguage.h"

#include <algorithm>
#include <wx/strconv.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxMaskData, wxObject);

namespace
{
namespace SZK_LOCAL
{
// ASCII digits only: the validation subtracts '0' from whatever passes here, so digits of other
// scripts must not get through.
bool IsAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The characters of the upper half of windows-1250, as Unicode.
const std::vector<wxUniChar>& MaskLanguageUpperHalf()
{
    static const std::vector<wxUniChar> chars = []
    {
        std::vector<wxUniChar> list;
        wxCSConv conv(wxFONTENCODING_CP1250);
        for (int b = 128; b < 256; ++b)
        {
            const char bytes[2] = {static_cast<char>(b), 0};
            const wxString s(bytes, conv);
            // A byte with no character in the code page converts to nothing or to the replacement
            // character U+FFFD, and is left out.
            if (s.length() == 1 && s[0] != 0xFFFD)
                list.push_back(s[0]);
        }
        // InCodePage searches this list by halves with the same comparison, so it has to be sorted
        // by code; byte order in windows-1250 is not Unicode order.
        std::sort(list.begin(), list.end(),
                  [](wxUniChar a, wxUniChar b) { return a.GetValue() < b.GetValue(); });
        return list;
    }();
    return chars;
}

bool InCodePage(wxUniChar c)
{
    const auto code = c.GetValue();
    if (code >= 32 && code <= 126)
        return true;
    // Codes 0 to 31 and 127 to 127, the control characters, end here; from 128 up the table
    // decides.
    if (code < 128)
        return false;
    const auto& upper = MaskLanguageUpperHalf();
    return std::binary_search(upper.begin(), upper.end(), c,
                              [](wxUniChar a, wxUniChar b) { return a.GetValue() < b.GetValue(); });
}

// Letters of the code page: ASCII letters and the Latin letters of its upper
// half (all of them lie in U+00C0..U+017F).
bool IsLetter(wxUniChar c)
{
    const auto code = c.GetValue();
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))
        return true;
    // U+00D7 and U+00F7, the multiplication and division signs, lie among the letters of the range
    // and are taken out by hand.
    if (code < 0xC0 || code > 0x17F || code == 0xD7 || code == 0xF7)
        return false;
    return InCodePage(c);
}

// Works on code numbers alone, so the result does not depend on the locale. Characters without a
// pair in these ranges, such as U+00DF, come back unchanged.
wxUniChar ToUpper(wxUniChar c)
{
    const auto code = c.GetValue();
    if (code >= 'a' && code <= 'z')
        return wxUniChar(code - 32);
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)
        return wxUniChar(code - 32);
    if (code == 0xFF)
        return wxUniChar(0x178);
    // From U+0100 on, the two cases of a letter are neighbours. In these two ranges the capital is
    // the even code, so U+0105 becomes U+0104; in the next two it is the odd one, so U+0142
    // becomes U+0141. U+0138 and U+0149 have no neighbour of the other case and fall between the
    // ranges.
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177))
        return (code & 1) ? wxUniChar(code - 1) : c;
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E))
        return (code & 1) ? c : wxUniChar(code - 1);
    return c;
}

// Mirror of ToUpper with the same ranges: the parity tests are swapped, and U+0178 goes back to
// U+00FF, its pair outside the block.
wxUniChar ToLower(wxUniChar c)
{
    const auto code = c.GetValue();
    if (code >= 'A' && code <= 'Z')
        return wxUniChar(code + 32);
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7)
        return wxUniChar(code + 32);
    if (code == 0x178)
        return wxUniChar(0xFF);
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177))
        return (code & 1) ? c : wxUniChar(code + 1);
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E))
        return (code & 1) ? wxUniChar(code + 1) : c;
    return c;
}

struct MaskLanguageKindChar
{
    char maskChar;
    int kind;
};

// Searched before the date and time letters. The match is case-sensitive: 'D' here is a digit or a
// point, while 'd' below belongs to the day.
const MaskLanguageKindChar MaskLanguageKinds[] = {
    {'.', MaskDecimalSeparator},
    {',', MaskThousandsSeparator},
    {':', MaskTimeSeparator},
    {'/', MaskDateSeparator},
    {'#', MaskDigit},
    {'A', MaskAlnum},
    {'B', MaskAlnumUpper},
    {'D', MaskDigitOrPoint},
    {'?', MaskLetter},
    {'>', MaskLetterUpper},
    {'<', MaskLetterLower},
    {'&', MaskAnyChar},
};

struct MaskLanguagePartChar
{
    char maskChar;
    int part;
};

const MaskLanguagePartChar MaskLanguageParts[] = {
    {'d', MaskPartDay},  {'m', MaskPartMonth},  {'y', MaskPartYear},
    {'h', MaskPartHour}, {'n', MaskPartMinute}, {'s', MaskPartSecond},
};

int DaysIn(int month, int year)
{
    // Months count from 1 in this code and from 0 in wxDateTime.
    return wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year);
}

// Writes the last digits of the text into every run of positions of the part.
void WritePart(MaskPositions& positions, int part, const wxString& digits)
{
    size_t i = 0;
    while (i < positions.size())
    {
        if (positions[i].kind != MaskDigit || positions[i].part != part)
        {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < positions.size() && positions[end].kind == MaskDigit && positions[end].part == part)
            ++end;
        const size_t n = end - i;
        wxString text = digits;
        if (text.length() < n)
            text = wxString('0', n - text.length()) + text;
        // Fits the text to the run from the right: "2024" gives "24" in a run of two, and a run
        // longer than the text was filled with leading zeros above.
        text = text.Right(n);
        for (size_t k = 0; k < n; ++k)
            positions[i + k].character = text[k];
        i = end;
    }
}
} // namespace SZK_LOCAL
} // namespace

// Reads the mask from left to right: an escape first, then the kind characters, then the date and
// time letters, and whatever is left is a literal. Separators take their shown character from
// chars, and input positions start as the blank.
MaskPositions BuildMaskPositions(const wxString& mask, const MaskCharacters& chars)
{
    MaskPositions positions;
    const size_t length = mask.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar c = mask[i];
        // A backslash makes the next character fixed text and both are consumed. As the last
        // character of the mask it has nothing to escape and becomes a literal itself.
        if (c == '\\' && i + 1 < length)
        {
            positions.emplace_back(MaskEscaped, MaskPartNone, mask[++i]);
            continue;
        }
        bool done = false;
        for (const auto& k : SZK_LOCAL::MaskLanguageKinds)
        {
            if (c == k.maskChar)
            {
                wxUniChar shown = chars.blank;
                switch (k.kind)
                {
                case MaskDecimalSeparator:
                    shown = chars.decimal;
                    break;
                case MaskThousandsSeparator:
                    shown = chars.thousands;
                    break;
                case MaskTimeSeparator:
                    shown = chars.time;
                    break;
                case MaskDateSeparator:
                    shown = chars.date;
                    break;
                default:
                    break;
                }
                positions.emplace_back(k.kind, MaskPartNone, shown);
                done = true;
                break;
            }
        }
        if (done)
            continue;
        for (const auto& p : SZK_LOCAL::MaskLanguageParts)
        {
            if (c != p.maskChar)
                continue;
            const bool before = i > 0 && mask[i - 1] == c;
            const bool after = i + 1 < length && mask[i + 1] == c;
            // A day, month, hour, minute or second letter is a digit position only with the same
            // letter on exactly one side, as in "dd"; a lone "d" stays literal text. A year letter
            // needs just one equal neighbour, so "yy" and "yyyy" both work.
            const bool digit = (p.part == MaskPartYear) ? (before || after) : (before != after);
            if (digit)
            {
                positions.emplace_back(MaskDigit, p.part, chars.blank);
                done = true;
            }
            break;
        }
        if (!done)
            positions.emplace_back(MaskLiteral, MaskPartNone, c);
    }
    return positions;
}

wxString MaskPositionsToMask(const MaskPositions& positions)
{
    // Indexed by the numeric values of the kinds and parts, so the order of the characters must
    // follow those enumerations. Part 0 is a plain digit, '#'.
    static const char kindChars[] = ".,:/#ABD?><&";
    static const char partChars[] = "#dmyhns";
    wxString mask;
    for (const auto& p : positions)
    {
        if (p.kind == MaskDigit)
            mask += partChars[std::clamp(p.part, 0, 6)];
        else if (p.kind >= 0 && p.kind < MaskEscaped)
            mask += kindChars[p.kind];
        else if (p.kind == MaskEscaped)
            mask << '\\' << p.character;
        else
            mask += p.character;
    }
    return mask;
}

bool IsMaskPrintable(wxUniChar c)
{
    return SZK_LOCAL::InCodePage(c);
}

// Letter case is not judged here: a position for capitals accepts a small letter, and
// ApplyMaskCase converts it.
bool IsMaskCharAllowed(const wxMaskData& position, wxUniChar c, wxUniChar blank)
{
    if (!position.IsInput())
        return false;
    // The blank is accepted at every input position whatever its kind, which lets a filled
    // position be emptied again.
    if (c == blank)
        return true;
    switch (position.kind)
    {
    case MaskDigit:
        return SZK_LOCAL::IsAsciiDigit(c);
    case MaskAlnum:
    case MaskAlnumUpper:
        return SZK_LOCAL::IsAsciiDigit(c) || SZK_LOCAL::IsLetter(c);
    case MaskDigitOrPoint:
        return SZK_LOCAL::IsAsciiDigit(c) || c == '.';
    case MaskLetter:
    case MaskLetterUpper:
    case MaskLetterLower:
        return SZK_LOCAL::IsLetter(c);
    case MaskAnyChar:
        return SZK_LOCAL::InCodePage(c);
    default:
        return false;
    }
}

wxUniChar ApplyMaskCase(const wxMaskData& position, wxUniChar c)
{
    switch (position.kind)
    {
    case MaskAlnumUpper:
    case MaskLetterUpper:
        return SZK_LOCAL::ToUpper(c);
    case MaskLetterLower:
        return SZK_LOCAL::ToLower(c);
    default:
        return c;
    }
}

// False means the text is refused. On true, value may still be invalid: nothing was typed, or the
// mask has no date or time parts. The positions can be rewritten even when the answer is false,
// since parts are completed before the later checks run.
bool ValidateMaskPositions(MaskPositions& positions, int minLength, wxUniChar blank, const wxDateTime& today,
                           wxDateTime& value)
{
    value = wxInvalidDateTime;
    if (minLength > 0)
    {
        int filledInput = 0;
        for (const auto& p : positions)
            if (p.IsInput() && p.character != blank)
                ++filledInput;
        // Too few characters are refused, but none at all is fine: with a minimum of 5, three
        // filled positions fail and an empty field passes.
        if (filledInput > 0 && filledInput < minLength)
            return false;
    }

    // Indexed by part number, with room for "no part" and the six date and time parts.
    bool present[7] = {};
    long parts[7] = {};
    int yearDigits = 0;
    int filled = 0;
    auto digitOf = [](wxUniChar c)
    { return SZK_LOCAL::IsAsciiDigit(c) ? static_cast<long>(c.GetValue() - '0') : -1; };
    for (size_t i = 0; i < positions.size(); ++i)
    {
        const auto& p = positions[i];
        if (p.kind != MaskDigit)
            continue;
        const long d = digitOf(p.character);
        if (d >= 0)
            ++filled;
        if (p.part == MaskPartNone)
            continue;
        present[p.part] = true;
        if (p.part == MaskPartYear)
        {
            if (d >= 0)
            {
                // Year digits are gathered one by one with blanks skipped, and their count later
                // decides whether the year was given in short form.
                parts[MaskPartYear] = parts[MaskPartYear] * 10 + d;
                ++yearDigits;
            }
            continue;
        }
        if (d < 0)
            continue;
        parts[p.part] = parts[p.part] * 10 + d;
        // Two-digit parts are read as a pair, and a blank after a digit counts as zero: "1_" is
        // 10. A leading blank was skipped above, so "_1" is 1. The second position is consumed
        // here and must be counted in filled here too.
        if (i + 1 < positions.size() && positions[i + 1].kind == MaskDigit && positions[i + 1].part == p.part)
        {
            const long next = digitOf(positions[i + 1].character);
            if (next >= 0)
                ++filled;
            parts[p.part] = parts[p.part] * 10 + (next >= 0 ? next : 0);
            ++i;
        }
    }
    // No digit typed: accepted as empty, with value invalid and the positions untouched.
    if (filled == 0)
        return true;

    const int currentYear = today.GetYear();
    bool dateInvalid = false;
    bool timeInvalid = false;
    wxDateTime date;
    if (present[MaskPartDay] || present[MaskPartMonth] || present[MaskPartYear])
    {
        long& day = parts[MaskPartDay];
        long& month = parts[MaskPartMonth];
        long& year = parts[MaskPartYear];
        // Once any digit is typed, a day or month left blank reads as 0 and is refused. Only the
        // year may be left out.
        if ((present[MaskPartDay] && (day == 0 || day > 31)) ||
            (present[MaskPartMonth] && (month == 0 || month > 12)))
        {
            dateInvalid = true;
        }
        else
        {
            if (present[MaskPartYear])
            {
                // A year of one or two digits gets the current millennium: 24 typed in 2025
                // becomes 2024, since 2025 / 1000 * 1000 is 2000. No digits give the current year.
                // Three typed digits are kept as they are, so "024" is the year 24.
                if (yearDigits < 3 && year < 100)
                    year = yearDigits > 0 ? year + (currentYear / 1000) * 1000 : currentYear;
                SZK_LOCAL::WritePart(positions, MaskPartYear, wxString::Format("%04ld", year));
            }
            if (present[MaskPartMonth])
                SZK_LOCAL::WritePart(positions, MaskPartMonth, wxString::Format("%02ld", month));
            // Parts the mask lacks are filled in: January, the current year and, below, the first
            // day.
            const int m = present[MaskPartMonth] ? static_cast<int>(month) : 1;
            const int y = present[MaskPartYear] ? static_cast<int>(year) : currentYear;
            if (present[MaskPartDay])
            {
                SZK_LOCAL::WritePart(positions, MaskPartDay, wxString::Format("%02ld", day));
                // Needs the completed month and year: day 31 passes the first check but fails in
                // April, and 29 February depends on the year.
                if (day > SZK_LOCAL::DaysIn(m, y))
                    dateInvalid = true;
            }
            if (!dateInvalid)
            {
                const int d = present[MaskPartDay] ? static_cast<int>(day) : 1;
                date.Set(static_cast<wxDateTime::wxDateTime_t>(d), static_cast<wxDateTime::Month>(m - 1), y);
                if (!date.IsValid())
                    dateInvalid = true;
                else
                    value = date;
            }
        }
    }
    if (present[MaskPartHour] || present[MaskPartMinute] || present[MaskPartSecond])
    {
        const long hour = parts[MaskPartHour];
        const long minute = parts[MaskPartMinute];
        const long second = parts[MaskPartSecond];
        // Blank or absent time parts are 0 here, so unlike the day they never cause a refusal.
        if (hour > 23 || minute > 59 || second > 59)
        {
            timeInvalid = true;
        }
        else
        {
            const int writeParts[] = {MaskPartHour, MaskPartMinute, MaskPartSecond};
            for (int part : writeParts)
                if (present[part])
                    SZK_LOCAL::WritePart(positions, part, wxString::Format("%02ld", parts[part]));
            // The time is put on the date just read, or on today when there is none. ResetTime
            // clears today's own time of day, including the milliseconds, which the setters below
            // leave alone.
            wxDateTime at = value.IsValid() ? value : today;
            at.ResetTime();
            at.SetHour(static_cast<wxDateTime::wxDateTime_t>(hour));
            at.SetMinute(static_cast<wxDateTime::wxDateTime_t>(minute));
            at.SetSecond(static_cast<wxDateTime::wxDateTime_t>(second));
            value = at;
        }
    }
    if (dateInvalid || timeInvalid)
    {
        // A valid time may have put today into value although the date was refused, so it is
        // cleared. A refused time leaves the date in value, so callers must go by the result.
        if (dateInvalid)
            value = wxInvalidDateTime;
        return false;
    }
    return true;
}

// Fills the digit runs that belong to a date or time part and leaves separators, literals and
// plain digits alone. An invalid value changes nothing, so old digits stay.
void WriteDateTimeToPositions(MaskPositions& positions, const wxDateTime& value)
{
    if (!value.IsValid())
        return;
    size_t i = 0;
    while (i < positions.size())
    {
        const int part = positions[i].part;
        if (positions[i].kind != MaskDigit || part == MaskPartNone)
        {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < positions.size() && positions[end].kind == MaskDigit && positions[end].part == part)
            ++end;
        long v = 0;
        switch (part)
        {
        case MaskPartDay:
            v = value.GetDay();
            break;
        case MaskPartMonth:
            v = value.GetMonth() + 1;
            break;
        case MaskPartYear:
            v = value.GetYear();
            break;
        case MaskPartHour:
            v = value.GetHour();
            break;
        case MaskPartMinute:
            v = value.GetMinute();
            break;
        // Only seconds are left: positions without a part were skipped above.
        default:
            v = value.GetSecond();
            break;
        }
        wxString text = wxString::Format(part == MaskPartYear ? "%04ld" : "%02ld", v);
        const size_t n = end - i;
        if (text.length() < n)
            text = wxString('0', n - text.length()) + text;
        // Same fit as in WritePart: the last digits are kept, so 2024 shows as "24" in a "yy" run.
        text = text.Right(n);
        for (size_t k = 0; k < n; ++k)
            positions[i + k].character = text[k];
        i = end;
    }
}
} // namespace szk
