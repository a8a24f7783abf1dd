// A recruitment period added the way "Nabory" adds one: its dialog with the
// days and description filled in, saved with OK.
#pragma once
#include <wx/string.h>

namespace szk::test
{
// True when the dialog saved it (a test failure is added otherwise); days
// in the session's format.
bool AddRecruitmentThroughDialog(const wxString& description, const wxString& start, const wxString& end);
} // namespace szk::test
