/*
 * Turns a spreadsheet on disk into a rectangular grid of texts. ReadSpreadsheet checks length and
 * size, picks a reader by the leading bytes, then pads the rows to one width. The zip path unpacks
 * and parses the shared strings first, because sheet cells refer to them by index; the other path
 * asks FreeXL for each cell. Both readers fill the caller's rows, set the error text when they
 * fail, and cut the sheet at the same row and column limits.
 */
#include "SpreadsheetReader.h"

#include "LibraryLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

namespace szk::engine
{

namespace
{

// Applied twice: to the file on disk and to each unpacked zip entry, since a small archive can
// unpack to far more. 64u << 20 is 67108864 bytes.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The zip library, opened when the first .xlsx file is read.
struct ZipApi
{
    static constexpr const char* kFile = "libzip.so.4";
    static constexpr const char* kDescription = "plików ZIP";
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_stat) stat = nullptr;
    decltype(&::zip_fopen) fopen = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;

    std::vector<LibraryEntryPoint> Entries()
    {
        return {Entry(open, "zip_open"),   Entry(discard, "zip_discard"), Entry(stat, "zip_stat"),
                Entry(fopen, "zip_fopen"), Entry(fread, "zip_fread"),     Entry(fclose, "zip_fclose")};
    }
};
// A cell's position comes from the file, so without these limits one far reference would allocate
// a huge grid.
constexpr std::size_t kMaxSheetRows = 200000;
constexpr std::size_t kMaxSheetColumns = 256;

// "B12" -> column 1 (from 0); -1 when it names none.
long CellColumn(std::string_view reference)
{
    long column = 0;
    std::size_t i = 0;
    // Base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28, returned as 27. Stopping after four
    // letters keeps the value small, yet still far beyond kMaxSheetColumns, so ReadXlsx skips such
    // a cell.
    for (; i < reference.size() && i < 4 && std::isalpha(static_cast<unsigned char>(reference[i])); ++i)
        column = column * 26 + (std::toupper(static_cast<unsigned char>(reference[i])) - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// The text of a cell's value, inline string or shared string item (rich
// text runs joined).
std::string NodeText(pugi::xml_node node)
{
    std::string text;
    for (pugi::xml_node child : node.children())
    {
        // Only "t" and "r" children are descended into, so text under other elements, such as
        // phonetic hints, stays out. A missing node has no children and gives an empty text.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (std::string_view(child.name()) == "t" || std::string_view(child.name()) == "r")
            text += NodeText(child);
    }
    return text;
}

bool ReadZipEntry(zip_t* archive, const char* name, std::string& out)
{
    const ZipApi& zip = LibraryApi<ZipApi>();
    zip_stat_t info;
    // The unpacked size must be known and within the limit before out is sized from it.
    if (zip.stat(archive, name, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) || info.size > kMaxFileBytes)
        return false;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip.fopen(archive, name, 0), zip.fclose);
    if (!file)
        return false;
    out.resize(info.size);
    // A short read or an error (-1) counts as failure. An empty entry passes here and is refused
    // by ParseXml, having no root element.
    return zip.fread(file.get(), out.data(), info.size) == static_cast<zip_int64_t>(info.size);
}

bool ParseXml(const std::string& bytes, pugi::xml_document& doc)
{
    return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8) &&
           doc.document_element();
}

bool ReadXlsx(const std::string& path, SheetRows& rows, std::string& error)
{
    const ZipApi& zip = LibraryApi<ZipApi>();
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip.open(path.c_str(), ZIP_RDONLY, &code),
                                                           zip.discard);
    if (!archive)
    {
        error = "Nie można otworzyć pliku arkusza";
        return false;
    }
    std::vector<std::string> shared;
    std::string bytes;
    pugi::xml_document doc;
    // A workbook may lack this entry, so failure here is no error. The texts are copied out
    // because the next ParseXml replaces the contents of doc.
    if (ReadZipEntry(archive.get(), "xl/sharedStrings.xml", bytes) && ParseXml(bytes, doc))
        for (pugi::xml_node si : doc.document_element().children("si"))
            shared.push_back(NodeText(si));
    if (!ReadZipEntry(archive.get(), "xl/worksheets/sheet1.xml", bytes) || !ParseXml(bytes, doc))
    {
        error = "Plik arkusza nie zawiera arkusza danych";
        return false;
    }
    for (pugi::xml_node row : doc.document_element().child("sheetData").children("row"))
    {
        long number = row.attribute("r").as_llong(0);
        // Row numbers start at 1 and may leave gaps: r="5" as the first row gives index 4, and
        // rows 0 to 3 stay empty. A row without a number goes after the last one.
        std::size_t at = number > 0 ? std::size_t(number - 1) : rows.size();
        if (at >= kMaxSheetRows)
            break;
        if (rows.size() <= at)
            rows.resize(at + 1);
        for (pugi::xml_node cell : row.children("c"))
        {
            long column = CellColumn(cell.attribute("r").value());
            // A cell without a usable reference goes right after the row's last filled column.
            if (column < 0)
                column = long(rows[at].size());
            if (std::size_t(column) >= kMaxSheetColumns)
                continue;
            std::string_view type = cell.attribute("t").value();
            std::string text = type == "inlineStr" ? NodeText(cell.child("is")) : NodeText(cell.child("v"));
            if (type == "s")
            {
                char* end = nullptr;
                unsigned long index = std::strtoul(text.c_str(), &end, 10);
                // The whole text must be a number inside the table, else the cell is empty. The
                // check for empty text matters: strtoul would give 0 there and pick the first
                // shared string.
                text = !text.empty() && *end == '\0' && index < shared.size() ? shared[index] : std::string();
            }
            if (rows[at].size() <= std::size_t(column))
                rows[at].resize(column + 1);
            rows[at][column] = std::move(text);
        }
    }
    return true;
}

