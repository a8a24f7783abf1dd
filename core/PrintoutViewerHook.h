// The printout viewer as the list bases reach it. The shell registers the
// viewer at start-up; until then print tools stay disabled.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;

namespace szk
{
// Shows an HTML printout modally with a page preset and a copy count.
using PrintoutViewerFunction =
    std::function<void(wxWindow* parent, const wxString& html, int pagePreset, int copies)>;

void SetPrintoutViewer(PrintoutViewerFunction viewer);
bool IsPrintoutViewerAvailable();
// False (nothing shown) while no viewer is registered.
bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies);
} // namespace szk
