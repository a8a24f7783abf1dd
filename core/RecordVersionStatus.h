// The status of one version in a chain of dated records (a person's data, a
// company's data): -1 marks a historical version, any other value the
// current one.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
constexpr long HistoricalVersionStatus = -1;

// The status field as the engine answers it (not a number counts as 0).
bool IsHistoricalVersion(const wxString& status);
// What a list shows for it: "Historyczny" or "Bieżący".
wxString VersionStatusText(const wxString& status);
// A list's width for that column ("STATUS:n"), its widest text whole in the
// list's font.
wxString VersionStatusColumnWidth(const wxWindow* list);
} // namespace szk
