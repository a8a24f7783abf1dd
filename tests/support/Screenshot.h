// Saves what a window shows on screen as a PNG file, for looking at a test's
// window by hand (tests call it when SZK_SCREENSHOT names a file).
#pragma once
#include <wx/bitmap.h>
#include <wx/string.h>

class wxWindow;

namespace szk::test
{
// What the raised window shows, after the pending events ran.
wxBitmap CaptureWindow(wxWindow* window);
void SaveWindowScreenshot(wxWindow* window, const wxString& path);
} // namespace szk::test
