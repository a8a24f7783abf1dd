// The system's password rules: a minimum length and, when asked for, a
// strong password (lower-case and upper-case letters, and a digit or a
// special character).
#pragma once
#include <wx/string.h>

namespace szk
{
// Letters are the Latin alphabet with the Polish letters; specials the
// printable ASCII characters that are neither letters, digits nor the blank.
bool IsStrongPassword(const wxString& password);

// Never empty; then the rules of the system options "BezpMinDlugoscHasla" and
// "BezpSilneHaslo";
// the refusal's message, empty when the password passes.
wxString PasswordRuleRefusal(const wxString& password);

// The same, showing the refusal ("Błąd"); true when the password passes.
bool CheckPasswordRules(const wxString& password);
} // namespace szk
