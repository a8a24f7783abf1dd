/*
 * Works out which months may get a new attendance list and whether a stored one may still be
 * changed. The free functions and MonthlyAttendanceCalendar do the date arithmetic on plain
 * values; TMonthlyAttendanceRules feeds them with the lock day, the booking date and lists read
 * from the engine. Its members are working state: group, period, month and list id are overwritten
 * by the calls and picked up by later ones, where an argument of 0 means "keep the current value".
 */
#include "grades/attendance/TMonthlyAttendanceRules.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/AttendanceCommands.h"

#include <algorithm>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool Contains(const std::vector<int>& months, int month)
{
    return std::find(months.begin(), months.end(), month) != months.end();
}

// Gives the first day of the previous month, across the year end too: 10 January 2024 becomes 1
// December 2023.
wxDateTime MonthBefore(const wxDateTime& day)
{
    wxDateTime first(1, day.GetMonth(), day.GetYear());
    return first.Subtract(wxDateSpan::Month());
}

// The booking date; today only when the session has none yet.
wxDateTime Today()
{
    const wxDateTime booking = ParseDate(BookingDate);
    return booking.IsValid() ? booking : wxDateTime::Today();
}

int MonthNumber(const wxDateTime& day)
{
    return int(day.GetMonth()) + 1;
}
} // namespace SZK_LOCAL
} // namespace

// With a start year of 2023, month 9 gives 1 September 2023 and month 8 gives 1 August 2024. A
// month outside 1 to 12 gives an invalid date, which callers have to test.
wxDateTime AttendanceMonthStart(long periodCode, int month)
{
    if (month < 1 || month > 12)
        return wxInvalidDateTime;
    const long year = SchoolPeriodYear(periodCode) + (month < 9 ? 1 : 0);
    return wxDateTime(1, wxDateTime::Month(month - 1), int(year));
}

void SemesterMonths(int semester, std::vector<int>& months)
{
    // January follows December because the order is that of the school year, and it is also the
    // order in which months are offered.
    months = semester == 1 ? std::vector<int>{9, 10, 11, 12, 1} : std::vector<int>{2, 3, 4, 5, 6, 7, 8};
}

// The result is cleared before the inputs are read, so it must not be the same vector as either of
// them. Months 2 to 8 with 2 and 4 present leave 3, 5, 6, 7, 8.
void MissingMonths(const std::vector<int>& months, const std::vector<int>& present, std::vector<int>& out)
{
    out.clear();
    for (int m : months)
        if (!SZK_LOCAL::Contains(present, m))
            out.push_back(m);
}

// The day must be valid. Both month and year have to fit: for semester 1 starting in 2023, 15
// January 2024 is inside, but 15 January 2023 fails the year test.
bool DateInPeriod(long periodCode, const wxDateTime& day)
{
    const int m = SZK_LOCAL::MonthNumber(day);
    std::vector<int> months;
    SemesterMonths(SchoolPeriodSemester(periodCode), months);
    if (!SZK_LOCAL::Contains(months, m))
        return false;
    const long start = SchoolPeriodYear(periodCode);
    return day.GetYear() == (m >= 9 ? start : start + 1);
}

bool BookingDateInPeriod(long periodCode)
{
    return DateInPeriod(periodCode, SZK_LOCAL::Today());
}

wxString MonthName(int month)
{
    static const wchar_t* const names[] = {L"styczeń",  L"luty",        L"marzec",   L"kwiecień",
                                           L"maj",      L"czerwiec",    L"lipiec",   L"sierpień",
                                           L"wrzesień", L"październik", L"listopad", L"grudzień"};
    if (month < 1 || month > 12)
    {
        wxMessageBox(wxString::Format(_(L"Błędny numer miesiąca:%d"), month), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION);
        return wxString();
    }
    return names[month - 1];
}

int AttendanceLockDay()
{
    return int(StrToLongOrZero(SystemOptions.GetField(kAttendanceLockDayOption)));
}

namespace MonthlyAttendanceCalendar
{
// Just the current and the previous month can be open. With lock day 5, the February list is open
// on 5 March and locked from 6 March, while the March list is open throughout March and the
// January list is locked.
int LockState(const wxDateTime& listDay, long listPeriod, int lockDay, const wxDateTime& today)
{
    // Tested before the date, so without a lock even a list with no readable date counts as open.
    if (lockDay <= 0)
        return kAttendanceListOpen;
    if (!listDay.IsValid())
        return kAttendanceListLocked;
    if (listDay.IsSameDate(AttendanceMonthStart(listPeriod, SZK_LOCAL::MonthNumber(today))))
        return kAttendanceListOpen;
    const int previous = SZK_LOCAL::MonthNumber(SZK_LOCAL::MonthBefore(today));
    if (!listDay.IsSameDate(AttendanceMonthStart(listPeriod, previous)))
        return kAttendanceListLocked;
    return today.GetDay() <= lockDay ? kAttendanceListOpen : kAttendanceListLocked;
}

// Up to and including the lock day the previous month is still due. With lock day 5, 5 March gives
// 2 and 6 March gives 3.
int DefaultMonth(int lockDay, const wxDateTime& today)
{
    if (int(today.GetDay()) > lockDay)
        return SZK_LOCAL::MonthNumber(today);
    return SZK_LOCAL::MonthNumber(SZK_LOCAL::MonthBefore(today));
}

std::vector<int> OpenMonths(long periodCode, const std::vector<int>& present, const wxDateTime& today)
{
    std::vector<int> semester, out;
    SemesterMonths(SchoolPeriodSemester(periodCode), semester);
    MissingMonths(semester, present, out);
    if (DateInPeriod(periodCode, today))
    {
        const wxDateTime current = AttendanceMonthStart(periodCode, SZK_LOCAL::MonthNumber(today));
        // Dates are compared, not month numbers, since January comes after December here. On 15
        // December with lists for 9 and 10, the missing 11, 12, 1 shrink to 11, 12.
        std::erase_if(out, [&](int m) { return AttendanceMonthStart(periodCode, m).IsLaterThan(current); });
    }
    return out;
}
} // namespace MonthlyAttendanceCalendar

