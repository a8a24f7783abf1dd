#include "core/ImportFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <freexl.h>
#include <zip.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr std::size_t MaxFileBytes = 64u << 20;
constexpr int MaxSheetRows = 200000;
constexpr int MaxSheetColumns = 256;

bool ReadBytes(const wxString& path, std::string& bytes)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bytes.size() <= MaxFileBytes;
}

bool ValidUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const unsigned char c = bytes[i];
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || i + more >= bytes.size() + (more == 0 ? 1 : 0))
            return false;
        for (int k = 1; k <= more; ++k)
            if (i + k >= bytes.size() || (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

// The Polish letters of each code page (lower and upper case).
constexpr unsigned char Cp1250Letters[] = {0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF,
                                           0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF};
constexpr unsigned char Cp852Letters[] = {0xA5, 0x86, 0xA9, 0x88, 0xE4, 0xA2, 0x98, 0xAB, 0xBE,
                                          0xA4, 0x8F, 0xA8, 0x9D, 0xE3, 0xE0, 0x97, 0x8D, 0xBD};

template <std::size_t N> int CountLetters(const std::string& bytes, const unsigned char (&letters)[N])
{
    return int(std::count_if(bytes.begin(), bytes.end(),
                             [&](char c)
                             {
                                 return std::find(std::begin(letters), std::end(letters),
                                                  static_cast<unsigned char>(c)) != std::end(letters);
                             }));
}

// "B12" -> column 1 (from 0); -1 when it names none.
int CellColumn(const wxString& reference)
{
    int column = 0;
    size_t i = 0;
    for (; i < reference.length() && wxIsalpha(reference[i]); ++i)
        column = column * 26 + (wxToupper(reference[i]) - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

wxString NodeText(const wxXmlNode* node)
{
    wxString text;
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent();
        else if (child->GetName() == "t")
            text += NodeText(child);
        else if (child->GetName() == "r")
            text += NodeText(child);
    }
    return text;
}

const wxXmlNode* Child(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

bool ReadZipEntry(zip_t* archive, const char* name, std::string& out)
{
    zip_stat_t info;
    if (zip_stat(archive, name, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) || info.size > MaxFileBytes)
        return false;
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, 0), &zip_fclose);
    if (!file)
        return false;
    out.resize(info.size);
    return zip_fread(file.get(), out.data(), info.size) == static_cast<zip_int64_t>(info.size);
}

bool ParseXml(const std::string& bytes, wxXmlDocument& doc)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return doc.Load(stream) && doc.GetRoot();
}

bool ReadXlsx(const wxString& path, SheetRows& rows, wxString& error)
{
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.fn_str(), ZIP_RDONLY, &code),
                                                           &zip_discard);
    if (!archive)
    {
        error = _("Nie można otworzyć pliku arkusza");
        return false;
    }
    std::vector<wxString> shared;
    std::string bytes;
    wxXmlDocument doc;
    if (ReadZipEntry(archive.get(), "xl/sharedStrings.xml", bytes) && ParseXml(bytes, doc))
        for (const wxXmlNode* si = doc.GetRoot()->GetChildren(); si; si = si->GetNext())
            if (si->GetName() == "si")
                shared.push_back(NodeText(si));
    if (!ReadZipEntry(archive.get(), "xl/worksheets/sheet1.xml", bytes) || !ParseXml(bytes, doc))
    {
        error = _("Plik arkusza nie zawiera arkusza danych");
        return false;
    }
    const wxXmlNode* data = Child(doc.GetRoot(), "sheetData");
    for (const wxXmlNode* row = data ? data->GetChildren() : nullptr; row; row = row->GetNext())
    {
        if (row->GetName() != "row")
            continue;
        long number = 0;
        row->GetAttribute("r").ToLong(&number);
        const size_t at = number > 0 ? size_t(number - 1) : rows.size();
        if (at >= size_t(MaxSheetRows))
            break;
        if (rows.size() <= at)
            rows.resize(at + 1);
        for (const wxXmlNode* cell = row->GetChildren(); cell; cell = cell->GetNext())
        {
            if (cell->GetName() != "c")
                continue;
            int column = CellColumn(cell->GetAttribute("r"));
            if (column < 0)
                column = int(rows[at].size());
            if (column >= MaxSheetColumns)
                continue;
            const wxString type = cell->GetAttribute("t");
            wxString text = type == "inlineStr" ? NodeText(Child(cell, "is")) : NodeText(Child(cell, "v"));
            if (type == "s")
            {
                unsigned long index = 0;
                text = text.ToULong(&index) && index < shared.size() ? shared[index] : wxString();
            }
            if (rows[at].size() <= size_t(column))
                rows[at].resize(column + 1);
            rows[at][column] = text;
        }
    }
    return true;
}

