// Barcode pictures made in process (libzint), cached as PNG files under the
// program's private temporary folder by a digest of their content and size.
#pragma once
#include <wx/string.h>

namespace szk
{
// Path of the PNG picture of the barcode; made when missing. Empty with the
// library's error text in error when it cannot be made.
wxString MakeBarcodePicture(const wxString& content, long width, long height, int type, wxString& error);
// The cache file's name for the key (without making it).
wxString BarcodePicturePath(const wxString& content, long width, long height, int type);
} // namespace szk
