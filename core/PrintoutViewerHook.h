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

// The same answering how the viewer ended: wxID_OK once the printout was
// printed, wxID_CANCEL otherwise.
using PrintoutResultViewer =
    LateBound<int(wxWindow* parent, const wxString& html, int pagePreset, int copies)>;
using PrintoutSettingsResultViewer =
    LateBound<int(wxWindow* parent, const wxString& html, const PrinterSettings& settings)>;

PrintoutViewer& PrintoutViewerHook();
PrintoutSettingsViewer& PrintoutSettingsViewerHook();
PrintoutResultViewer& PrintoutResultViewerHook();
PrintoutSettingsResultViewer& PrintoutSettingsResultViewerHook();
bool IsPrintoutViewerAvailable();
// False (nothing shown) while no viewer is registered.
bool ShowPrintout(wxWindow* parent, const wxString& html, int pagePreset, int copies);
bool ShowPrintout(wxWindow* parent, const wxString& html, const PrinterSettings& settings);
// wxID_OK only when the viewer reported the HTML printout printed;
// wxID_CANCEL when it was not, or no viewer is registered.
int ShowPrintoutForResult(wxWindow* parent, const wxString& html, int pagePreset, int copies);
int ShowPrintoutForResult(wxWindow* parent, const wxString& html, const PrinterSettings& settings);
} // namespace szk
