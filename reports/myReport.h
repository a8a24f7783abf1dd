// The template report: reads an XML print document (page set-up, fonts,
// positioned text fields, pictures, barcodes, tables and page breaks, in
// millimetres) into report objects and prints it, previews it or saves it
// as a PDF file.
#pragma once
#include "core/PrintDocumentHook.h"
#include "reports/wxReportWriter.h"
#include <map>
#include <memory>
#include <vector>
#include <wx/cmndata.h>

class wxXmlNode;

namespace szk
{
class myReport : public wxReportWriter
{
public:
    myReport(wxWindow* parent, const wxString& title = "Test", const wxPoint& pos = wxPoint(10, 10),
             const wxSize& size = wxSize(100, 100));
    ~myReport() override;

    void SetShiftX(double mm) { shiftX = mm; }
    void SetShiftY(double mm) { shiftY = mm; }
    void SetScale(double percent) { scale = percent; }

    void BuildFromXml(const wxXmlNode* root);
    // The document's text; false when it is not XML.
    bool BuildFromText(const wxString& xml);

    // This print's own paper, copies and printer, before the document is built.
    void UseJobPage(const PrinterSettings& page);

    bool PrintWithDialog();
    bool PrintDirect();
    // With or without the print dialog; cancelled and failed told apart.
    PrintOutcome Print(bool prompt);
    // Hands the report to a preview frame that destroys it on closing; on
    // failure the report destroys itself.
    bool Preview(bool modal, int zoom);
    // The pages as a PDF file through the toolkit's GTK printing.
    bool PrintToFile(const wxString& path);

    int GetPageCount() override;
    void SetCurrentPage(int page) override;
    void DrawPage(wxDC& dc) override;

    // This report's paper (the shared settings' printer, the document's page).
    const wxPrintData& GetReportPrintData() const { return printData; }
    size_t GetFontCount() const { return fonts.size(); }
    // Paper size in millimetres after orientation.
    wxSize GetPaperSizeMm() const;

private:
    void AddPageBreak();
    void SetPageSetup(const wxXmlNode* node);
    void SetFontFromXml(const wxXmlNode* node);
    void AddTextField(const wxString& text, double x, double y, double width, double lineHeight, double zoom,
                      const wxString& align, long lineLength);
    void AddTextElement(const wxXmlNode* node);
    void AddTable(const wxXmlNode* node);
    // Where a picture or barcode node stands on the page: its x and y, from
    // the margins when m is set, shifted like the rest of the document.
    void PlaceOf(const wxXmlNode* node, double& x, double& y) const;
    void AddPicture(const wxXmlNode* node, bool fetch);
    void AddBarcode(const wxXmlNode* node);
    void AddImageObject(const wxString& file, double x, double y, double w, double h, double zoom);
    void ReadContent(const wxXmlNode* node);
    // Local path of a picture the document names; empty when none.
    wxString ResolvePicture(const wxString& name, bool fetch);

    wxFont workingFont;
    std::vector<std::unique_ptr<wxFont>> fonts;
    size_t currentFont = 0;
    double shiftX = 0, shiftY = 0, scale = 0;
    int pageCount = 1;
    int currentPage = 1;
    wxPrintData printData;
    wxPageSetupDialogData setupData;
};
} // namespace szk
