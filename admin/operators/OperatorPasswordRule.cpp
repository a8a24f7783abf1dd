#include "admin/operators/OperatorPasswordRule.h"

#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long StrongMinimum = 8;
} // namespace SZK_LOCAL
} // namespace

wxString OperatorPasswordProblem(const wxString& password, const wxString& repeated, bool strong,
                                 long minimumLength)
{
    if (password.empty())
        return _(L"Podaj hasło nowego operatora");
    if (password != repeated)
        return _(L"Wprowadzone hasła nie są zgodne");
    if (strong && minimumLength < SZK_LOCAL::StrongMinimum)
        minimumLength = SZK_LOCAL::StrongMinimum;
    if (long(password.length()) < minimumLength)
        return wxString::Format(_(L"Hasło musi mieć co najmniej %ld znaków"), minimumLength);
    if (!strong)
        return wxString();
    bool lower = false, upper = false, other = false;
    for (wxUniChar c : password)
    {
        if (wxIslower(c))
            lower = true;
        else if (wxIsupper(c))
            upper = true;
        else
            other = true;
    }
    if (!lower || !upper || !other)
        return _(L"Hasło musi zawierać małe i wielkie litery oraz cyfry lub znaki specjalne");
    return wxString();
}
} // namespace szk
