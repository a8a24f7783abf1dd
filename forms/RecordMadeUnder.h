// What a record window reads while it is made: one made ahead under other
// values is stale and is not handed out.
#pragma once
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
struct RecordMadeUnder
{
    // Options, dictionaries and the pupils' books.
    long generation = -1;
    long operatorId = 0;
    wxString dateFormat;
    wxString bookingDate;
    wxDateTime day;
    // The intake list and its current intake, and the person kind the
    // schools take (the learner type chosen for a new learner).
    wxArrayString intakes;
    long currentIntake = 0;
    int schoolsKind = 0;

    static RecordMadeUnder Now();
    bool operator==(const RecordMadeUnder& o) const;
};
} // namespace szk
