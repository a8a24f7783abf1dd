// Look-up of the account state of an account holder.
#pragma once
#include <wx/string.h>

namespace szk
{
// Account state id of the holder on the chart account for the period
// marker; 0 for holder 0 (nothing sent), when there is none or a command fails.
long GetAccountStateId(long accountId, const wxString& accountNumber, const wxString& note);
} // namespace szk
