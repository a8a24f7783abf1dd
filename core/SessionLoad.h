// Loading the operator's session after log-in.
#pragma once
#include <memory>
#include <wx/string.h>

namespace szk
{
class TEngineQuery;

// What the log-in's password check read before the session: the session
// load of the same log-in takes it rather than asking again.
struct EarlySessionReads
{
    // The operator's record by user name; null when not kept (not read, or
    // changed since by his password change).
    std::unique_ptr<TEngineQuery> operatorRecord;
    // The operator the held system options were read for; 0 when none.
    long systemOptionsOf = 0;
};

// Operator by id (non-zero) or user name, options, limits, lists, rights;
// false when the operator may not work. early: what the log-in read just
// before (taken from it), or null.
bool LoadOperatorSession(const wxString& userName, long operatorId, EarlySessionReads* early = nullptr);
// The idle, reconnect and session-length limits from the held system options;
// the idle time counts again from now.
void ApplySecurityLimits();
// Group and template lists and the school year again (another database).
bool ReloadSessionLists();
} // namespace szk
