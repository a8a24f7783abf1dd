// One positioned object of a report: a text, a number, a bound variable of
// the caller, the page number, the report date, a check box, a line, an
// image, or a control mark (section start and end, page break). Positions
// and sizes are kept in 1/100 mm.
#pragma once
#include "reports/ReportFileFormat.h"
#include <cstdint>
#include <memory>
#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;

namespace szk
{
// The page information every object of a writer points to (mm).
struct ReportPageInfo
{
    double topMargin = 10;
    double leftMargin = 10;
    double bottomMargin = 15;
    double rightMargin = 0;
    double pageHeight = 297;
    double pageWidth = 210;
    int32_t pageCount = 0;
    int32_t currentPage = 0;
    double currentY = 0;
    double bodyLimit = 0;
    const wxString* dateText = nullptr;
    const wxString* dateTimeFormat = nullptr;
    const wxString* dateFormat = nullptr;
};

class wxReportObj
{
public:
    wxReportObj();
    wxReportObj(double x, double y, double width, double height);
    virtual ~wxReportObj();
    wxReportObj(const wxReportObj&) = delete;
    wxReportObj& operator=(const wxReportObj&) = delete;

    void Init(double x, double y, double width, double height);

    void SetPosition(double x, double y);
    void SetWidth(double width);
    void SetHeight(double height);
    void SetStepX(double dx);
    void SetStepY(double dy);
    void SetStep(double dx, double dy);
    void SetCurrentPosition(double x, double y);
    // Hundredths of a millimetre.
    void MoveTo(int32_t x, int32_t y);
    void ResetPosition();
    void Advance();
    void StepBack();

    // Hundredths of a millimetre.
    wxPoint GetPosition() const { return {startX, startY}; }
    wxPoint GetCurrentPosition() const { return {currentX, currentY}; }
    wxSize GetSize() const { return {width, height}; }
    wxPoint GetStep() const { return {stepX, stepY}; }
    uint16_t GetKind() const { return kind; }
    int32_t GetIntValue() const { return wholeValue; }
    double GetNumberValue() const { return numberValue; }
    const wxString& GetText() const { return text; }
    const wxFont* GetFont() const { return font.get(); }
    bool IsAlignRight() const { return alignRight; }
    bool IsAlignCenter() const { return alignCenter; }
    double GetZoom() const { return zoom; }
    double GetDotsPerMm() const { return dotsPerMm; }
    bool HasImage() const { return image && image->IsOk(); }
    const ReportPageInfo* GetPageInfo() const { return pageInfo; }

    void SetFont(const wxFont& value);
    void SetAlignRight(bool flag) { alignRight = flag; }
    void SetAlignCenter(bool flag) { alignCenter = flag; }
    void SetZoom(double factor) { zoom = factor; }
    void SetDotsPerMm(double value) { dotsPerMm = value; }
    void SetPageInfo(ReportPageInfo* link) { pageInfo = link; }

    // Data-bound kinds: the variable is read when a line is written.
    void SetCStringData(const char* variable, uint16_t kind);
    void SetStringData(const wxString* variable, uint16_t kind);
    void SetDoubleData(const double* variable, uint16_t width, uint16_t decimals);
    void SetIntData(const int32_t* variable, uint16_t width);
    void SetLongData(const int32_t* variable, uint16_t width);
    void SetCheckBox(const bool* variable, int32_t frame);
    void SetCrossBox(const bool* variable, int32_t frame);
    void SetDateData(const wxDateTime* variable);

    void SetText(const wxString& value);
    void SetDouble(double value, uint16_t width, uint16_t decimals);
    void SetLong(int32_t value, uint16_t width);
    void SetPageNumber(const wxString& label);
    void SetLine(double dx, double dy);
    void SetReportDate();
    // Loads the picture; a file that cannot be read changes nothing.
    void SetImage(const wxString& fileName);
    void MarkSectionStart(int32_t count);
    void MarkSectionEnd();
    void MarkPageBreak();

    virtual void Draw(wxDC& dc);

    // Records of the report file (text in the 8-bit code page).
    ReportLayoutRecord WriteLayout() const;
    // Captures the bound variable's value and gives the record.
    ReportValueRecord WriteValue();
    void ReadLayout(const ReportLayoutRecord& record);
    void ReadValue(const ReportValueRecord& record);

private:
    void DrawText(wxDC& dc, const wxString& shown, int x, int y, int w);

    ReportPageInfo* pageInfo = nullptr;
    int32_t startX = 0, startY = 0, width = 0, height = 0, stepX = 0, stepY = 0, currentX = 0, currentY = 0;
    std::unique_ptr<wxFont> font;
    const void* variable = nullptr;
    uint16_t kind = 0;
    double numberValue = 0;
    int32_t wholeValue = 0;
    wxString text;
    int32_t widthOrFrame = 0;
    int32_t decimals = 0;
    double dotsPerMm = 3.78;
    bool alignRight = false;
    bool alignCenter = false;
    std::unique_ptr<wxBitmap> image;
    double zoom = 0;
};

// The report file's 8-bit code page.
std::string ReportTextToFile(const wxString& text);
wxString ReportTextFromFile(const std::string& bytes);
} // namespace szk
