#include "reports/ReportDocumentHandler.h"
#include "reports/myReport.h"
#include <wx/app.h>
#include <wx/filefn.h>

namespace szk
{
bool ShowReportDocument(wxWindow* parent, const wxString& document, PrintDocumentAction action)
{
    // The report and its preview belong to the main window, so a preview
    // outlives the dialog that asked for it.
    wxWindow* owner = wxTheApp && wxTheApp->GetTopWindow() ? wxTheApp->GetTopWindow() : parent;
    auto* report = new myReport(owner);
    if (!report->BuildFromText(document))
    {
        report->Destroy();
        return false;
    }
    if (action == PrintDocumentAction::Preview)
        return report->Preview(false, 100); // the frame owns the report from here
    const bool printed =
        action == PrintDocumentAction::PrintDirect ? report->PrintDirect() : report->PrintWithDialog();
    report->FinishReportFile();
    const wxString file = report->GetReportFileName();
    if (!file.empty() && wxFileExists(file))
        wxRemoveFile(file);
    report->Destroy();
    return printed;
}

void RegisterReportWriter()
{
    PrintDocumentHook().Set(&ShowReportDocument);
}
} // namespace szk
