/*
 * Turns cell texts into CSV or HTML and passes HTML pages to a spreadsheet through a temporary
 * file. For a spreadsheet, ListExportSpreadsheetPage finds each table cell, ShownText reduces it
 * to its visible text, and CellAttributes picks the type marks from that text. The marked page is
 * then encoded in windows-1250, written and opened. Offsets are counted in UTF-8 bytes throughout
 * the marking, and only the writing step changes the encoding.
 */
#include "controls/ListExports.h"
#include "core/OpenInSpreadsheet.h"
#include "core/ProgramTempFolder.h"
#include "engine/include/SpreadsheetCells.h"
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The text a cell shows: tags left out, entities read, blanks at the ends
// dropped (a no-break space stays, as the spreadsheet keeps it).
std::string ShownText(std::string_view html)
{
    std::string text;
    for (std::size_t at = 0; at < html.size();)
    {
        const char c = html[at];
        if (c == '<')
        {
            // A tag that is never closed swallows the rest of the text.
            const std::size_t end = html.find('>', at);
            at = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        if (c == '&')
        {
            // The name may have at most nine characters between "&" and ";". Anything longer,
            // unknown or unclosed leaves the "&" in the text as an ordinary character.
            const std::size_t semi = html.find(';', at);
            const std::string_view name = semi == std::string_view::npos || semi - at > 10
                                              ? std::string_view()
                                              : html.substr(at + 1, semi - at - 1);
            static const std::pair<std::string_view, std::string_view> named[] = {
                {"nbsp", "\xC2\xA0"}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
            bool known = false;
            for (const auto& [entity, shown] : named)
                if (name == entity)
                {
                    text += shown;
                    known = true;
                }
            if (!known && name.size() > 1 && name[0] == '#')
            {
                // The digits start after "#" or "#x": "&#160;" and "&#xA0;" both give code 160.
                const bool hex = name[1] == 'x' || name[1] == 'X';
                const unsigned long code =
                    std::strtoul(std::string(name.substr(hex ? 2 : 1)).c_str(), nullptr, hex ? 16 : 10);
                // Zero and codes past the last Unicode one, 0x10FFFF, are refused, and the entity
                // is then copied as written.
                known = code > 0 && code < 0x110000;
                if (known)
                    text += wxString(wxUniChar(code)).utf8_string();
            }
            if (known)
            {
                at = semi + 1;
                continue;
            }
        }
        text += c;
        ++at;
    }
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos)
        return {};
    return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
}

// The tests run from the most specific to the least: a day first, then an amount, then text to be
// kept as it is. Each result starts with a blank, so it can be put straight into an opening tag.
// The sdval and sdnum pair and the mso-number-format style say the same thing to different
// spreadsheet programs.
std::string CellAttributes(std::string_view shown)
{
    if (shown.empty())
        return {};
    bool yearFirst = false;
    if (const long day = SheetDaySerial(shown, &yearFirst))
        // The office suite takes only a day format it knows by its code.
        return " sdval=\"" + std::to_string(day) + "\" sdnum=\"1045;1045;" +
               (yearFirst ? "YYYY-MM-DD" : "D.MM.YYYY") + "\" style=\"mso-number-format:'Short Date'\"";
    if (std::string money = SheetMoney(shown); !money.empty())
    {
        // The amount must hold a decimal point, as replace would throw without one. "1234.50"
        // becomes "1234,50", to match the comma in the number format.
        const std::string comma = money.replace(money.find('.'), 1, ",");
        return " sdval=\"" + comma +
               "\" sdnum=\"1045;1045;# ##0,00\" style=\"mso-number-format:'\\#\\,\\#\\#0\\.00'\"";
    }
    if (SheetKeepsAsText(shown))
        return " sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\"";
    return {};
}

// Where the cell whose opening tag ends at from ends: at the next cell, row
// or table tag, whichever comes first.
std::size_t CellEnd(const std::string& lower, std::size_t from)
{
    // Start tags count as ends too, because HTML allows a cell without its closing tag. The text
    // must already be in lower case; with no such tag left, the cell runs to the end of the page.
    for (std::size_t at = lower.find('<', from); at != std::string::npos; at = lower.find('<', at + 1))
        for (const std::string_view tag : {"</td", "</th", "<td", "<th", "</tr", "<tr", "</table"})
            if (lower.compare(at, tag.size(), tag) == 0)
                return at;
    return lower.size();
}
} // namespace SZK_LOCAL
} // namespace

