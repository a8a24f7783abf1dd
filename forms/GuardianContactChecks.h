// The check of both guardians' contacts of the additional data: a consent
// to SMS or e-mail messages needs the number or the address.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;

namespace szk
{
// The bound control of a field (O_TEL_KOM, O_WYS_SMS, ...), null when absent.
using GuardianFieldLookup = std::function<wxWindow*(const wxString& name)>;

// The message of the first consent without its contact, father's before
// mother's; empty when every ticked consent has its contact.
wxString GuardianContactError(const GuardianFieldLookup& field);
} // namespace szk