TMonthlyAttendanceRules::TMonthlyAttendanceRules(long groupId, long periodCode, int month)
    : groupId(groupId), periodCode(periodCode), month(month)
{
}

wxDateTime TMonthlyAttendanceRules::FirstOfMonth(long period, int m) const
{
    return AttendanceMonthStart(period != 0 ? period : periodCode, m != 0 ? m : month);
}

// Group and period other than 0 stay in the object after the call and apply to later calls.
bool TMonthlyAttendanceRules::ListMonthlyLists(TEngineQuery& request, long group, long period)
{
    if (group != 0)
        groupId = group;
    if (period != 0)
        periodCode = period;
    return request.Execute(AttendanceListsCommand(groupId, periodCode, kMonthlyAttendanceListType));
}

void TMonthlyAttendanceRules::MonthsOfLists(TEngineRecordset& lists, std::vector<int>& months)
{
    months.clear();
    for (lists.First(); !lists.Eof(); lists.Next())
    {
        const wxDateTime day = ParseDate(lists.GetField("DATA"));
        if (day.IsValid())
            months.push_back(SZK_LOCAL::MonthNumber(day));
    }
}

// The return value tells whether the search could be made, not whether a list was found; that is
// shown by a listId other than 0.
bool TMonthlyAttendanceRules::FindListForMonth(long group, long period, int m)
{
    // Cleared first so that an id from an earlier call can't pass for a match.
    listId = 0;
    if (group != 0)
        groupId = group;
    if (period != 0)
        periodCode = period;
    if (m != 0)
        month = m;
    date = FirstOfMonth(0, 0);
    if (!date.IsValid())
        return true;
    TEngineQuery request;
    if (!ListMonthlyLists(request, 0, 0))
        return false;
    TEngineRecordset lists(request.GetAnswer());
    for (lists.First(); !lists.Eof(); lists.Next())
    {
        const wxDateTime day = ParseDate(lists.GetField("DATA"));
        if (day.IsValid() && day.IsSameDate(date))
        {
            listId = StrToLong(lists.GetField("ID_KL_LISTA"));
            return true;
        }
    }
    return true;
}

// Needs listId set beforehand. Group and period are replaced by those of the list, so the lock is
// judged by the list's own period.
bool TMonthlyAttendanceRules::LoadHeader()
{
    if (listId == 0)
    {
        wxMessageBox(_(L"Id listy frekwencji nie jest określone"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (!headerRequest.Execute(FormatCommand(L"<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"%ld\"/>", listId)))
        return false;
    groupId = headerRequest.GetFieldLong("ID_KATEGORIA");
    periodCode = headerRequest.GetFieldLong("ID_OKRES");
    return true;
}

int TMonthlyAttendanceRules::LockState(long id)
{
    listId = id;
    const int lockDay = AttendanceLockDay();
    // Returns before the header is read, so group, period and date keep their earlier values in
    // this case.
    if (lockDay == 0)
        return kAttendanceListOpen;
    if (!LoadHeader())
        return kAttendanceListHeaderFailed;
    date = ParseDate(headerRequest.GetField("DATA"));
    return MonthlyAttendanceCalendar::LockState(date, periodCode, lockDay, SZK_LOCAL::Today());
}

void TMonthlyAttendanceRules::DefaultMonth()
{
    const int lockDay = AttendanceLockDay();
    // Month 0 means that no single month is prescribed and sends CandidateMonths to the whole
    // semester.
    if (lockDay == 0)
    {
        month = 0;
        candidateMonths.clear();
        return;
    }
    month = MonthlyAttendanceCalendar::DefaultMonth(lockDay, SZK_LOCAL::Today());
}

int TMonthlyAttendanceRules::CandidateMonths()
{
    DefaultMonth();
    SemesterMonths(SchoolPeriodSemester(periodCode), semesterMonths);
    if (month != 0)
    {
        // The prescribed month may belong to the other semester: with lock day 5, 3 February still
        // gives January, so a period of semester 2 gets no candidate until 6 February.
        if (!SZK_LOCAL::Contains(semesterMonths, month))
            return kCandidatesNone;
        if (!FindListForMonth(0, 0, 0))
            return kCandidatesFailed;
        // listId was set by the search just made and means the one permitted month is already
        // taken.
        if (listId != 0)
            return kCandidatesListExists;
        candidateMonths = {month};
        return kCandidatesReady;
    }
    TEngineQuery request;
    if (!ListMonthlyLists(request, 0, 0))
        return kCandidatesFailed;
    TEngineRecordset lists(request.GetAnswer());
    std::vector<int> present;
    MonthsOfLists(lists, present);
    // Without a lock day several months may be offered; GetCandidateMonths is meant to be read
    // after kCandidatesReady.
    candidateMonths = MonthlyAttendanceCalendar::OpenMonths(periodCode, present, SZK_LOCAL::Today());
    return candidateMonths.empty() ? kCandidatesNone : kCandidatesReady;
}
} // namespace szk
