// Loading the operator's session after log-in.
#pragma once
#include <wx/string.h>

namespace szk
{
// Operator by id (non-zero) or user name, options, limits, lists, rights;
// false when the operator may not work.
bool LoadOperatorSession(const wxString& userName, long operatorId);
// The idle, reconnect and session-length limits from the held system options;
// the idle time counts again from now.
void ApplySecurityLimits();
// Group and template lists and the school year again (another database).
bool ReloadSessionLists();
} // namespace szk
