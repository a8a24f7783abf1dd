// Log records written through the data engine (import outcomes).
#pragma once
#include <wx/string.h>

namespace szk
{
// LOG_ZAPIS with the file and four values; a write, engine errors shown.
// False when refused or failed (callers may ignore it).
bool WriteLogRecord(const wxString& file, const wxString& value1, const wxString& value2,
                    const wxString& value3, const wxString& value4);
// An import's log line: the engine's record as above, and the four values
// joined by ";" appended to the log file itself (the imported file's name
// with ".log", beside it), which the operator reads. False when either failed.
bool WriteImportLog(const wxString& logPath, const wxString& value1, const wxString& value2,
                    const wxString& value3, const wxString& value4);
} // namespace szk