wxString XlsCellText(const FreeXL_CellValue& cell)
{
    switch (cell.type)
    {
    case FREEXL_CELL_INT:
        return wxString::Format("%d", cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
    {
        wxString text = wxString::FromCDouble(cell.value.double_value);
        return text;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? wxString::FromUTF8(cell.value.text_value) : wxString();
    default:
        return wxString();
    }
}

bool ReadXls(const wxString& path, SheetRows& rows, wxString& error)
{
    const void* handle = nullptr;
    if (freexl_open(path.fn_str(), &handle) != FREEXL_OK)
    {
        if (handle)
            freexl_close(handle);
        error = _("Nie można odczytać pliku arkusza");
        return false;
    }
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, &freexl_close);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
    {
        error = _("Plik arkusza nie zawiera arkusza danych");
        return false;
    }
    rowCount = std::min<unsigned int>(rowCount, MaxSheetRows);
    columnCount = std::min<unsigned short>(columnCount, MaxSheetColumns);
    rows.assign(rowCount, std::vector<wxString>(columnCount));
    for (unsigned int r = 0; r < rowCount; ++r)
        for (unsigned short c = 0; c < columnCount; ++c)
        {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK)
                rows[r][c] = XlsCellText(cell);
        }
    return true;
}
} // namespace SZK_LOCAL
} // namespace

TextEncoding DetectTextEncoding(const std::string& bytes)
{
    if (SZK_LOCAL::ValidUtf8(bytes))
        return TextEncoding::Utf8;
    return SZK_LOCAL::CountLetters(bytes, SZK_LOCAL::Cp852Letters) >
                   SZK_LOCAL::CountLetters(bytes, SZK_LOCAL::Cp1250Letters)
               ? TextEncoding::Cp852
               : TextEncoding::Windows1250;
}

bool ReadImportTextFile(const wxString& path, std::vector<wxString>& lines, wxString& error)
{
    std::string bytes;
    if (!SZK_LOCAL::ReadBytes(path, bytes))
    {
        error = _("Podany plik nie istnieje");
        return false;
    }
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    wxString text;
    switch (DetectTextEncoding(bytes))
    {
    case TextEncoding::Utf8:
        text = wxString::FromUTF8(bytes.data(), bytes.size());
        break;
    case TextEncoding::Windows1250:
        text = wxString(bytes.data(), wxCSConv("CP1250"), bytes.size());
        break;
    case TextEncoding::Cp852:
        text = wxString(bytes.data(), wxCSConv("CP852"), bytes.size());
        break;
    }
    if (text.empty() && !bytes.empty())
    {
        error = _(L"Nie można odczytać znaków pliku");
        return false;
    }
    lines.clear();
    wxString line;
    for (wxUniChar c : text)
    {
        if (c == '\n')
        {
            if (line.EndsWith("\r"))
                line.RemoveLast();
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return true;
}

bool IsSpreadsheetFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in && (std::string(head, 4) == "\xD0\xCF\x11\xE0" || std::string(head, 4) == "PK\x03\x04");
}

bool ReadSpreadsheetFile(const wxString& path, SheetRows& rows, wxString& error)
{
    rows.clear();
    std::ifstream in(path.fn_str(), std::ios::binary);
    char head[4] = {};
    if (!in.read(head, 4))
    {
        error = _("Podany plik nie istnieje");
        return false;
    }
    const bool zipped = std::string(head, 4) == "PK\x03\x04";
    if (!(zipped ? SZK_LOCAL::ReadXlsx(path, rows, error) : SZK_LOCAL::ReadXls(path, rows, error)))
        return false;
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.size());
    for (auto& row : rows)
        row.resize(width);
    return true;
}

wxString JoinImportFields(const std::vector<wxString>& cells, wxChar separator)
{
    wxString line;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        if (i > 0)
            line += separator;
        wxString cell = cells[i];
        if (cell.Find(separator) != wxNOT_FOUND || cell.Find('"') != wxNOT_FOUND ||
            cell.Find('\n') != wxNOT_FOUND || cell.Find('\r') != wxNOT_FOUND)
        {
            cell.Replace("\"", "\"\"");
            cell = "\"" + cell + "\"";
        }
        line += cell;
    }
    return line;
}
} // namespace szk
