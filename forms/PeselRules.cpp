/*
 * Works out the birth date and sex from a PESEL text and counts digits, with no engine call and no
 * check of the last digit. The functions keep no state and do not depend on each other.
 */
#include "forms/PeselRules.h"

#include "core/TextHelpers.h"

namespace szk
{
bool PeselToBirthDate(const wxString& pesel, wxDateTime& date)
{
    if (pesel.length() != 11)
        return false;
    const wxString yearText = pesel.Mid(0, 2);
    // StrToLong gives 0 for "00" and for unreadable text alike, so "00" is told apart first and
    // any other 0 is refused.
    long year = yearText == "00" ? 0 : StrToLong(yearText);
    if (year == 0 && yearText != "00")
        return false;
    long month = StrToLong(pesel.Mid(2, 2));
    const long day = StrToLong(pesel.Mid(4, 2));
    if (month == 0 || day == 0)
        return false;
    // "440514" gives 14 May 1944; "022708" has month 27, so it gives 8 July 2002.
    if (month >= 1 && month <= 12)
        year += 1900;
    else if (month >= 21 && month <= 32)
    {
        year += 2000;
        month -= 20;
    }
    // A month outside both ranges left the year at two digits, so it is refused here: "444514"
    // still has year 44.
    if (year < 1900)
        return false;
    // The day is checked before Set, which expects a real date: "012229" is refused, as February
    // 2001 has 28 days. The wxDateTime months count from 0, hence the minus one.
    if (day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year)))
        return false;
    date.Set(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
             static_cast<int>(year));
    return date.IsValid();
}

int PeselToSex(const wxString& pesel)
{
    if (pesel.length() != 11)
        return -1;
    // Index 9 is the tenth character; the other ten are not looked at.
    const wxUniChar c = pesel[9];
    if (c < '0' || c > '9')
        return -1;
    return (c.GetValue() - '0') % 2 == 0 ? 0 : 1;
}

size_t CountDigits(const wxString& text)
{
    size_t n = 0;
    // Counts only 0 to 9, so separators, blanks and digits of other scripts are passed over.
    for (wxUniChar c : text)
        if (c >= '0' && c <= '9')
            ++n;
    return n;
}
} // namespace szk
