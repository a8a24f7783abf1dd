/*
 * Converts formatted text between stored XML, a wxRichTextBuffer and HTML. Loading first rewrites
 * the encoding named in the XML declaration, then feeds the parser UTF-8 bytes. The two writers
 * collect a handler's output in a string and give it back only when the handler succeeded.
 * RichTextXmlToHtml chains load and write on a buffer of its own.
 */
#include "richtext/RichTextXmlToHtml.h"
#include "richtext/ndwxRichTextHTMLHandler.h"
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The text reaches the parser as UTF-8, so its declaration must say so.
wxString DeclareUtf8(const wxString& xml)
{
    size_t start = 0;
    while (start < xml.length() && wxIsspace(xml[start]))
        ++start;
    if (xml.compare(start, 5, "<?xml") != 0)
        return xml;
    const size_t end = xml.find("?>", start);
    if (end == wxString::npos)
        return xml;
    // A match past the end of the declaration belongs to the content and must stay as it is.
    const size_t name = xml.find("encoding", start);
    if (name == wxString::npos || name > end)
        return xml;
    // Skips the 8 letters of the attribute name to find its opening quote. With
    // encoding='ISO-8859-2' the text up to that quote is kept, UTF-8 is put in, and the rest
    // follows from the closing quote on.
    size_t open = name + 8;
    while (open < end && xml[open] != '"' && xml[open] != '\'')
        ++open;
    if (open >= end)
        return xml;
    const size_t close = xml.find(xml[open], open + 1);
    if (close == wxString::npos || close > end)
        return xml;
    return xml.substr(0, open + 1) + "UTF-8" + xml.substr(close);
}
} // namespace SZK_LOCAL
} // namespace

bool LoadRichTextXml(wxRichTextBuffer& buffer, const wxString& xml)
{
    // The converted bytes live in the string, which must outlive the stream.
    const wxString text = SZK_LOCAL::DeclareUtf8(xml);
    const wxScopedCharBuffer bytes = text.utf8_str();
    wxMemoryInputStream in(bytes.data(), bytes.length());
    wxRichTextXMLHandler handler("XML", "xml", wxRICHTEXT_TYPE_XML);
    handler.SetFlags(0);
    bool ok;
    {
        wxLogNull quiet;
        buffer.SetDefaultStyle(wxRichTextAttr());
        ok = handler.LoadFile(&buffer, in);
    }
    // A failed read may leave no paragraph at all, which no editor can show.
    if (buffer.GetChildCount() == 0)
        buffer.Reset();
    // The ranges are renumbered for the new content, and the old layout is marked stale so that
    // the next layout covers everything.
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    return ok;
}

wxString SaveRichTextXml(wxRichTextBuffer& buffer)
{
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    wxRichTextXMLHandler handler("XML", "xml", wxRICHTEXT_TYPE_XML);
    // Without flags the handler leaves a style sheet out of the XML.
    handler.SetFlags(0);
    bool ok;
    {
        wxLogNull quiet;
        ok = handler.SaveFile(&buffer, out);
    }
    return ok ? out.GetString() : wxString();
}

wxString WriteRichTextHtml(wxRichTextBuffer& buffer, int options)
{
    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    ndwxRichTextHTMLHandler handler;
    handler.SetFlags(options);
    handler.SetProgramFontSizes();
    const bool ok = handler.SaveFile(&buffer, out);
    // Called after a failed save too, which is why the result is kept in ok first.
    handler.DeleteTemporaryImages();
    return ok ? out.GetString() : wxString();
}

wxString RichTextXmlToHtml(const wxString& xml)
{
    if (xml.empty())
        return wxString();
    wxRichTextBuffer buffer;
    LoadRichTextXml(buffer, xml);
    return WriteRichTextHtml(buffer, ndwxRichTextHTMLHandler::OPTION_DOCUMENT);
}
} // namespace szk
