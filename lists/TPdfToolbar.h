// Toolbar of the PDF viewer: open, print, zoom in, zoom out and fit.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum PdfToolId
{
    PdfToolZoomIn = 1,
    PdfToolZoomOut = 2,
    PdfToolFit = 7,
    PdfToolOpen = 9,
    PdfToolPrint = 10,
    PdfToolNone = 13,
};

class TPdfToolbar : public wxToolBar
{
public:
    TPdfToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);
};
} // namespace szk
