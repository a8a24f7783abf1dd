// Installs a checked version package beside the running program: its
// archive is unpacked into "wersje/<version>" under the installation folder
// and the link "biezaca" is pointed at it, so the next start runs the new
// version while this one keeps its own files.
#pragma once
#include <wx/string.h>

namespace szk
{
struct UpdatePackage;

// The installation folder: two levels above the program when it runs from
// "wersje/<version>", otherwise the program's own folder.
wxString UpdateInstallRoot();

// False with the reason when the archive cannot be unpacked or the link set;
// then the link still names the version it named before.
bool InstallUpdate(const UpdatePackage& package, const wxString& root, wxString& error);
} // namespace szk
