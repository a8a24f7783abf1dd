// Another workstation on the test's database: the engine's command-line
// tool, an engine connection of its own in a process of its own.
#pragma once
#include <wx/string.h>

namespace szk::test
{
// Runs one command logged in as the user; true when it was answered OK.
bool RunOnOtherWorkstation(const wxString& database, const wxString& user, const wxString& password,
                           const wxString& command);
} // namespace szk::test
