/*
 * Passes both printouts and the print settings straight to the toolkit's preview, taking either
 * print dialog data or plain print data.
 */
#include "shell/wxMyPrintPreview.h"

namespace szk
{
wxMyPrintPreview::wxMyPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting,
                                   wxPrintDialogData* data)
    : wxPrintPreview(printout, printoutForPrinting, data)
{
}

wxMyPrintPreview::wxMyPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data)
    : wxPrintPreview(printout, printoutForPrinting, data)
{
}
} // namespace szk
