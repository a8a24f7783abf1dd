// The check of a password an administrator sets for a new operator: typed
// twice, then under the system's password rules (core/PasswordRules.h).
#pragma once
#include <wx/string.h>

namespace szk
{
// The message to show, empty when the password is accepted.
wxString OperatorPasswordProblem(const wxString& password, const wxString& repeated);
} // namespace szk
