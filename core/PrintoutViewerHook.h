// The printout viewer as the list bases and the image panel reach it. The
// shell registers the viewer at start-up; until then print tools stay disabled.
#pragma once
#include "core/LateBound.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
class PrinterSettings;

// Shows an HTML printout modally with a page preset and a copy count.
using PrintoutViewer = LateBound<void(wxWindow* parent, const wxString& html, int pagePreset, int copies)>;

// Shows an HTML printout modally with the page settings of a record.
using PrintoutSettingsViewer =
    LateBound<void(wxWindow* parent, const wxString& html, const PrinterSettings& settings)>;

PrintoutViewer& PrintoutViewerHook();
PrintoutSettingsViewer& PrintoutSettingsViewerHook();
bool IsPrintoutViewerAvailable();
// False (nothing shown) while no viewer is registered.
bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies);
bool ShowPrintout(wxWindow* parent, const wxString& html, const PrinterSettings& settings);
} // namespace szk
