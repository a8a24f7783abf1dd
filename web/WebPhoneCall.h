// A call to a web enrolment or enquiry: the softphone is started, and only
// then the record's history gets its "VoIP" entry and the call tied to it.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
struct WebHandlingKind;

// HISTORIA_DODAJ of the record: the new entry's id, 0 when refused (the
// engine's message shown).
long AddWebHistoryEntry(const WebHandlingKind& kind, long id, const wxString& description,
                        const wxString& detail);
// The call record of a "VoIP" entry; false when refused (message shown).
bool LogWebPhoneCall(const WebHandlingKind& kind, long id, long historyId, const wxString& number);
// Dials the number and logs the call; false (with a message) when the
// softphone refused the number or did not start: nothing is written then.
bool CallWebRecord(wxWindow* parent, const WebHandlingKind& kind, long id, const wxString& number);
} // namespace szk
