// Program pictures decoded on a thread of their own while the first windows
// are built; reading a picture file touches no window of the toolkit.
#pragma once
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

namespace szk
{
// Starts decoding the pictures (paths as LoadProgramIcon takes them). The
// image handlers must be registered first. Once only.
void PreloadPictures(const std::vector<wxString>& paths);

// The picture of the path, decoded in advance, handed over once; an
// invalid image when it was not preloaded or its file was not readable.
// Waits for the preloading to end.
wxImage TakePreloadedPicture(const wxString& path);
} // namespace szk
