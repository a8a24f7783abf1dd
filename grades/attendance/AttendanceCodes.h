// Codes of the attendance lists: their register-list kinds, the persons a
// new list takes from the group and the lock-day option.
#pragma once
#include "core/DomainCodes.h"

namespace szk
{
// KL_LISTA TYP of a daily (persons present 1 / absent 0) and a monthly
// (persons' attendance in hundredths of a per cent) attendance list.
constexpr int kDailyAttendanceListType = 9;
constexpr int kMonthlyAttendanceListType = 10;

// The learners a new attendance list is made of (students and wards are not
// asked for).
inline constexpr ClientKind kAttendanceLearnerKinds[] = {
    ClientKind::Pupil,           ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil,
};

// System option: the day of the month up to which the previous month's list
// may still be edited (0: no lock).
inline constexpr const char* kAttendanceLockDayOption = "DzienBlokadyFrekwencjiMies";
} // namespace szk
