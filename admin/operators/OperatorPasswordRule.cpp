/*
 * Checks the password for being empty, then for matching its repetition, then against the shared
 * rules, and returns the first problem found.
 */
#include "admin/operators/OperatorPasswordRule.h"
#include "core/PasswordRules.h"

#include <wx/intl.h>

namespace szk
{
wxString OperatorPasswordProblem(const wxString& password, const wxString& repeated)
{
    if (password.empty())
        return _(L"Podaj hasło nowego operatora");
    if (password != repeated)
        return _(L"Wprowadzone hasła nie są zgodne");
    return PasswordRuleRefusal(password);
}
} // namespace szk
