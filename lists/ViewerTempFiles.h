// Extensions of the files the viewers write into the program's temporary
// folder (core/ProgramTempFolder.h).
#pragma once
#include <wx/string.h>

namespace szk
{
// The extension lower-cased when it is a known document kind (letters and
// digits only), otherwise empty.
wxString ViewerSafeExtension(const wxString& extension);
} // namespace szk
