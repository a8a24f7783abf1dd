// Hand-off of a file to the spreadsheet program chosen in the local
// configuration; the data engine starts the program.
#pragma once
#include <wx/string.h>

namespace szk
{
void OpenInSpreadsheet(const wxString& filePath);
} // namespace szk
