/*
 * Turns the lines of a pupil-number statement into XML and back, and lays the statement out as an
 * HTML page. The counts travel as text, so an empty declared number stays distinct from 0;
 * StatementTotal alone converts its two counts to numbers. The printout is put together from a
 * fixed head, one table row per data row and a fixed tail, the head opening the table that the
 * tail closes.
 */
#include "reports/statements/StatementDocument.h"

#include "core/CommandText.h"
#include "core/XmlHelpers.h"

#include <cstring>
#include <pugixml.hpp>
#include <span>
#include <utility>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Falls back only when the attribute is missing. One that is present but empty gives an empty
// text, which is how a number not declared survives being saved and read.
wxString AttributeOr(pugi::xml_node node, const char* name, const char* absent)
{
    const pugi::xml_attribute a = node.attribute(name);
    return wxString::FromUTF8(a ? a.value() : absent);
}

// The marks that start with # are replaced by Filled. The column captions have to stay in the
// order of the row cells, with the running number in front.
const wchar_t* const kPrintoutHead =
    L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
    L"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"
    L"<title>_raport_meldunek_ilosci_uczniow</title></head><body>\n"
    L"<center><b><font size=+1>Meldunek ilości uczniów</font></b></center><br>\n"
    L"<font size=-1>Grupa: <b>#GRUPA</b></font><br>\n"
    L"<font size=-1>Data: <b>#DATA</b></font><br>\n"
    L"<font size=-1>Opis: <b>#OPIS</b></font><br>\n"
    L"<table WIDTH=\"100%\" BGCOLOR=\"#000000\" CELLSPACING=1 CELLPADDING=2>\n"
    L"<tr BGCOLOR=\"#FFFFFF\"><td><i><font size=-1>L.p.</font></i></td>"
    L"<td ALIGN=CENTER><i><font size=-1>Grupa</font></i></td>"
    L"<td ALIGN=CENTER><i><font size=-1>Il.aktywnych</font></i></td>"
    L"<td ALIGN=CENTER><i><font size=-1>Il.kandydatów</font></i></td>"
    L"<td ALIGN=CENTER><i><font size=-1>Il.razem</font></i></td>"
    L"<td ALIGN=CENTER><i><font size=-1>Il.deklarowana</font></i></td></tr>\n";

// The fixed text with every placeholder replaced by its escaped text; the
// texts put in are not searched again.
wxString Filled(const wxString& fixed, std::span<const std::pair<const char*, wxString>> fills)
{
    wxString out;
    for (std::size_t at = 0; at < fixed.size();)
    {
        bool filled = false;
        // The first mark that matches wins, so no mark may begin with another one placed earlier
        // in the list. Colours such as #FFFFFF match none and are copied as they are.
        for (const auto& [mark, text] : fills)
        {
            const std::size_t length = std::strlen(mark);
            if (fixed.compare(at, length, mark) == 0)
            {
                out += XmlEscape(text);
                at += length;
                filled = true;
                break;
            }
        }
        if (!filled)
            out += fixed[at++];
    }
    return out;
}
} // namespace SZK_LOCAL
} // namespace

wxString BuildStatementBody(const std::vector<StatementLine>& lines)
{
    wxString body = "<?xml version=\"1.0\" encoding=\"windows-1250\" ?><MELDUNEK>";
    for (const StatementLine& line : lines)
        body +=
            FormatCommand("<GRUPA ID_GRUPA=\"%s\" SCIEZKA=\"%s\" IL_AKTYWNYCH=\"%s\" IL_KANDYDATOW=\"%s\" "
                          "IL_DEKLAROWANA=\"%s\"/>",
                          line.groupId, line.path, line.active, line.candidates, line.declared);
    return body + "</MELDUNEK>";
}

bool ParseStatementBody(const wxString& body, std::vector<StatementLine>& lines)
{
    lines.clear();
    const wxScopedCharBuffer utf8 = body.utf8_str();
    pugi::xml_document doc;
    // The text was just converted to UTF-8, so that encoding is named outright and the
    // windows-1250 of the declaration plays no part.
    if (!doc.load_buffer(utf8.data(), utf8.length(), pugi::parse_default, pugi::encoding_utf8) ||
        !doc.document_element())
        return false;
    for (pugi::xml_node n : doc.document_element().children())
    {
        // Text between the elements is passed over. Element names are not checked: each child
        // element of the root makes a line.
        if (n.type() != pugi::node_element)
            continue;
        lines.push_back({SZK_LOCAL::AttributeOr(n, "ID_GRUPA", "0"), SZK_LOCAL::AttributeOr(n, "SCIEZKA", ""),
                         SZK_LOCAL::AttributeOr(n, "IL_AKTYWNYCH", "0"),
                         SZK_LOCAL::AttributeOr(n, "IL_KANDYDATOW", "0"),
                         SZK_LOCAL::AttributeOr(n, "IL_DEKLAROWANA", "0")});
    }
    return true;
}

wxString StatementTotal(const wxString& active, const wxString& candidates)
{
    long a = 0, c = 0;
    // "25" and "3" give "28"; "25" and an empty text give "25".
    if (!active.ToLong(&a))
        a = 0;
    if (!candidates.ToLong(&c))
        c = 0;
    return wxString::Format("%ld", a + c);
}

wxString BuildStatementPrintout(const StatementPrintoutData& data)
{
    // One list serves both the head and the tail; a mark that a text does not contain is simply
    // not used there.
    const std::pair<const char*, wxString> fills[] = {
        {"#GRUPA", data.group},          {"#DATA", data.date},
        {"#OPIS", data.description},     {"#WPISAL", data.enteredBy},
        {"#CZAS_WPISU", data.enteredAt},
    };
    wxString html = SZK_LOCAL::Filled(SZK_LOCAL::kPrintoutHead, fills);
    for (std::size_t i = 0; i < data.rows.size(); ++i)
    {
        const std::vector<wxString>& row = data.rows[i];
        html +=
            wxString::Format("<tr BGCOLOR=\"#FFFFFF\"><td NOWRAP><font size=-1>%d</font></td>", int(i + 1));
        // The path cell is written even for a row without cells; the cells after it are as many as
        // the row has.
        html += "<td><font size=-1>" + XmlEscape(row.empty() ? wxString() : row[0]) + "</font></td>";
        for (std::size_t c = 1; c < row.size(); ++c)
            html += "<td ALIGN=RIGHT NOWRAP><font size=-1>" + XmlEscape(row[c]) + "</font></td>";
        html += "</tr>\n";
    }
    return html + SZK_LOCAL::Filled(
                      L"</table><p><font size=-1>Wpisał: #WPISAL, #CZAS_WPISU</font></body></html>", fills);
}
} // namespace szk
