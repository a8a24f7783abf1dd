// Spreadsheet files read where the operator pointed: .xls by its BIFF
// content, .xlsx as a zip of XML (whatever the file is named); the first
// sheet, as rows of UTF-8 cell texts, every row as wide as the widest.
// The rows are handed over one by one, never kept as a whole; a file over
// one of the limits is refused (EngineError naming the limit) before the
// first row is handed over.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace szk::engine
{

struct SheetLimits
{
    std::size_t fileBytes = std::size_t(64) << 20;      // the file itself
    std::size_t inflatedBytes = std::size_t(256) << 20; // one zip entry, unpacked
    std::size_t cells = 10'000'000;                     // rows x widest row, empty cells too
    std::size_t textBytes = std::size_t(128) << 20;     // all cells' text, a reused text each time
    std::size_t sharedStrings = 5'000'000;              // items of the shared string table
    std::size_t depth = 64;                             // nesting of XML elements
    int pieceWaitMs = 10'000;                           // a legacy file's reader, per piece sent
    int totalWaitMs = 120'000;                          // a legacy file's reader, the whole file
};

// The limits every read takes (benchmarks and tests change them).
SheetLimits& SpreadsheetLimits();

struct SheetShape
{
    std::size_t rows = 0;
    std::size_t columns = 0;
};

using SheetShapeSink = std::function<void(const SheetShape&)>;
using SheetRowSink = std::function<void(std::span<const std::string_view>)>;
// Called now and then while the file is counted, before the first row (may
// throw to stop the read).
using SheetPoll = std::function<void()>;

// Reads the file: shape once, then every row of shape.columns cells in order.
// Throws EngineError with the reason (Polish).
void ReadSpreadsheet(const std::string& path, const SheetShapeSink& shape, const SheetRowSink& row,
                     const SheetPoll& poll = {});

} // namespace szk::engine
