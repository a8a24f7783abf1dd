// Icons read at run time from the "pics" folder of the working directory.
#pragma once
#include <wx/bitmap.h>
#include <wx/string.h>

namespace szk
{
// Loads a picture by a path relative to the working directory ("pics\add.png";
// either path separator). A missing or unreadable file gives a transparent
// bitmap of the given size, so toolbars still show their tools.
wxBitmap LoadProgramIcon(const wxString& path, int size = 32);
} // namespace szk
