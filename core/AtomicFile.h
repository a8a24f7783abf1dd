// Writing a whole file so that a reader sees the old file or the new one,
// never a part: the bytes go to a new temporary file in the same folder,
// which then replaces the file by a rename.
#pragma once
#include <string>
#include <wx/string.h>

namespace szk
{
// Creates the file, or replaces it in one step; false with a reason (in
// Polish, for the user) when it cannot. A file that cannot be replaced
// stays as it was and no temporary file is left behind.
bool WriteFileAtomically(const wxString& path, const std::string& bytes, wxString* reason = nullptr);
} // namespace szk
