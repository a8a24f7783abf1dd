/*
 * Computes the end dates from date texts and a given day, keeping no state between calls. When a
 * date cannot be read or no limit applies, the caller gets the end text back unchanged.
 */
#include "reports/statistics/RecruitmentDateLimits.h"

#include "core/DateFormat.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kFirstYear = 2007;
} // namespace SZK_LOCAL
} // namespace

wxString ApplyBaseLimit(const wxString& start, const wxString& end, const wxDateTime& today, bool& limited)
{
    limited = false;
    const wxDateTime from = ParseDate(start);
    const wxDateTime to = ParseDate(end);
    const wxDateTime day = today.GetDateOnly();
    if (!from.IsValid() || !to.IsValid() || day < from.GetDateOnly() || day > to.GetDateOnly())
        return end;
    limited = true;
    return FormatDate(day);
}

wxString LimitPeriodEnd(const wxString& start, const wxString& end, const wxDateTime& today)
{
    const wxDateTime from = ParseDate(start);
    const wxDateTime to = ParseDate(end);
    if (!from.IsValid() || !to.IsValid())
        return end;
    const int thisYear = today.GetYear();
    // Newest year first, so the first hit is the latest. With today 15 May 2024 and a period from
    // 1 March 2021 to 1 March 2022, 2023 and 2022 fall too late and 15 May 2021 is returned.
    for (int year = thisYear - 1; year >= SZK_LOCAL::kFirstYear; --year)
    {
        // 29 February of a common year gives no date.
        if (today.GetDay() > wxDateTime::GetNumberOfDays(today.GetMonth(), year))
            continue;
        const wxDateTime day(today.GetDay(), today.GetMonth(), year);
        if (day > from.GetDateOnly() && day < to.GetDateOnly())
            return FormatDate(day);
    }
    return end;
}
} // namespace szk
