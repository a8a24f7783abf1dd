// ARKUSZ_KALK TYP_AKCJI="ZAPISZ": a list the client shows, written as a
// spreadsheet file (Office Open XML) at the path the operator chose. The
// command carries the columns (COLS/COL with NAME, CURR_NAME, TRANSLATED,
// TYPE) and the shown rows (ROWS/ROW/TD); the first sheet row holds the
// captions, numeric columns are written as numbers where the cell reads as
// one. Only files named *.xlsx are written (the format they hold).
// ARKUSZ_KALK TYP_AKCJI="DANE": the first sheet of such a file as a table,
// its first row naming the columns.
#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/LibraryLoader.h"
#include "core/PrivateWorkbook.h"
#include "core/ScopeExit.h"
#include "core/SpreadsheetReader.h"
#include "core/XlsxApi.h"

#include "SpreadsheetCells.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgBadPath = "Niepoprawna nazwa pliku arkusza (oczekiwano pełnej ścieżki pliku .xlsx)";
constexpr const char* kMsgBadReadPath =
    "Niepoprawna nazwa pliku arkusza (oczekiwano pełnej ścieżki pliku .xls lub .xlsx)";
constexpr const char* kMsgNoColumns = "Brak kolumn arkusza";
constexpr const char* kMsgTooBig = "Za dużo wierszy lub kolumn dla arkusza";
constexpr const char* kMsgNotWritten = "Nie można zapisać pliku arkusza";
constexpr const char* kMsgNoFile = "Podany plik nie istnieje";
constexpr double kMaxWidth = 60;
// Characters a cell of the format holds.
constexpr std::size_t kMaxCellText = 32767;
// The largest workbook the writer puts in place.
constexpr std::size_t kMaxWrittenBytes = std::size_t(1) << 30;

