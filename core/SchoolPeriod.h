// School periods: one semester of one school year, coded as one number
// (start year + 100000 for the autumn semester, + 200000 for the spring one;
// 0 none).
#pragma once
#include <wx/string.h>

namespace szk
{
constexpr long kAutumnPeriodBase = 100000;
constexpr long kSpringPeriodBase = 200000;
// Widest (in pixels at 96 dpi) a list column grows to show the long text of
// a period whole.
constexpr int kPeriodColumnMost = 400;

// Semester 1 gives the autumn code; any other value the spring one.
long MakeSchoolPeriod(long startYear, int semester);
// "Rok szkolny 2023/2024 semestr wiosenny"; empty for 0.
wxString FormatSchoolPeriod(long code);
// "2023/2024 wiosna"; empty for 0.
wxString FormatSchoolPeriodShort(long code);
// The start year (0 gives -100000: callers test for 0 first).
long SchoolPeriodYear(long code);
// 1 autumn (up to and including 200000, 0 too), 2 spring.
int SchoolPeriodSemester(long code);
// The period in force today for the group (0: the school), 0 when the
// engine's answer failed (its error has been shown).
long GetCurrentSchoolPeriod(long groupId);
} // namespace szk
