#include "controls/ListExports.h"
#include "core/OpenInSpreadsheet.h"
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The private folder of this process's temporary files, removed at exit.
class ListExportsTempFolder
{
public:
    ~ListExportsTempFolder()
    {
        if (!path.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }

    // Made on first use with mode 0700; empty when it cannot be made.
    std::string Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (path.empty())
        {
            std::string pattern = std::string(wxFileName::GetTempDir().fn_str()) + "/szk-XXXXXX";
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (mkdtemp(buffer.data()))
                path = buffer.data();
        }
        return path;
    }

private:
    std::mutex mutex;
    std::string path;
};

ListExportsTempFolder listExportsTempFolder;

bool IsPlainNumber(const wxString& text)
{
    static const wxRegEx number("^[+-]?[0-9]+([.,][0-9]+)?$", wxRE_EXTENDED);
    return number.Matches(text);
}
} // namespace SZK_LOCAL
using namespace SZK_LOCAL;
} // namespace

wxString ListExportCsvField(const wxString& cell)
{
    wxString text = cell;
    if (!text.empty())
    {
        const wxUniChar first = text[0];
        const bool formulaStart =
            first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
        if (formulaStart && !SZK_LOCAL::IsPlainNumber(text))
            text.Prepend("'");
    }
    if (text.find_first_of(";\"\r\n") != wxString::npos)
    {
        text.Replace("\"", "\"\"");
        text = "\"" + text + "\"";
    }
    return text;
}

wxString ListExportCsvLine(const std::vector<wxString>& cells)
{
    wxString line;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        if (i)
            line << ";";
        line << ListExportCsvField(cells[i]);
    }
    line << "\r\n";
    return line;
}

wxString ListExportHtmlText(const wxString& cell)
{
    wxString text = cell;
    text.Replace("&", "&amp;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    text.Replace("\"", "&quot;");
    text.Replace(" ", "&nbsp;");
    return text;
}

wxString ListExportHtmlRow(const std::vector<wxString>& cells)
{
    wxString row = "<tr>";
    for (const wxString& cell : cells)
        row << "<td NOWRAP>" << ListExportHtmlText(cell) << "</td>";
    row << "</tr>\r\n";
    return row;
}

wxString ListExportHtmlTableHead(const std::vector<wxString>& captions)
{
    wxString head = "<font size=-2><table BORDER CELLSPACING=0  ><tr>";
    for (const wxString& caption : captions)
    {
        wxString text = caption;
        text.Replace("&", "&amp;");
        text.Replace("<", "&lt;");
        text.Replace(">", "&gt;");
        head << "<th NOWRAP>" << text << "</th>";
    }
    head << "</tr>\r\n";
    return head;
}

wxString ListExportHtmlTableEnd()
{
    return "</table></font>";
}

wxString ListExportHtmlPage(const wxString& table)
{
    return "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   "
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
           "<title>_raport</title></head><body>&nbsp;<!--NAGLOWEK-->" +
           table + "</body></html>";
}

wxString ListExportWriteTempFile(const wxString& text, const wxString& prefix, const wxString& extension)
{
    const std::string folder = listExportsTempFolder.Get();
    if (folder.empty())
    {
        wxLogError(_(L"Nie można utworzyć pliku tymczasowego"));
        return wxString();
    }
    const std::string suffix = "." + std::string(extension.fn_str());
    std::string pattern = folder + "/" + std::string(prefix.fn_str()) + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
    {
        wxLogError(_(L"Nie można utworzyć pliku tymczasowego"));
        return wxString();
    }
    const wxCharBuffer bytes = text.mb_str(wxCSConv("windows-1250"));
    const char* data = bytes.data();
    size_t left = bytes.length();
    bool ok = true;
    while (left > 0)
    {
        const ssize_t n = write(fd, data, left);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    close(fd);
    if (!ok)
        wxLogError(_(L"Nie można zapisać pliku tymczasowego"));
    return wxString(buffer.data(), wxConvFile);
}

void ListExportOpenInSpreadsheet(const wxString& htmlPage)
{
    const wxString path = ListExportWriteTempFile(htmlPage, "vex_", "html");
    if (!path.empty())
        OpenInSpreadsheet(path);
}
} // namespace szk
