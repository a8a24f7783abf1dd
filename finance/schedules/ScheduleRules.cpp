/*
 * Computes instalment dates and amounts and converts settlement periods to and from their stored
 * markers, without touching windows or the server. Amounts stay whole grosze in 64-bit integers,
 * so rounding arises only when a percentage is applied. Month arithmetic goes through
 * AddMonthsClamped. PeriodMarker writes the markers that KindOfMarker and PeriodCodeOfMarker read
 * back by their length, so a change of format must be made in all three.
 */
#include "finance/schedules/ScheduleRules.h"
#include "core/MoneyText.h"
#include "core/SchoolPeriod.h"
#include <algorithm>

namespace szk::schedules
{
std::optional<Grosze> ParseAmount(const wxString& text)
{
    Grosze amount = 0;
    if (!ParseGrosze(text, amount))
        return std::nullopt;
    return amount;
}

wxString AmountForCommand(Grosze amount)
{
    return GroszeForCommand(amount);
}

wxString AmountForReader(Grosze amount)
{
    return GroszeForReader(amount);
}

// Starting from day 1 means that no clamping can occur, and December rolls over into January of
// the next year.
wxDateTime FirstDayOfNextMonth(const wxDateTime& day)
{
    return AddMonthsClamped(wxDateTime(1, day.GetMonth(), day.GetYear()), 1);
}

// The month counts from 1, while wxDateTime::Month counts from 0, so a caller must add 1.
// September gives 18 - 9 = 9 instalments, June gives 12 and May gives 1.
int DefaultInstalmentCount(int month)
{
    return month >= 6 ? 18 - month : 6 - month;
}

wxDateTime AddMonthsClamped(const wxDateTime& day, int months)
{
    // Months are counted in one running number so that the year carries by itself. 31 January 2013
    // plus 1 gives 2013 * 12 + 0 + 1 = 24157, which is year 2013, month index 1 (February), and
    // day 31 is cut to 28.
    const int index = day.GetYear() * 12 + static_cast<int>(day.GetMonth()) + months;
    const int year = index / 12;
    const auto month = static_cast<wxDateTime::Month>(index % 12);
    const int last = wxDateTime::GetNumberOfDays(month, year);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(std::min<int>(day.GetDay(), last)), month, year);
}

std::vector<Instalment> GenerateInstalments(const wxDateTime& first, int count, int stepMonths, Grosze amount)
{
    std::vector<Instalment> rows;
    wxDateTime day = first;
    // An invalid first date or a count of zero or less gives an empty list.
    for (int i = 0; i < count && day.IsValid(); ++i)
    {
        rows.push_back({day, amount});
        day = AddMonthsClamped(day, stepMonths);
    }
    return rows;
}

Grosze RecalculateAmount(Grosze amount, Grosze percentHundredths)
{
    // amount * (10000 + p) / 10000, half away from zero.
    const Grosze numerator = amount * (10000 + percentHundredths);
    // Integer division cuts towards zero and the remainder keeps the numerator's sign, hence the
    // two tests below. 1005 grosze raised by 1000 gives 11055000, so quotient 1105 and remainder
    // 5000, rounded to 1106; -1005 becomes -1106.
    const Grosze quotient = numerator / 10000, remainder = numerator % 10000;
    if (remainder * 2 >= 10000)
        return quotient + 1;
    if (remainder * 2 <= -10000)
        return quotient - 1;
    return quotient;
}

wxString PeriodMarker(SettlementKind kind, long periodCode)
{
    switch (kind)
    {
    case SettlementKind::Annual:
        return wxString::Format(L"%ld", SchoolPeriodYear(periodCode));
    case SettlementKind::Semestral:
        return wxString::Format(L"%ld_%d", SchoolPeriodYear(periodCode), SchoolPeriodSemester(periodCode));
    case SettlementKind::Continuous:
        break;
    }
    return wxString();
}

// Only the length decides, not the characters. Any length other than 4 or 6, the empty marker
// included, counts as continuous.
SettlementKind KindOfMarker(const wxString& marker)
{
    if (marker.size() == 4)
        return SettlementKind::Annual;
    if (marker.size() == 6)
        return SettlementKind::Semestral;
    return SettlementKind::Continuous;
}

long PeriodCodeOfMarker(const wxString& marker)
{
    long year = 0;
    if (marker.size() < 4 || !marker.Left(4).ToLong(&year) || year <= 0)
        return 0;
    if (marker.size() == 4)
        return MakeSchoolPeriod(year, 1);
    long semester = 0;
    // For "2012_1" the year is 2012 and the text from position 5 is "1", so the semester is 1.
    if (marker.size() == 6 && marker[4] == '_' && marker.Mid(5).ToLong(&semester))
        return MakeSchoolPeriod(year, static_cast<int>(semester));
    return 0;
}

wxString PeriodText(SettlementKind kind, long periodCode)
{
    switch (kind)
    {
    case SettlementKind::Annual:
    {
        const long year = SchoolPeriodYear(periodCode);
        return wxString::Format(L"Rok szkolny %ld/%ld", year, year + 1);
    }
    case SettlementKind::Semestral:
        return FormatSchoolPeriod(periodCode);
    case SettlementKind::Continuous:
        break;
    }
    return wxString(L"Dla całego czasu nauki");
}
} // namespace szk::schedules