wxString ListExportCsvField(const wxString& cell)
{
    // The guard comes before the quoting so that its apostrophe lands inside the quotes: =A1;2
    // becomes '=A1;2 and then "'=A1;2".
    wxString text = wxString::FromUTF8(SheetGuardedText(cell.utf8_string()));
    if (text.find_first_of(";\"\r\n") != wxString::npos)
    {
        text.Replace("\"", "\"\"");
        text = "\"" + text + "\"";
    }
    return text;
}

wxString ListExportCellAttributes(const wxString& cell)
{
    return wxString::FromUTF8(SZK_LOCAL::CellAttributes(SZK_LOCAL::ShownText(cell.utf8_string())));
}

wxString ListExportSpreadsheetPage(const wxString& page)
{
    const std::string html = page.utf8_string();
    // The lower-case copy is changed byte by byte and keeps its length, so a position found in it
    // is valid in html as well.
    std::string lower = html;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    std::string out;
    out.reserve(html.size() + html.size() / 4);
    // Everything in html before this position is already in out.
    std::size_t copied = 0;
    for (std::size_t at = lower.find('<'); at != std::string::npos; at = lower.find('<', at + 1))
    {
        // The character after the name is checked so that "<thead" is not taken for a "<th" cell.
        const bool cell = (lower.compare(at, 3, "<td") == 0 || lower.compare(at, 3, "<th") == 0) &&
                          at + 3 < lower.size() &&
                          (std::isspace(static_cast<unsigned char>(lower[at + 3])) || lower[at + 3] == '>' ||
                           lower[at + 3] == '/');
        if (!cell)
            continue;
        // The end of the opening tag: the first ">" outside a quoted value.
        std::size_t close = at + 3;
        for (char quote = 0; close < lower.size(); ++close)
        {
            const char c = lower[close];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
        }
        // An opening tag without an end stops the search; the rest of the page is copied unchanged
        // after the loop.
        if (close >= lower.size())
            break;
        const std::string_view tag = std::string_view(lower).substr(at, close - at);
        // A cell that already carries the marks keeps them, so marking a page twice does not
        // double them.
        if (tag.find("sdnum") != std::string_view::npos || tag.find("sdval") != std::string_view::npos)
            continue;
        const std::size_t end = SZK_LOCAL::CellEnd(lower, close + 1);
        const std::string attributes = SZK_LOCAL::CellAttributes(
            SZK_LOCAL::ShownText(std::string_view(html).substr(close + 1, end - close - 1)));
        if (attributes.empty())
            continue;
        // In a self-closed tag the attributes go before the slash: "<td/>" is split after "<td".
        const std::size_t insert = close > at && html[close - 1] == '/' ? close - 1 : close;
        out.append(html, copied, insert - copied);
        out += attributes;
        copied = insert;
        at = close;
    }
    out.append(html, copied, std::string::npos);
    return wxString::FromUTF8(out);
}

wxString ListExportCsvLine(const std::vector<wxString>& cells)
{
    // Empty cells keep their separators: "a", "" and "b" give "a;;b". No cells at all give a bare
    // line break.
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
    // The ampersand has to go first, or the "&" of "&lt;" and the other entities would be escaped
    // again.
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
        // Captions keep their ordinary blanks, unlike cells; NOWRAP alone holds them on one line.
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
    // The charset named here has to match the encoding used by ListExportWriteTempFile.
    return "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   "
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
           "<title>_raport</title></head><body>&nbsp;<!--NAGLOWEK-->" +
           table + "</body></html>";
}

wxString ListExportWriteTempFile(const wxString& text, const wxString& prefix, const wxString& extension)
{
    const wxString path = ProgramTempFile(prefix, extension);
    // Without O_CREAT the open works only on a file that ProgramTempFile has already made.
    // O_CLOEXEC keeps the descriptor from programs started later.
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
        // write may take fewer bytes than asked, so the loop moves on by what was taken; a call
        // interrupted by a signal is repeated.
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
    const wxString path = ListExportWriteTempFile(ListExportSpreadsheetPage(htmlPage), "vex_", "html");
    if (!path.empty())
        OpenInSpreadsheet(path);
}
} // namespace szk
