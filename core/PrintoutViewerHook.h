// The printout viewer as the list bases and the image panel reach it. The
// shell registers the viewer at start-up; until then print tools stay disabled.
#pragma once
#include <functional>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class PrinterSettings;

// Shows an HTML printout modally with a page preset and a copy count.
using PrintoutViewerFunction =
    std::function<void(wxWindow* parent, const wxString& html, int pagePreset, int copies)>;

// Shows an HTML printout modally with the page settings of a record.
using PrintoutSettingsViewerFunction =
    std::function<void(wxWindow* parent, const wxString& html, const PrinterSettings& settings)>;

void SetPrintoutViewer(PrintoutViewerFunction viewer);
void SetPrintoutSettingsViewer(PrintoutSettingsViewerFunction viewer);
bool IsPrintoutViewerAvailable();
// False (nothing shown) while no viewer is registered.
bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies);
bool ShowPrintout(wxWindow* parent, const wxString& html, const PrinterSettings& settings);
} // namespace szk
