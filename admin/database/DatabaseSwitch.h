// "Plik/Zmiana bazy danych": the main database or one of the additional
// databases opened in its place, read-only unless its record allows writes.
#pragma once
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// The command that opens an additional database's stored file: a name of
// the additional-database folder (a database of the same server on one).
wxString AdditionalDatabaseOpenCommand(const wxString& folder, const wxString& file);

// Closes what the main window showed of the database before.
void ChangeDatabase(MainWindowHost& host);
} // namespace szk
