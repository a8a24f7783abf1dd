// Puts the template report behind the hand-over of XML print documents.
#pragma once
#include "core/PrintDocumentHook.h"

namespace szk
{
// Reads the document into a new template report and previews or prints it;
// the report and its file are gone afterwards (a preview's with its frame).
bool ShowReportDocument(wxWindow* parent, const wxString& document, PrintDocumentAction action);
void RegisterReportWriter();
} // namespace szk
