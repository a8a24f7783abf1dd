// Analysis of a spreadsheet file by the engine: the file the operator
// chooses goes to the engine in Base64 under the element head given (for
// example RAPORT TYP="ANALIZA_KONTAKTOW_EXCEL"); the answer, a spreadsheet
// in Base64, is saved to a file the operator names, or shown in the current
// page.
#pragma once

#include <string>
#include <wx/string.h>

namespace szk
{
class MainWindowHost;

// "<HEAD EXT="ext"><DANE><![CDATA[base64]]></DANE></RAPORT>"; the head starts
// with RAPORT, the extension is the file's without its dot.
wxString SpreadsheetAnalysisCommand(const wxString& head, const wxString& extension,
                                    const std::string& bytes);
// The name a result is saved under: "xls" put in place of another extension.
wxString SpreadsheetResultPath(const wxString& chosen);

void AnalyseSpreadsheetFile(MainWindowHost& host, const wxString& head, bool saveAsFile);
} // namespace szk
