// Toolbar of the image panel: open, save, print, full size, zoom and fit.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum ImageCommandId
{
    ImageCmdZoomIn = 1,
    ImageCmdZoomOut = 2,
    ImageCmdWider = 3,
    ImageCmdNarrower = 4,
    ImageCmdTaller = 5,
    ImageCmdShorter = 6,
    ImageCmdFit = 7,
    ImageCmdFullSize = 8,
    ImageCmdOpen = 9,
    ImageCmdPrint = 10,
    ImageCmdPrintVisible = 11,
    ImageCmdPrintFrame = 12,
    ImageCmdSave = 13,
    ImageCmdSaveVisible = 14,
    ImageCmdSaveFrame = 15,
};

class TPIToolbar : public wxToolBar
{
public:
    TPIToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);
};
} // namespace szk
