// Import of the national territorial register's files (SIMC, TERC, ULIC,
// WMRODZ): the operator chooses the file and the engine reads it in the
// background, with progress and STOP, replacing the register whole or
// keeping the old one when the file is refused or the import stopped.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
enum class TerytRegister
{
    Simc,
    Terc,
    Ulic,
    Wmrodz,
};

// The command that imports the file into the register.
wxString TerytImportCommand(TerytRegister reg, const wxString& path);
// Imports the file; false when the engine refused it (its text shown).
bool ImportTerytFile(wxWindow* parent, TerytRegister reg, const wxString& path);
// Asks for the file and imports it; cancelling does nothing.
void ImportTeryt(wxWindow* parent, TerytRegister reg);
} // namespace szk
