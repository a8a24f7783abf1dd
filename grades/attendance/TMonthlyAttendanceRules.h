// Calendar rules of monthly attendance lists: which months a new list may be
// made for and whether a stored list may still be edited. The current day is
// the booking date, the lock day the system option
// "DzienBlokadyFrekwencjiMies" (0: no lock).
#pragma once
#include "core/TEngineQuery.h"

#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

// Results of TMonthlyAttendanceRules::LockState.
constexpr int kAttendanceListHeaderFailed = 0;
constexpr int kAttendanceListLocked = 3;
constexpr int kAttendanceListOpen = 4;

// Results of TMonthlyAttendanceRules::CandidateMonths.
constexpr int kCandidatesFailed = 0;
constexpr int kCandidatesListExists = 1;
constexpr int kCandidatesNone = 2;
constexpr int kCandidatesReady = 4;

// Day 1 of the month in the period's school year (months 1 to 8 lie in the
// year after the start year).
wxDateTime AttendanceMonthStart(long periodCode, int month);
// 9, 10, 11, 12, 1 for semester 1; 2 to 8 otherwise.
void SemesterMonths(int semester, std::vector<int>& months);
// The months of the first list that the second does not hold, in order.
void MissingMonths(const std::vector<int>& months, const std::vector<int>& present, std::vector<int>& out);
// The booking date lies in the period's semester of its school year.
bool BookingDateInPeriod(long periodCode);
bool DateInPeriod(long periodCode, const wxDateTime& day);
// "styczeń" ... "grudzień"; another number shows an error and gives "".
wxString MonthName(int month);
// The lock day of the system options (0 when empty or not a number).
int AttendanceLockDay();

// The rules without the engine, for a lock day and a current day.
namespace MonthlyAttendanceCalendar
{
// Open or locked state of a list dated listDay of the period.
int LockState(const wxDateTime& listDay, long listPeriod, int lockDay, const wxDateTime& today);
// The month a new list is for under a lock day (> 0).
int DefaultMonth(int lockDay, const wxDateTime& today);
// Without a lock day: the semester's months without a list, less those after
// today's month when today lies in the period.
std::vector<int> OpenMonths(long periodCode, const std::vector<int>& present, const wxDateTime& today);
} // namespace MonthlyAttendanceCalendar

class TMonthlyAttendanceRules
{
public:
    TMonthlyAttendanceRules() = default;
    TMonthlyAttendanceRules(long groupId, long periodCode, int month);

    wxDateTime FirstOfMonth(long periodCode, int month) const;
    // KL_LISTA LISTA of the group's monthly lists of the period.
    bool ListMonthlyLists(TEngineQuery& request, long groupId, long periodCode);
    static void MonthsOfLists(TEngineRecordset& lists, std::vector<int>& months);
    bool FindListForMonth(long groupId, long periodCode, int month);
    bool LoadHeader();
    int LockState(long listId);
    void DefaultMonth();
    int CandidateMonths();

    long GetListId() const { return listId; }
    long GetGroupId() const { return groupId; }
    long GetPeriod() const { return periodCode; }
    int GetMonth() const { return month; }
    const wxDateTime& GetDate() const { return date; }
    const std::vector<int>& GetCandidateMonths() const { return candidateMonths; }

private:
    long listId = 0;
    long groupId = 0;
    long periodCode = 0;
    int month = 0;
    wxDateTime date;
    TEngineQuery headerRequest;
    std::vector<int> candidateMonths;
    std::vector<int> semesterMonths;
};
} // namespace szk
