// "Zestawienie danych grup": the whole tree of directions and groups with
// their data as a list page of the main window.
#pragma once
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// The text of one cell of the statement: the subject-list columns as "T"
// when a list is set, zero lengths, years and counts as empty, a SIO
// profession by its number (0 empty), any other column as it stands.
wxString FormatGroupDataCell(const wxString& column, const wxString& value);

// Loads the statement into a new page titled "Grupy" and makes it the
// current page; no page when the load fails (its error has been shown).
bool ShowGroupDataStatement(MainWindowHost& host);
} // namespace szk
