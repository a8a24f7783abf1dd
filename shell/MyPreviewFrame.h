// Print preview frame with the program's control bar; may own a report
// window whose report file it finishes and deletes on closing.
#pragma once
#include <functional>
#include <wx/prntbase.h>

namespace szk
{
class MyPreviewFrame : public wxPreviewFrame
{
public:
    MyPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                   const wxString& title = wxT("Print Preview"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                   const wxString& name = wxFrameNameStr);
    ~MyPreviewFrame() override;

    // Attaches a report window, owned from now on; finish runs before the
    // window is destroyed and returns the report file to delete.
    void SetReport(wxWindow* report, std::function<wxString()> finish);
    wxWindow* GetReport() const { return report; }
    void InitializeFrame(bool modal);

protected:
    void CreateControlBar() override;
    void OnCloseWindow(wxCloseEvent& event);

private:
    wxWindow* report = nullptr;
    std::function<wxString()> finishReport;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
