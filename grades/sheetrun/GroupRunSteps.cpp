/*
 * Tells whether a section needs a school period and scans the rows of a run forward past those
 * unticked or refused; the caller supplies the checks and keeps the position.
 */
#include "grades/sheetrun/GroupRunSteps.h"
#include "grades/gradesheet/TGradeSheetSection.h"
#include <wx/intl.h>

namespace szk
{
bool GroupRunSectionTakesPeriod(int section)
{
    return section > kSectionLastNote && section != kSectionFinalComplement;
}

long NextWaitingRow(long from, long count, const std::function<bool(long row)>& ticked,
                    const std::function<bool(long row, wxString& reason)>& admitted,
                    const std::function<void(long row, const wxString& note)>& note)
{
    // Starting after from means the last row returned cannot come back.
    for (long row = from + 1; row < count; ++row)
    {
        if (!ticked(row))
        {
            note(row, _(L"Pominięte"));
            continue;
        }
        wxString reason;
        if (admitted(row, reason))
            return row;
        note(row, reason);
    }
    return count;
}
} // namespace szk
