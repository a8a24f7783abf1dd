// Puts the template report behind the hand-over of XML print documents.
#pragma once
#include "core/PrintDocumentHook.h"

namespace szk
{
// Reads the document into a new template report and previews or prints it;
// the report and its file are gone afterwards (a preview's with its frame).
bool ShowReportDocument(wxWindow* parent, const wxString& document, PrintDocumentAction action);
// One print of a document with its own shifts, scale and paper.
PrintOutcome RunReportJob(wxWindow* parent, const wxXmlNode& document, PrintDocumentAction action,
                          const PrintJobOptions& options);
void RegisterReportWriter();
} // namespace szk
