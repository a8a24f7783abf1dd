/*
 * Builds a template report from a print document and previews it, prints it or saves it as PDF.
 * Both entry points follow one path: create the report under the main window, fill it, run the
 * action, then finish and delete the report file and destroy the report. A preview returns early
 * and skips that clean-up, because the report must live on while its frame is open. Other code
 * reaches these functions through two hooks.
 */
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
    // The file is finished before it is deleted, and this runs whether or not the printing
    // succeeded.
    report->FinishReportFile();
    const wxString file = report->GetReportFileName();
    if (!file.empty() && wxFileExists(file))
        wxRemoveFile(file);
    report->Destroy();
    return printed;
}

PrintOutcome RunReportJob(wxWindow* parent, const wxXmlNode& document, PrintDocumentAction action,
                          const PrintJobOptions& options)
{
    wxWindow* owner = wxTheApp && wxTheApp->GetTopWindow() ? wxTheApp->GetTopWindow() : parent;
    auto* report = new myReport(owner);
    report->SetShiftX(options.shiftX);
    report->SetShiftY(options.shiftY);
    report->SetScale(options.scale);
    report->UseJobPage(options.page);
    report->BuildFromXml(&document);
    // A PDF path wins over the action: with one given, even Preview goes on to PrintToFile below.
    if (action == PrintDocumentAction::Preview && options.pdfFile.empty())
        return report->Preview(true, 100) ? PrintOutcome::Printed : PrintOutcome::Failed;
    PrintOutcome outcome = PrintOutcome::Failed;
    if (!options.pdfFile.empty())
        outcome = report->PrintToFile(options.pdfFile) ? PrintOutcome::Printed : PrintOutcome::Failed;
    else
        outcome = report->Print(action == PrintDocumentAction::PrintWithDialog);
    report->FinishReportFile();
    const wxString file = report->GetReportFileName();
    if (!file.empty() && wxFileExists(file))
        wxRemoveFile(file);
    report->Destroy();
    return outcome;
}

// Has to run before a document is handed over, as the hooks lead here only from then on.
void RegisterReportWriter()
{
    PrintDocumentHook().Set(&ShowReportDocument);
    PrintJobHook().Set(&RunReportJob);
}
} // namespace szk
