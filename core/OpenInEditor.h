// Hand-off of a file to the text editor chosen in the local configuration;
// the data engine starts the program.
#pragma once
#include <wx/string.h>

namespace szk
{
void OpenInEditor(const wxString& filePath);
} // namespace szk
