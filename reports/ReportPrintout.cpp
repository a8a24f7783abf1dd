/*
 * Ties a report writer to the wxWidgets print framework. The constructor registers the printout
 * with the writer; the framework then asks for the page range and each page, and OnPrintPage
 * scales the device before the writer draws.
 */
#include "reports/ReportPrintout.h"
#include "reports/wxReportWriter.h"
#include <wx/dc.h>

namespace szk
{
ReportPrintout::ReportPrintout(wxReportWriter* writer, const wxString& title)
    : wxPrintout(title), writer(writer)
{
    if (writer)
        writer->SetPrintout(this);
}

ReportPrintout::~ReportPrintout()
{
    // Clears the link only while it points here, as another printout may have registered with the
    // same writer since.
    if (writer && writer->GetPrintout() == this)
        writer->SetPrintout(nullptr);
}

bool ReportPrintout::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool ReportPrintout::HasPage(int page)
{
    return writer && page <= writer->GetPageCount();
}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    const int count = writer ? writer->GetPageCount() : 0;
    *minPage = 1;
    *maxPage = count;
    *pageFrom = 1;
    *pageTo = count;
}

void ReportPrintout::SetupScale(wxDC& dc)
{
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    if (printerX <= 0 || screenX <= 0)
        printerX = screenX = 96;
    const float s = float(printerX) / float(screenX);
    int dcWidth = 0, dcHeight = 0, pageWidth = 0, pageHeight = 0;
    dc.GetSize(&dcWidth, &dcHeight);
    GetPageSizePixels(&pageWidth, &pageHeight);
    const float r = pageWidth > 0 ? float(dcWidth) / float(pageWidth) : 1.0f;
    // At 600 dpi against a 96 dpi screen, s is 6.25; with a dc as wide as the page r is 1, so
    // userScale is 6.25 and dotsPerMm about 3.78. A narrower preview dc lowers r alone.
    userScale = r * s;
    dc.SetUserScale(userScale, userScale);
    dotsPerMm = float(printerX) / (s * 25.4f);
}

bool ReportPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !writer)
        return false;
    SetupScale(*dc);
    writer->SetCurrentPage(page);
    writer->DrawPage(*dc);
    dc->SetUserScale(1, 1);
    return true;
}
} // namespace szk
