// Files of the imports, read where the operator pointed: text files of lines
// in UTF-8, windows-1250 or CP852 (the code page found by the text itself),
// and spreadsheets (.xls, .xlsx) as rows of cell texts, the first sheet read
// by the engine (ARKUSZ_KALK TYP_AKCJI="DANE").
#pragma once
#include <vector>
#include <wx/string.h>

namespace szk
{
enum class TextEncoding
{
    Utf8,
    Windows1250,
    Cp852
};

// The code page of the bytes: UTF-8 when they are valid UTF-8, otherwise
// the one of the two Polish code pages whose letters they hold more of.
TextEncoding DetectTextEncoding(const std::string& bytes);
// The lines of a text file, decoded (a byte-order mark dropped), ended by
// LF, CR LF or CR; false with the reason when it cannot be read.
bool ReadImportTextFile(const wxString& path, std::vector<wxString>& lines, wxString& error);

using SheetRows = std::vector<std::vector<wxString>>;
// True when the file is a spreadsheet by its content (BIFF or zip).
bool IsSpreadsheetFile(const wxString& path);
// The rows of the first sheet (the header first), every row as wide as the
// widest; false with the engine's reason.
bool ReadSpreadsheetFile(const wxString& path, SheetRows& rows, wxString& error);
// Cells joined by the separator, a cell holding it, a quote or a line end quoted.
wxString JoinImportFields(const std::vector<wxString>& cells, wxChar separator = ';');
} // namespace szk
