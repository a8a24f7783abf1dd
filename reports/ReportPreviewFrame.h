// Print preview frame of a report: on closing it finishes and removes the
// writer's report file, and destroys the writer when it owns it.
#pragma once
#include <wx/prntbase.h>

namespace szk
{
class wxReportWriter;

class ReportPreviewFrame : public wxPreviewFrame
{
public:
    ReportPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    void SetWriter(wxReportWriter* writer, bool owned);
    wxReportWriter* GetWriter() const { return writer; }

private:
    void OnCloseWindow(wxCloseEvent& event);

    wxReportWriter* writer = nullptr;
    bool owned = false;
};
} // namespace szk
