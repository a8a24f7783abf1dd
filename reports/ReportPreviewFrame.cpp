/*
 * Closes a report preview: the report file is finished and deleted, the base class takes down the
 * preview, and an owned writer is destroyed last.
 */
#include "reports/ReportPreviewFrame.h"
#include "reports/wxReportWriter.h"
#include <wx/filefn.h>

namespace szk
{
ReportPreviewFrame::ReportPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                                       const wxPoint& pos, const wxSize& size)
    : wxPreviewFrame(preview, parent, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame")
{
    // Bound handlers run before wxPreviewFrame's own event table, so the file is dealt with first.
    Bind(wxEVT_CLOSE_WINDOW, &ReportPreviewFrame::OnCloseWindow, this);
}

void ReportPreviewFrame::SetWriter(wxReportWriter* value, bool own)
{
    writer = value;
    owned = own;
}

void ReportPreviewFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (writer)
    {
        writer->FinishReportFile();
        const wxString name = writer->GetReportFileName();
        if (!name.empty() && wxFileExists(name))
            wxRemoveFile(name);
    }
    wxReportWriter* done = owned ? writer : nullptr;
    // Cleared so that a second close event finds nothing to delete or destroy again.
    writer = nullptr;
    // The preview (with its printouts, which point at the writer) goes first.
    wxPreviewFrame::OnCloseWindow(event);
    if (done)
        done->Destroy();
}
} // namespace szk
