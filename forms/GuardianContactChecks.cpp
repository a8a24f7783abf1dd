/*
 * Goes through a table of consents and answers the message of the first one that is ticked while
 * its contact is empty. The controls come from the caller's lookup, so the check is tied to no
 * particular dialog.
 */
#include "forms/GuardianContactChecks.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
struct Consent
{
    const char* contact;
    const char* consent;
    const char* message;
};
// The row order is the order of reporting: with both parents' SMS numbers missing, only the
// father's message is returned.
constexpr Consent kConsents[] = {
    {"O_TEL_KOM", "O_WYS_SMS",
     "Dane ojca: jeżeli zaznaczone jest wysyłanie wiadomości SMS to należy również podać numer telefonu "
     "komórkowego"},
    {"O_E_MAIL", "O_WYS_MAIL",
     "Dane ojca: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL to należy również podać "
     "konto E-MAIL"},
    {"M_TEL_KOM", "M_WYS_SMS",
     "Dane matki: jeżeli zaznaczone jest wysyłanie wiadomości SMS to należy również podać numer telefonu "
     "komórkowego"},
    {"M_E_MAIL", "M_WYS_MAIL",
     "Dane matki: jeżeli zaznaczone jest zezwolenie na wysyłanie wiadomości E-MAIL to należy również podać "
     "konto E-MAIL"},
};
} // namespace SZK_LOCAL
} // namespace

wxString GuardianContactError(const GuardianFieldLookup& field)
{
    for (const auto& c : SZK_LOCAL::kConsents)
    {
        auto* contact = wxDynamicCast(field(c.contact), wxTextCtrl);
        auto* consent = wxDynamicCast(field(c.consent), wxCheckBox);
        // A control that is absent or of another class gives null, and its row is passed over.
        // Only emptiness is tested, not the form of the number or address.
        if (contact && consent && consent->GetValue() && contact->GetValue().empty())
            return wxGetTranslation(wxString::FromUTF8(c.message));
    }
    return wxString();
}
} // namespace szk
