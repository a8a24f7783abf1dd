// A report writer: positioned objects in a header list (every page), a
// footer list (foot of every page) and a stack of sections whose objects
// make the data lines. The report is recorded in a binary report file, read
// back and laid out into pages, drawn on any device context, printed and
// previewed. The frame itself is never shown; it owns the report and is the
// parent of its dialogs.
#pragma once
#include "reports/ReportPageLayout.h"
#include "reports/wxReportObj.h"
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <wx/datetime.h>
#include <wx/frame.h>

class wxDC;

namespace szk
{
class ReportPrintout;

struct ReportSection
{
    std::vector<std::unique_ptr<wxReportObj>> objects;
    int parent = -1;
    int index = 0;
};

class wxReportWriter : public wxFrame
{
public:
    wxReportWriter(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
    ~wxReportWriter() override;

    // Page operations, numbered from 1 by callers.
    virtual int GetPageCount();
    virtual void SetCurrentPage(int page);
    virtual void DrawPage(wxDC& dc);

    void SetTopMargin(double mm) { pageInfo.topMargin = mm; }
    void SetLeftMargin(double mm) { pageInfo.leftMargin = mm; }
    void SetBottomMargin(double mm) { pageInfo.bottomMargin = mm; }
    // 2 landscape (297 x 210), anything else portrait.
    void SetOrientation(int orientation);
    void SetDateTimeFormat(const wxString& format) { dateTimeFormat = format; }
    void SetDateFormat(const wxString& format) { dateFormat = format; }
    bool SetReportDate(const wxDateTime& when);
    void SetReportDateText(const wxString& value) { reportDate = value; }
    wxString GetReportDate() const { return reportDate; }
    wxString GetReportUser() const { return reportUser; }
    wxString GetReportInfo() const { return reportInfo; }
    void SetReportUser(const wxString& value) { reportUser = value; }
    void SetReportInfo(const wxString& value) { reportInfo = value; }

    // Take the object (true) or refuse it once the file has begun (false,
    // the caller keeps it).
    bool AddHeaderObject(wxReportObj* object);
    bool AddFooterObject(wxReportObj* object);
    int BeginSection();
    // Takes the object into the current section; false (kept by the caller)
    // when no section is open.
    bool AddObject(wxReportObj* object);
    void EndSection();
    int GetParentSection(int index) const;
    int GetCurrentSection() const { return currentSection; }
    size_t GetSectionCount() const { return sections.size(); }
    const std::vector<std::unique_ptr<wxReportObj>>& GetHeaderObjects() const { return headers; }
    const std::vector<std::unique_ptr<wxReportObj>>& GetFooterObjects() const { return footers; }

    // Makes a missing folder (the user's umask applies); "." when that fails.
    void SetReportFolder(const wxString& path);
    const wxString& GetReportFolder() const { return reportFolder; }
    void SetPrintout(ReportPrintout* printout) { this->printout = printout; }
    ReportPrintout* GetPrintout() const { return printout; }
    void SetLoadedMode() { loaded = true; }
    ReportPageInfo& GetPageInfo() { return pageInfo; }

    // Report file writing.
    bool BeginReportFile();
    void WriteSectionLayout();
    bool WriteLine();
    void WriteRule();
    void WriteSectionEnd();
    void WritePageBreak();
    void FinishReportFile();
    wxString GetReportFileName() const;
    uint32_t GetLineCount() const { return lineCount; }

    // 0, -1 empty name, -2 not readable, -3 not a report file.
    int ReadReportInfo(const wxString& fileName);
    // The file offset reached; -1 not opened (or the dialog cancelled), -2
    // not a report file, -3 a corrupt body (GetLoadError tells why; the
    // pages laid out before stay).
    long LoadReport(const wxString& fileName);
    const wxString& GetLoadError() const { return loadError; }

    // Print dialog; preview frame (not modal), which destroys the writer on
    // closing when it owns it (a failed preview destroys it at once).
    bool Print();
    bool Preview(bool ownWriter = false);

protected:
    // Dots per millimetre of the linked printout, 3.78 without one.
    double DeviceDotsPerMm() const;
    void PrepareFixedObjects(double dotsPerMm);
    void DrawFooters(wxDC& dc);

    ReportPageInfo pageInfo;

private:
    void WriteBytes(const std::string& bytes);
    void EnterSection(int index, bool pushDown);

    wxString reportFileName, tempFileName, reportFolder;
    wxString dateTimeFormat = "%m/%d/%Y  %H:%M:%S";
    wxString dateFormat = "%m/%d/%Y";
    wxString reportDate, reportUser, reportInfo;
    std::vector<std::unique_ptr<wxReportObj>> headers, footers;
    std::vector<ReportSection> sections;
    int currentSection = -1;
    ReportPrintout* printout = nullptr;
    std::FILE* file = nullptr;
    uint32_t lineCount = 0;
    bool loaded = false;
    bool begun = false;
    // A loaded report: its bytes and its pages.
    std::string loadedBytes;
    std::vector<ReportPageStart> pageStarts;
    wxString loadError;
};
} // namespace szk
