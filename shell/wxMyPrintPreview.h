// Print preview made by the HTML printing object.
#pragma once
#include <wx/print.h>

namespace szk
{
class wxMyPrintPreview : public wxPrintPreview
{
public:
    wxMyPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintDialogData* data);
    wxMyPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data);
};
} // namespace szk