struct SheetColumn
{
    std::string caption;
    bool numeric = false;
    bool decimal = false; // an amount: shown with two decimals
    std::size_t width = 8;
};

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    return std::equal(end.begin(), end.end(), text.end() - end.size(),
                      [](char a, char b)
                      { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

// An absolute path of a spreadsheet file in an existing folder, not naming
// anything but a regular file: a workbook to be written (.xlsx), or one of
// either format to be read.
void CheckPath(const std::string& path, bool reading = false)
{
    namespace fs = std::filesystem;
    const char* refusal = reading ? kMsgBadReadPath : kMsgBadPath;
    const bool named = EndsWithNoCase(path, ".xlsx") || (reading && EndsWithNoCase(path, ".xls"));
    if (path.empty() || path.front() != '/' || !named)
        throw EngineError(refusal);
    std::error_code ec;
    fs::path p(path);
    if (!fs::is_directory(p.parent_path(), ec))
        throw EngineError(refusal);
    fs::file_status st = fs::symlink_status(p, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        throw EngineError(refusal);
}

// The same for a file to be read: it must exist as a regular file.
void CheckReadPath(const std::string& path)
{
    CheckPath(path, true);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        throw EngineError(kMsgNoFile);
}

// Integer and decimal type codes of the client's table columns.
bool NumericType(std::int64_t type)
{
    switch (type)
    {
    case 2:
    case 3:
    case 4:
    case 5:
    case 14:
    case 25:
    case 6:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

// The cell as a number ("1 234,50" and "1234.5" read alike); false when it
// is not one as a whole.
bool ReadNumber(std::string_view text, double& value)
{
    std::string s;
    for (char c : text)
    {
        if (c == ' ')
            continue;
        s += c == ',' ? '.' : c;
    }
    if (s.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

std::size_t Utf8Length(std::string_view text)
{
    return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

namespace SZK_LOCAL
{

// A text the format holds whole; row counted from 1 as the sheet shows it.
void CheckText(std::string_view text, std::size_t row, const std::string& column)
{
    if (Utf8Length(text) > kMaxCellText)
        throw EngineError("Tekst komórki arkusza przekracza limit formatu (" + std::to_string(kMaxCellText) +
                          " znaków): wiersz " + std::to_string(row) + ", kolumna \"" + column + "\"");
}

} // namespace SZK_LOCAL

std::vector<SheetColumn> ReadColumns(const Request& req)
{
    std::vector<SheetColumn> cols;
    for (const Request& c : req.child("COLS").children("COL"))
    {
        SheetColumn col;
        col.caption = c.childValue("TRANSLATED");
        if (col.caption.empty())
            col.caption = c.childValue("CURR_NAME");
        if (col.caption.empty())
            col.caption = c.childValue("NAME");
        const std::int64_t type = TextToInt(c.childValue("TYPE"));
        col.numeric = NumericType(type);
        col.decimal = type == 6 || type == 7 || type == 8;
        col.width = std::max(col.width, Utf8Length(col.caption) + 2);
        cols.push_back(std::move(col));
    }
    return cols;
}

Answer ArkuszKalkZapisz(Context& ctx, const Request& req)
{
    std::string path = req.attr("PLIK");
    CheckPath(path);
    std::vector<SheetColumn> cols = ReadColumns(req);
    if (cols.empty())
        throw EngineError(kMsgNoColumns);
    std::vector<Request> rows = req.child("ROWS").children("ROW");
    if (cols.size() > LXW_COL_MAX || rows.size() + 1 > LXW_ROW_MAX)
        throw EngineError(kMsgTooBig);

    // Every cell is checked before the file is begun: all of it or nothing.
    for (std::size_t c = 0; c < cols.size(); ++c)
        SZK_LOCAL::CheckText(cols[c].caption, 1, cols[c].caption);
    std::size_t at = 2;
    for (const Request& row : rows)
    {
        std::size_t c = 0;
        for (const Request& td : row.children("TD"))
        {
            if (c >= cols.size())
                break;
            std::string text = td.text();
            double number = 0;
            if (cols[c].numeric && ReadNumber(text, number) && !std::isfinite(number))
                throw EngineError("Komórka arkusza nie jest liczbą skończoną (\"" +
                                  (text.size() > 40 ? text.substr(0, 40) + "…" : text) + "\"): wiersz " +
                                  std::to_string(at) + ", kolumna \"" + cols[c].caption + "\"");
            SZK_LOCAL::CheckText(text, at, cols[c].caption);
            ++c;
        }
        ++at;
    }

    // Made in a private folder, then put in place whole.
    PrivateWorkbook workbook(kMsgNotWritten);
    const XlsxApi& xlsx = workbook.api();
    lxw_workbook* book = workbook.book();
    lxw_worksheet* sheet = xlsx.addWorksheet(book, "Arkusz1");
    lxw_format* bold = xlsx.addFormat(book);
    xlsx.setBold(bold);
    // Days as day cells in the operator's form, amounts with two decimals.
    lxw_format* day = xlsx.addFormat(book);
    xlsx.setNumFormat(day, OperatorWritesDayFirst(ctx) ? "dd-mm-yyyy" : "yyyy-mm-dd");
    lxw_format* amount = xlsx.addFormat(book);
    xlsx.setNumFormat(amount, "#,##0.00");
    for (std::size_t c = 0; c < cols.size(); ++c)
        xlsx.writeString(sheet, 0, lxw_col_t(c), cols[c].caption.c_str(), bold);
    lxw_row_t r = 1;
    for (const Request& row : rows)
    {
        ctx.checkStop();
        std::size_t c = 0;
        for (const Request& td : row.children("TD"))
        {
            if (c >= cols.size())
                break;
            std::string text = td.text();
            double number = 0;
            if (cols[c].numeric && ReadNumber(text, number))
                xlsx.writeNumber(sheet, r, lxw_col_t(c), number, cols[c].decimal ? amount : nullptr);
            else if (const long serial = cols[c].numeric ? 0 : szk::SheetDaySerial(text))
                xlsx.writeNumber(sheet, r, lxw_col_t(c), double(serial), day);
            else if (!text.empty())
                xlsx.writeString(sheet, r, lxw_col_t(c), text.c_str(), nullptr);
            cols[c].width = std::max(cols[c].width, Utf8Length(text) + 1);
            ++c;
        }
        ++r;
    }
    for (std::size_t c = 0; c < cols.size(); ++c)
        xlsx.setColumn(sheet, lxw_col_t(c), lxw_col_t(c), std::min(double(cols[c].width), kMaxWidth),
                       nullptr);
    std::string bytes = workbook.Finish(kMaxWrittenBytes);
    WriteFileInPlace(path, bytes, EngineOwnFiles(ctx.engine().currentPath()));
    return Answer::Ok();
}

Answer ArkuszKalkDane(Context& ctx, const Request& req)
{
    std::string path = req.attr("PLIK");
    CheckReadPath(path);
    // Read through the file opened here (regular, not followed, never waited
    // on): a name swapped after the check reaches nothing else.
    FileDescriptor input = OpenInputFile(path);
    if (!input.valid())
        throw EngineError(kMsgNoFile);
    const std::string opened = "/proc/self/fd/" + std::to_string(input.get());
    // Rows go into the answer as they are read; the first names the columns.
    std::unique_ptr<TableWriter> table;
    bool textRows = false;
    ReadSpreadsheet(
        opened, [&](const SheetShape& shape) { textRows = shape.rows > kTextRowsThreshold; },
        [&](std::span<const std::string_view> cells)
        {
            if (!table)
            {
                std::vector<Column> columns;
                for (std::string_view name : cells)
                    columns.push_back({std::string(name), kTypeText});
                table = std::make_unique<TableWriter>(std::move(columns), textRows);
                return;
            }
            ctx.checkStop();
            table->beginRow();
            for (std::string_view cell : cells)
                table->cell(cell);
            table->endRow();
        },
        [&] { ctx.checkStop(); });
    if (!table)
        table = std::make_unique<TableWriter>(std::vector<Column>());
    return table->finish();
}

const Handler kSpreadsheetHandlers[] = {
    {"ARKUSZ_KALK", "ZAPISZ", &ArkuszKalkZapisz, kWrite | kOneWriter | AnyOperator()},
    {"ARKUSZ_KALK", "DANE", &ArkuszKalkDane, kRead | AnyOperator()},
};

const Registrar kSpreadsheetRegistrar(kSpreadsheetHandlers);

} // namespace

} // namespace szk::engine
