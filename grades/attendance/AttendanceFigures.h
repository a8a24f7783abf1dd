// Figures of the attendance lists, computed in whole hundredths so that no
// value depends on binary fractions.
#pragma once
#include <wx/string.h>

namespace szk
{
// Hundredths of a per cent of present among persons, rounded half up; 0 for
// no persons.
long AttendancePercentHundredths(int persons, int present);
// "Ilość słuchaczy=N, ilość obecnych=P, frekwencja=66,67 %" (the figure five
// characters wide); "Ilość uczniów" for the given word "uczniów".
wxString DailyAttendanceSummary(int persons, int present, const wxString& learners = L"słuchaczy");
// A typed percentage (decimal comma or point, leading number only) in
// hundredths: 0 for none or not above 0, at most 10000, the third decimal
// rounded half up.
long TypedPercentToHundredths(const wxString& typed);
// A stored figure in hundredths shown with two decimals ("9550" "95,50");
// empty for an empty text.
wxString HundredthsToPercentText(const wxString& stored);
} // namespace szk
