// Private folder for the files the viewers write: documents received as
// Base64, images being printed and downloaded documents.
#pragma once
#include <wx/string.h>

namespace szk
{
// A folder of this process that only the user can open (mode 0700), made on
// first use and removed with everything in it when the program ends; empty
// when it cannot be made.
wxString ViewerTempFolder();
// Creates a new empty file there, named the prefix, a random part and the
// extension (none when empty); the path, or empty on failure.
wxString ViewerTempFile(const wxString& prefix, const wxString& extension);
// The extension lower-cased when it is a known document kind (letters and
// digits only), otherwise empty.
wxString ViewerSafeExtension(const wxString& extension);
} // namespace szk
