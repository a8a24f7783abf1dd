// The program's private folder of temporary files: documents the viewers
// receive, images being printed, report files, exported lists. Made on first
// use (mode 0700, only the user opens it) and removed with everything in it
// while the toolkit still runs, when the application object is cleaned up,
// or when the program is ended by SIGTERM, SIGINT or SIGHUP.
#pragma once
#include <string>
#include <wx/string.h>

namespace szk
{
// The folder's path; empty when it cannot be made.
wxString ProgramTempFolder();
// Creates a new empty file in the folder, named the prefix, a random part and
// the extension (none when empty); the path, or empty on failure.
wxString ProgramTempFile(const wxString& prefix, const wxString& extension);
// A path in a new folder of its own inside the folder (mode 0700) where no
// file exists yet, for a file another part (the engine's download) creates
// exclusively; empty on failure.
wxString ProgramTempNewPath(const wxString& prefix, const wxString& extension);
// Whether path is the folder or lies in it (never makes the folder).
bool InProgramTempFolder(const std::string& path);
// Removes the folder with everything in it; a later use makes a new one.
void RemoveProgramTempFolder();
// The extension of a file the viewers are handed, lower-cased when it is a
// known document kind (letters and digits only), otherwise empty.
wxString ViewerSafeExtension(const wxString& extension);
} // namespace szk
