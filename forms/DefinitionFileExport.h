// Export of a definition file: the text a command answers (read in the
// background) written in UTF-8 to an XML file the user names.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace szk
{
// False when the command failed, the user cancelled or the file could not be
// written (said in a message).
bool ExportDefinitionFile(wxWindow* parent, const wxString& command);

// The file a chosen name writes: ".xml" added to a name without extension.
wxString DefinitionFilePath(const wxString& chosen);
} // namespace szk
