/*
 * Reads import data from text files and spreadsheets and writes cells back as separated text
 * lines. A text file is read whole, its encoding is detected from the bytes, and the converted
 * text is cut into lines. A spreadsheet is read by the engine through a query, and its rows are
 * copied out with the column names first. IsSpreadsheetFile lets a caller choose between the two
 * readers. Both readers return false with a message in error when they fail.
 */
#include "core/ImportFiles.h"

#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// 64 MiB, or 67,108,864 bytes; a file of exactly this size is still accepted.
constexpr std::size_t MaxFileBytes = 64u << 20;

// The bytes of a regular file of at most MaxFileBytes: a FIFO or a device
// in its place is refused once opened, never waited on or read without end.
bool ReadBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    // The checks use the opened descriptor and not the path, so they concern the very file that is
    // read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= MaxFileBytes;
    char buffer[65536];
    while (ok)
    {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is repeated and is not taken for a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // Zero is the end of the file and a success; a negative result is a read error.
            ok = n == 0;
            break;
        }
        bytes.append(buffer, std::size_t(n));
        // Checked again while reading, as the file may grow after its size was taken.
        ok = bytes.size() <= MaxFileBytes;
    }
    ::close(fd);
    return ok;
}

bool ValidUtf8(const std::string& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size())
    {
        const unsigned char c = bytes[i];
        // The lead byte's top bits give the number of bytes that follow: 0xC5 >> 5 is 6, so one;
        // 0xE2 >> 4 is 14, so two. A byte such as 0xB9 fits no pattern and gives -1.
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the data is refused. The extra 1 for single bytes keeps
        // the last plain character from failing this test.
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
// 0xA5 and 0x8F stand in both tables, so they add the same to both counts and do not sway the
// choice.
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

} // namespace SZK_LOCAL
} // namespace

// UTF-8 is tried first because text in the other code pages seldom forms valid sequences. Plain
// ASCII also ends there. On equal counts, such as none at all, Windows-1250 is chosen.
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
    // The byte order mark is removed, or it would become part of the first line's first field.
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
    // Text that is empty although there were bytes means the conversion failed. An empty file
    // passes and gives no lines. Until this point the caller's lines are untouched.
    if (text.empty() && !bytes.empty())
    {
        error = _(L"Nie można odczytać znaków pliku");
        return false;
    }
    // A line ends at LF, CR LF or a lone CR.
    lines.clear();
    wxString line;
    bool afterCr = false;
    for (wxUniChar c : text)
    {
        // The CR has already ended the line, so its LF is dropped: "a", CR, LF, "b" gives two
        // lines, not three. Blank lines between others are kept.
        if (c == '\n' && afterCr)
        {
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == '\n' || c == '\r')
        {
            lines.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    // Keeps a last line without a line end; a file that ends with one gets no extra empty line.
    if (!line.empty())
        lines.push_back(line);
    return true;
}

// Goes by the first four bytes, not by the extension. A file that is missing or shorter than that
// fails the read and gives false.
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
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<ARKUSZ_KALK TYP_AKCJI=\"DANE\" PLIK=\"%s\" />", path), false))
    {
        error = LastEngineMessage;
        return false;
    }
    TEngineRecordset sheet;
    sheet.AttachQuery(query);
    const int width = sheet.GetColumnCount();
    std::vector<wxString> header;
    // Columns count from 1. The names become row 0, so a sheet without data still gives one row,
    // and data starts at index 1.
    for (int c = 1; c <= width; ++c)
        header.push_back(sheet.GetColumnName(c, TFieldNameKind::Original));
    rows.push_back(std::move(header));
    for (sheet.First(); !sheet.Eof(); sheet.Next())
    {
        std::vector<wxString> row;
        for (int c = 1; c <= width; ++c)
            row.push_back(sheet.GetFieldAt(c));
        rows.push_back(std::move(row));
    }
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
            // Inner quotes are doubled before the outer ones are added, or those would be doubled
            // too. With a semicolon as separator, the cells a;b and c"d become "a;b";"c""d".
            cell.Replace("\"", "\"\"");
            cell = "\"" + cell + "\"";
        }
        line += cell;
    }
    return line;
}
} // namespace szk
