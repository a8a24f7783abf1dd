// A pupil added the way "Uczeń/Nowy" adds one: the new-pupil form with the
// group, admission date, names and address filled in, saved with OK.
#pragma once
#include <utility>
#include <vector>
#include <wx/string.h>

class wxWindow;

namespace szk::test
{
// The new pupil's client id; 0 when the form did not save (a failure is
// added when a field is missing).
long AddPupilThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                         const wxString& name);

// The same with more fields of the person filled in, in order, as the
// operator does: a text typed (its change handled), a list's item chosen by
// its text.
long AddPupilThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                         const wxString& name, const std::vector<std::pair<const char*, wxString>>& more);

// A candidate of the group: the same form with "Kandydat" ticked and no
// admission date.
long AddCandidateThroughForm(wxWindow* parent, long group, const wxString& surname, const wxString& name);
} // namespace szk::test
