// A leaver's history entries and calls: an entry of its own (a comment, a
// call's "VoIP"), and the record of a call tied to that entry. A call
// starts the softphone first; only then the entry and the record follow.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
// HISTORIA_DODAJ of the leaver: the new entry's id, 0 when refused (the
// engine's message shown).
long AddLeaverHistoryEntry(long leaverId, const wxString& description, const wxString& detail);
// The call record of a "VoIP" entry; false when refused (message shown).
bool LogLeaverPhoneCall(long leaverId, long historyId, const wxString& number, long clientId);
// Dials the number and logs the call; false (with a message naming the
// softphone) when it did not start: nothing is written then.
bool CallLeaver(wxWindow* parent, long leaverId, const wxString& number, long clientId);
} // namespace szk
