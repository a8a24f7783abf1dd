// The check of a password an administrator sets for a new operator: typed
// twice, as long as the system options ask, and strong when they ask it.
#pragma once
#include <wx/string.h>

namespace szk
{
// The message to show, empty when the password is accepted.
wxString OperatorPasswordProblem(const wxString& password, const wxString& repeated, bool strong,
                                 long minimumLength);
} // namespace szk
