/*
 * Packs a school year and semester into one number, unpacks and formats it, and asks the engine
 * for the current period.
 */
#include "core/SchoolPeriod.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
// For 2023, semester 1 gives 102023 and semester 2 gives 202023.
long MakeSchoolPeriod(long startYear, int semester)
{
    return startYear + (semester == 1 ? kAutumnPeriodBase : kSpringPeriodBase);
}

long SchoolPeriodYear(long code)
{
    return code <= kSpringPeriodBase ? code - kAutumnPeriodBase : code - kSpringPeriodBase;
}

int SchoolPeriodSemester(long code)
{
    return code <= kSpringPeriodBase ? 1 : 2;
}

wxString FormatSchoolPeriod(long code)
{
    if (code == 0)
        return wxString();
    // Both semesters carry the year in which the school year began, so 202023 reads 2023/2024
    // although its spring falls in 2024.
    const long year = SchoolPeriodYear(code);
    return wxString::Format(L"Rok szkolny %ld/%ld semestr %s", year, year + 1,
                            SchoolPeriodSemester(code) == 1 ? L"jesienny" : L"wiosenny");
}

wxString FormatSchoolPeriodShort(long code)
{
    if (code == 0)
        return wxString();
    const long year = SchoolPeriodYear(code);
    return wxString::Format(L"%ld/%ld %s", year, year + 1,
                            SchoolPeriodSemester(code) == 1 ? L"jesień" : L"wiosna");
}

// The engine picks the period by date; the result is a code for the functions above.
long GetCurrentSchoolPeriod(long groupId)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand(L"<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId), true,
                       false))
        return 0;
    return query.GetFieldLong("ID_OKRES");
}
} // namespace szk
