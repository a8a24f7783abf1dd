// The road every search dialog takes: send the search command and keep the
// HTML page it answers.
#pragma once
#include <wx/string.h>

namespace szk
{
// True with the answer's page in page; false (the engine's message shown)
// leaves page as it was.
bool RunSearchForPage(const wxString& command, wxString& page);
} // namespace szk
