// Saves a report's pages as a PDF file through GTK printing (an export run
// of a GTK print operation; no dialog).
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace szk
{
class wxReportWriter;

// Paper in millimetres; false when the file cannot be made.
bool ExportReportToPdf(wxReportWriter& writer, const wxString& path, const wxSize& paperMm);
} // namespace szk
