/*
 * Checks a password against the rules in SystemOptions and words the refusal. PasswordRuleRefusal
 * tests emptiness, length and strength in that order and stops at the first failure, so the user
 * sees one reason at a time. CheckPasswordRules shows that text; since an empty one means the
 * password passed, a new rule must return a message.
 */
#include "core/PasswordRules.h"
#include "core/TOptions.h"
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
const wxString PolishLower = wxString::FromUTF8("ąćęłńóśźż");
const wxString PolishUpper = wxString::FromUTF8("ĄĆĘŁŃÓŚŹŻ");

bool IsSpecial(wxUniChar c)
{
    // The four printable ASCII runs around digits and letters: ! to /, : to @, [ to ` and { to ~.
    // The blank, 0x20, falls outside.
    const unsigned long code = c.GetValue();
    return (code >= 0x21 && code <= 0x2F) || (code >= 0x3A && code <= 0x40) ||
           (code >= 0x5B && code <= 0x60) || (code >= 0x7B && code <= 0x7E);
}
} // namespace

bool IsStrongPassword(const wxString& password)
{
    // A character of no listed class is not refused, it just counts for nothing. "Ab1" passes;
    // "Abc" fails for want of a digit or special.
    bool lower = false, upper = false, other = false;
    for (wxUniChar c : password)
    {
        if ((c >= 'a' && c <= 'z') || PolishLower.Find(c) != wxNOT_FOUND)
            lower = true;
        else if ((c >= 'A' && c <= 'Z') || PolishUpper.Find(c) != wxNOT_FOUND)
            upper = true;
        else if ((c >= '0' && c <= '9') || IsSpecial(c))
            other = true;
    }
    return lower && upper && other;
}

wxString PasswordRuleRefusal(const wxString& password)
{
    // An empty password is never accepted, whatever the options say.
    if (password.empty())
        return _(L"Hasło nie może być puste");
    long minimum = 0;
    // The length is read only when the same field also reads as true; otherwise minimum stays 0
    // and the rule is off.
    if (ReadBoolField(SystemOptions, "BezpMinDlugoscHasla"))
        minimum = SystemOptions.GetFieldLongOrZero("BezpMinDlugoscHasla");
    // Testing for > 0 first keeps a negative option from becoming a huge size_t in the cast.
    if (minimum > 0 && password.length() < static_cast<size_t>(minimum))
        return wxString::Format(
            _(L"Podane hasło jest zbyt krótkie.\nZgodnie z ustawieniami systemu minimalna "
              L"długość hasła wynosi %ld znaków"),
            minimum);
    if (ReadBoolField(SystemOptions, "BezpSilneHaslo") && !IsStrongPassword(password))
        return _(L"Podane hasło nie jest odpowiednio silne.\nSilne hasło powinno zawierać małe i duże "
                 L"litery oraz "
                 L"cyfry lub znaki specjalne");
    return wxString();
}

bool CheckPasswordRules(const wxString& password)
{
    const wxString refusal = PasswordRuleRefusal(password);
    if (refusal.empty())
        return true;
    wxMessageBox(refusal, _(L"Błąd"), wxOK | wxICON_WARNING);
    return false;
}
} // namespace szk