// A number as the sheet shows it: no exponent, no trailing zeros.
std::string NumberText(double value)
{
    char buffer[64];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 3.0 gives "3".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string XlsCellText(const FreeXL_CellValue& cell)
{
    switch (cell.type)
    {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
        return {};
    }
}

bool ReadXls(const std::string& path, SheetRows& rows, std::string& error)
{
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK)
    {
        // A failed open can still leave a handle that has to be released; the guard below exists
        // only after success.
        if (handle)
            freexl_close(handle);
        error = "Nie można odczytać pliku arkusza";
        return false;
    }
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, &freexl_close);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
    {
        error = "Plik arkusza nie zawiera arkusza danych";
        return false;
    }
    rowCount = std::min<unsigned int>(rowCount, kMaxSheetRows);
    columnCount = std::min<unsigned short>(columnCount, kMaxSheetColumns);
    // Every cell starts empty, so one that FreeXL fails to return simply stays so.
    rows.assign(rowCount, std::vector<std::string>(columnCount));
    for (unsigned int r = 0; r < rowCount; ++r)
        for (unsigned short c = 0; c < columnCount; ++c)
        {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK)
                rows[r][c] = XlsCellText(cell);
        }
    return true;
}

} // namespace

bool ReadSpreadsheet(const std::string& path, SheetRows& rows, std::string& error)
{
    rows.clear();
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    // Also fails for a file shorter than four bytes, which is too short to tell the format.
    if (!in.read(head, 4))
    {
        error = "Podany plik nie istnieje";
        return false;
    }
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which becomes the largest size_t and is refused here too.
    if (static_cast<std::size_t>(in.tellg()) > kMaxFileBytes)
    {
        error = "Plik arkusza jest zbyt duży";
        return false;
    }
    bool zipped = std::string_view(head, 4) == std::string_view("PK\x03\x04", 4);
    if (!(zipped ? ReadXlsx(path, rows, error) : ReadXls(path, rows, error)))
        return false;
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    // Needed for .xlsx, whose rows end at their last stored cell: widths 3, 0 and 5 all become 5.
    for (auto& row : rows)
        row.resize(width);
    return true;
}

} // namespace szk::engine
