// The stepping of the group grade-sheet run: which sections take a school
// period and, from a row, the next pupil that waits for printing.
#pragma once
#include <functional>
#include <wx/string.h>

namespace szk
{
// Sections printed without a period: the title page, its notes (1 to 10)
// and the final classification's complement (15).
bool GroupRunSectionTakesPeriod(int section);

// The next row after from (-1: before the first) that is ticked and whose
// pupil the check admits; count when none is left. Unticked rows passed
// over get "Pominięte", refused rows the check's reason, through note.
long NextWaitingRow(long from, long count, const std::function<bool(long row)>& ticked,
                    const std::function<bool(long row, wxString& reason)>& admitted,
                    const std::function<void(long row, const wxString& note)>& note);
} // namespace szk
