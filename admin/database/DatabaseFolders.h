// The database's parameters of backups and folders (group BAZA_DANYCH) as
// the backup, restore and additional-database windows read them.
#pragma once
#include <wx/string.h>

namespace szk
{
// The text of one name of the group, read with the whole group; false when
// the read failed (the engine's error shown). A missing name leaves value empty.
bool ReadDatabaseFolder(const wxString& name, wxString& value);

// A folder and a file name of the server's side, joined by one backslash;
// the name alone when the folder is empty.
wxString JoinServerPath(const wxString& folder, const wxString& name);
} // namespace szk
