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

// At start: when the installation folder's "biezaca" names an installed
// version and this is not it, runs that version's program in place of this
// process (same arguments); returns when there is none or it cannot start.
void StartInstalledVersion(char** argv);
} // namespace szk
