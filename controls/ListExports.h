// Pieces of the list and grid exports: CSV fields and lines, HTML rows and
// pages, and the temporary file handed to the spreadsheet program.
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
// One CSV field: a field holding ";", a quote or a line break is quoted
// (quotes doubled); a field that a spreadsheet would read as a formula
// (=, +, -, @, tab or a line break at the start, unless it is a plain
// number) gets a leading apostrophe (engine/include/SpreadsheetCells.h).
wxString ListExportCsvField(const wxString& cell);
// Fields joined by ";" and ended by "\r\n".
wxString ListExportCsvLine(const std::vector<wxString>& cells);

// Cell text for HTML: "&", "<", ">" and the quote escaped, every blank
// turned into "&nbsp;".
wxString ListExportHtmlText(const wxString& cell);
// "<tr>" + "<td NOWRAP>cell</td>"... + "</tr>\r\n"
wxString ListExportHtmlRow(const std::vector<wxString>& cells);
// "<font size=-2><table BORDER CELLSPACING=0  ><tr><th NOWRAP>...</tr>\r\n"
wxString ListExportHtmlTableHead(const std::vector<wxString>& captions);
// "</table></font>"
wxString ListExportHtmlTableEnd();
// Whole page around a table; "<!--NAGLOWEK-->" marks the place of a heading.
wxString ListExportHtmlPage(const wxString& table);

// What the spreadsheet programs are told of a cell of that text (HTML): kept
// as text (a formula start, an identifier of digits), a day, an amount with
// two decimals; empty for anything else.
wxString ListExportCellAttributes(const wxString& cell);
// The page with every table cell's opening tag given those attributes, for
// the text the cell shows.
wxString ListExportSpreadsheetPage(const wxString& page);

// Writes the text in windows-1250 to a new file with an unpredictable name
// and the given extension, in a folder of this process that only the user can
// read; the folder and its files are removed when the program ends. The path,
// or empty when the file could not be made.
wxString ListExportWriteTempFile(const wxString& text, const wxString& prefix, const wxString& extension);
// The page, its cells marked (ListExportSpreadsheetPage), written to such a
// file ("vex_", "html") and handed to the spreadsheet program.
void ListExportOpenInSpreadsheet(const wxString& htmlPage);
} // namespace szk
