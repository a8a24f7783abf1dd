// The templates a new database ships with, deleted as the template list's
// "Usuń" deletes them: for tests that bring templates of a kind of their own.
#pragma once
#include <wx/string.h>

namespace szk::test
{
// Deletes every stored template of the kind (its key); false on an engine error.
bool DeleteTemplatesOfKind(const wxString& key);
} // namespace szk::test
