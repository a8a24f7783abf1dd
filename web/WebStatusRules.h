// The rules of a web record's status dialog: which statuses it offers, which
// next contact a chosen status proposes, and the next working day.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// Unanswered calls (history entries "Nie odbiera...") after which "Brak
// kontaktu" statuses replace "Nie odbiera".
constexpr int WebUnansweredCallLimit = 2;

// A status of the list (code, name, OPCJE) is offered: not inactive, the
// inactive code 3 only with its right, "Nie odbiera" / "Brak kontaktu..."
// by the count of unanswered calls, never the code 2 of an enrolment taken
// in as a learner (takenInStays), which only the learner's save sets.
bool OfferWebStatus(const wxString& code, const wxString& name, const wxString& options, int unanswered,
                    bool mayInactive, bool takenInStays);

enum class NextContactProposal
{
    Keep,           // the picker stays as it is
    NextWorkingDay, // the next working day
    None            // no date
};
NextContactProposal ProposeNextContact(const wxString& statusName);

// The day after, Monday after a Friday, Saturday and Sunday.
wxDateTime NextWorkingDay(const wxDateTime& now);
} // namespace szk
