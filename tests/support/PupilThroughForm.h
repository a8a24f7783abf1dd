// A pupil added the way "Uczeń/Nowy" adds one: the new-pupil form with the
// group, admission date, names and address filled in, saved with OK.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk::test
{
// The new pupil's client id; 0 when the form did not save (a failure is
// added when a field is missing).
long AddPupilThroughForm(wxWindow* parent, long group, const wxString& admission, const wxString& surname,
                         const wxString& name);
} // namespace szk::test
