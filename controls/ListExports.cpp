#include "controls/ListExports.h"
#include "core/OpenInSpreadsheet.h"
#include "core/ProgramTempFolder.h"
#include <cerrno>
#include <fcntl.h>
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
bool IsPlainNumber(const wxString& text)
{
    static const wxRegEx number("^[+-]?[0-9]+([.,][0-9]+)?$", wxRE_EXTENDED);
    return number.Matches(text);
}
} // namespace SZK_LOCAL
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
    const wxString path = ProgramTempFile(prefix, extension);
    const int fd = path.empty() ? -1 : open(path.utf8_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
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
    return path;
}

void ListExportOpenInSpreadsheet(const wxString& htmlPage)
{
    const wxString path = ListExportWriteTempFile(htmlPage, "vex_", "html");
    if (!path.empty())
        OpenInSpreadsheet(path);
}
} // namespace szk
