/*
 * Gathers the session's current values into one snapshot and compares two snapshots field by
 * field, so a single difference, such as the calendar day after midnight, makes them unequal.
 */
#include "forms/RecordMadeUnder.h"

#include "core/CategoryLists.h"
#include "core/LoadRecruitmentLists.h"
#include "core/SettingsGeneration.h"
#include "core/TSessionOperator.h"

namespace szk
{
RecordMadeUnder RecordMadeUnder::Now()
{
    // Filled by position, so the order must follow the member declarations.
    return {SettingsGeneration(), SessionOperator.id,       SessionDateFormat,          BookingDate,
            wxDateTime::Today(),  ActiveRecruitmentChoices, CurrentRecruitmentPeriodId, SchoolsPersonKind()};
}

bool RecordMadeUnder::operator==(const RecordMadeUnder& o) const
{
    return generation == o.generation && operatorId == o.operatorId && dateFormat == o.dateFormat &&
           bookingDate == o.bookingDate && day == o.day && intakes == o.intakes &&
           currentIntake == o.currentIntake && schoolsKind == o.schoolsKind;
}
} // namespace szk
