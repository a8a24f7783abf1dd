/*
 * Gives the print preview its own control bar and ties a report window's life to the frame.
 * SetReport stores the window and its finishing callback, and OnCloseWindow uses both before the
 * toolkit closes the frame.
 */
#include "shell/MyPreviewFrame.h"
#include "shell/MyPreviewControlBar.h"
#include <wx/filefn.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(MyPreviewFrame, wxPreviewFrame)
    EVT_CLOSE(MyPreviewFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

MyPreviewFrame::MyPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxPreviewFrame(preview, parent, title, pos, size, style, name)
{
}

MyPreviewFrame::~MyPreviewFrame() = default;

void MyPreviewFrame::SetReport(wxWindow* value, std::function<wxString()> finish)
{
    report = value;
    finishReport = std::move(finish);
}

void MyPreviewFrame::InitializeFrame(bool modal)
{
    InitializeWithModality(modal ? wxPreviewFrame_AppModal : wxPreviewFrame_NonModal);
}

void MyPreviewFrame::CreateControlBar()
{
    long buttons = wxPREVIEW_PREVIOUS | wxPREVIEW_NEXT | wxPREVIEW_ZOOM | wxPREVIEW_FIRST | wxPREVIEW_LAST |
                   wxPREVIEW_GOTO;
    if (m_printPreview->GetPrintoutForPrinting())
        buttons |= wxPREVIEW_PRINT;
    m_controlBar = new MyPreviewControlBar(m_printPreview, buttons, this, wxPoint(0, 0), wxSize(400, 40),
                                           wxTAB_TRAVERSAL, wxT("panel"));
    // The bar's constructor leaves it empty, so the buttons are made here.
    m_controlBar->CreateButtons();
}

void MyPreviewFrame::OnCloseWindow(wxCloseEvent& event)
{
    // The callback runs while the report window still exists, and its file is deleted next.
    // Clearing the pointer keeps a second close event from repeating this.
    if (report)
    {
        const wxString file = finishReport ? finishReport() : wxString();
        if (!file.empty() && wxFileExists(file))
            wxRemoveFile(file);
        report->Destroy();
        report = nullptr;
    }
    // Comes last, because the base handler destroys the frame.
    wxPreviewFrame::OnCloseWindow(event);
}
} // namespace szk
