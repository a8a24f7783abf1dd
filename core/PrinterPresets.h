// The ten page presets and explicit paper sizes applied to the toolkit's
// page set-up and print data.
#pragma once
#include <wx/string.h>

class wxPageSetupDialogData;
class wxPrintData;
class wxWindow;

namespace szk
{
// Preset 1 to 10 ("A6", "A5", "A4", "A6_PZ", "C6", "C65", "A4_PZ", "A5_PZ",
// "A3", "A3_PZ"): paper, orientation, margins and, when given, the preview
// window's size. Any other preset changes only the copies.
void ApplyPageFormat(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview, int preset,
                     int copies);
// Explicit paper in millimetres with orientation 1 portrait, 2 landscape;
// margins 5 on every side.
void ApplyCustomPageFormat(wxPageSetupDialogData& setup, wxPrintData& print, wxWindow* preview, int width,
                           int height, int orientation, int copies);
// Preset number of a template's "rozmiar" name, 0 when unknown.
int PagePresetByName(const wxString& name);
} // namespace szk
