// The start-up check for a newer program version published on the server.
#pragma once
#include <wx/string.h>

namespace szk
{
// Program identifier of the version record.
extern const wxString ProgramIdentifier;
// This program's own version text.
extern const wxString ProgramVersionText;

// True when the server's version record names a version other than ours;
// false when equal or when the command fails.
bool CheckNewVersion();
inline bool IsProgramUpdateAvailable()
{
    return CheckNewVersion();
}
} // namespace szk
