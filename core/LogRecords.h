// Log records written through the data engine (import outcomes).
#pragma once
#include <wx/string.h>

namespace szk
{
// LOG_ZAPIS with the file and four values; a write, engine errors shown.
// False when refused or failed (callers may ignore it).
bool WriteLogRecord(const wxString& file, const wxString& value1, const wxString& value2,
                    const wxString& value3, const wxString& value4);
} // namespace szk
