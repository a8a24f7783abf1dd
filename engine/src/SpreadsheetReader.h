// Spreadsheet files read where the operator pointed: .xls by its BIFF
// content, .xlsx as a zip of XML (whatever the file is named); the first
// sheet, as rows of UTF-8 cell texts, every row as wide as the widest.
#pragma once

#include <string>
#include <vector>

namespace szk::engine
{

using SheetRows = std::vector<std::vector<std::string>>;

// False with the reason (Polish) when the file cannot be read as a sheet.
bool ReadSpreadsheet(const std::string& path, SheetRows& rows, std::string& error);

} // namespace szk::engine
