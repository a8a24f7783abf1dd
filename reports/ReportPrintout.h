// The toolkit's printout of a report writer: scales the device to screen
// units and asks the writer for each page.
#pragma once
#include <wx/print.h>

namespace szk
{
class wxReportWriter;

class ReportPrintout : public wxPrintout
{
public:
    ReportPrintout(wxReportWriter* writer, const wxString& title);
    ~ReportPrintout() override;

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnEndPrinting() override {}
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    void SetupScale(wxDC& dc);
    double GetDotsPerMm() const { return dotsPerMm; }

private:
    wxReportWriter* writer;
    float userScale = 1;
    float dotsPerMm = 3.78f;
};
} // namespace szk
