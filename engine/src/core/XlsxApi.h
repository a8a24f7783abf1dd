// The spreadsheet writer library (Office Open XML workbooks), opened when
// the first file is written.
#pragma once

#include "core/LibraryLoader.h"

#include <xlsxwriter.h>

#include <vector>

namespace szk::engine
{

// Holds pointers to the spreadsheet library's functions, null until a loader fills them through
// the list Entries returns. Their types come from the library's header by decltype, which calls
// nothing, so the header gives the signatures without the program linking to the functions.
struct XlsxApi
{
    static constexpr const char* kFile = "libxlsxwriter.so.4";
    static constexpr const char* kDescription = "zapisu arkuszy";
    decltype(&::workbook_new) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::format_set_bold) setBold = nullptr;
    decltype(&::format_set_num_format) setNumFormat = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::workbook_close) workbookClose = nullptr;

    // Pairs each pointer with its symbol's name, whatever the order. A pointer added above needs
    // its pair here too, or this list leaves it null.
    std::vector<LibraryEntryPoint> Entries()
    {
        return {Entry(workbookNew, "workbook_new"),           Entry(addWorksheet, "workbook_add_worksheet"),
                Entry(addFormat, "workbook_add_format"),      Entry(setBold, "format_set_bold"),
                Entry(writeString, "worksheet_write_string"), Entry(writeNumber, "worksheet_write_number"),
                Entry(setColumn, "worksheet_set_column"),     Entry(workbookClose, "workbook_close"),
                Entry(setNumFormat, "format_set_num_format")};
    }
};

} // namespace szk::engine
