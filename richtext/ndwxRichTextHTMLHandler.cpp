/*
 * Writes a rich-text buffer as HTML by walking its paragraphs and the objects in each. DoSaveFile
 * resets the state, opens the outer table and, for each paragraph, calls BeginParagraph, then
 * WriteRun for its texts, then EndParagraph. BeginParagraph records in inRow or m_inTable what it
 * opened, and EndParagraph closes by those flags. Open lists outlive a paragraph: m_indents and
 * m_listTypes hold them as parallel stacks until CloseLists shuts them.
 */
#include "richtext/ndwxRichTextHTMLHandler.h"
#include <wx/txtstrm.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString ndwxRichTextHTMLHandlerTableOpen =
    "<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"100%\">\n";

bool IsList(const wxRichTextAttr& style)
{
    return style.HasBulletStyle() && style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE;
}
} // namespace SZK_LOCAL
} // namespace

ndwxRichTextHTMLHandler::ndwxRichTextHTMLHandler()
    : wxRichTextHTMLHandler("HTML", "html", wxRICHTEXT_TYPE_HTML)
{
    SetProgramFontSizes();
}

void ndwxRichTextHTMLHandler::SetProgramFontSizes()
{
    // A point size takes the first entry not below it: 10 points falls under 11 and becomes font
    // size 3. The last entry catches sizes above 22.
    static const int sizes[] = {7, 9, 11, 12, 14, 22, 100};
    wxArrayInt mapping;
    for (int size : sizes)
        mapping.Add(size);
    SetFontSizeMapping(mapping);
}

wxString ndwxRichTextHTMLHandler::ExpandTabs(const wxString& text, int width)
{
    if (width <= 0)
        width = 1;
    wxString out;
    out.reserve(text.length());
    int column = 0;
    for (wxUniChar c : text)
    {
        if (c != '\t')
        {
            out += c;
            ++column;
            continue;
        }
        // At width 5 a tab after two characters gives 3 spaces and moves to column 5; a tab at
        // column 5 gives a full 5.
        const int count = width - column % width;
        for (int i = 0; i < count; ++i)
            out += "&nbsp;";
        column += count;
    }
    return out;
}

bool ndwxRichTextHTMLHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    tabWidth = 5;
    m_buffer = buffer;
    ClearTemporaryImageLocations();

    wxTextOutputStream out(stream, wxEOL_DOS, wxConvUTF8);
    const wxRichTextAttr currentStyle = buffer->GetAttributes();

    if ((GetFlags() & OPTION_FRAGMENT) == 0)
        out << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=windows-1250\"></head><body>\n";
    out << SZK_LOCAL::ndwxRichTextHTMLHandlerTableOpen;
    OutputFont(currentStyle, out);
    out << "\n";

    // The handler can be used for more than one save, so nothing left open by an earlier one may
    // carry over.
    m_font = false;
    m_inTable = false;
    inRow = false;
    m_indents.Clear();
    m_listTypes.Clear();

    for (wxRichTextObjectList::compatibility_iterator node = buffer->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* para = wxDynamicCast(node->GetData(), wxRichTextParagraph);
        if (!para)
            continue;
        const wxRichTextAttr paraStyle(para->GetCombinedAttributes());
        BeginParagraph(paraStyle, out);
        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            wxRichTextObject* obj = child->GetData();
            auto* text = wxDynamicCast(obj, wxRichTextPlainText);
            if (text && !text->IsEmpty())
            {
                const wxRichTextAttr runStyle(para->GetCombinedAttributes(obj->GetAttributes()));
                WriteRun(currentStyle, paraStyle, runStyle, text->GetText(), out);
            }
            else
                out << "<br>";
            auto* image = wxDynamicCast(obj, wxRichTextImage);
            if (image && !image->IsEmpty())
            {
                // WriteImage bypasses the text stream, so the text so far has to reach the stream
                // below first to keep the order.
                out.Flush();
                WriteImage(image, stream);
            }
        }
        EndParagraph(paraStyle, out);
        out << "\n";
    }

    CloseLists(-1, out);
    out << "</font>";
    out << "</td></tr></table><p>";
    if ((GetFlags() & OPTION_FRAGMENT) == 0)
        out << "</body></html>";
    out << "\n";
    out.Flush();
    m_buffer = nullptr;
    return true;
}

void ndwxRichTextHTMLHandler::BeginParagraph(const wxRichTextAttr& style, wxTextOutputStream& out)
{
    // The break element has to stand between tables, so the outer table is closed before it and
    // opened again after it.
    if (style.HasPageBreak())
    {
        out << "</td></tr></table>";
        out << "<div style=\"page-break-after:always\"></div>\n";
        out << SZK_LOCAL::ndwxRichTextHTMLHandlerTableOpen;
    }

    if (!style.HasLeftIndent() || style.GetLeftIndent() == 0)
    {
        CloseLists(-1, out);
        inRow = true;
        out << wxString::Format("<tr><td align=\"%s\">", GetAlignment(style));
        OutputFont(style, out);
    }
    else if (SZK_LOCAL::IsList(style))
    {
        const int indent = style.GetLeftIndent();
        // Lists deeper than this indent are closed first. With items at 100, 200 and 100, the
        // second opens a nested list and the third closes it and continues the first.
        CloseLists(indent, out);
        if (m_indents.IsEmpty() || m_indents.Last() < indent)
        {
            m_indents.Add(indent);
            wxString tag;
            m_listTypes.Add(TypeOfList(style, tag));
            out << wxString::Format("<p align=\"%s\">", GetAlignment(style)) << tag;
        }
        out << "<li> ";
    }
    else
    {
        CloseLists(-1, out);
        // Tenths of a millimetre are divided by 4 to give pixels: left 200 with sub-indent -100
        // gives 25. The first line then starts further right than the rest, and SymbolicIndent
        // supplies the other 100 as spaces.
        const int width = (style.GetLeftIndent() + style.GetLeftSubIndent()) / 4;
        out << wxString::Format("<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"%d\"></td><td>",
                                width);
        OutputFont(style, out);
        if (style.GetLeftSubIndent() < 0)
            out << SymbolicIndent(-style.GetLeftSubIndent());
        m_inTable = true;
    }
}

// Must get the style BeginParagraph got, as HasFont decides whether there is a font element to
// close. A list item sets neither flag and closes nothing here.
void ndwxRichTextHTMLHandler::EndParagraph(const wxRichTextAttr& style, wxTextOutputStream& out)
{
    if (m_inTable)
    {
        if (style.HasFont())
            out << "</font>";
        out << "</td></tr></table>\n";
        m_inTable = false;
    }
    if (inRow)
    {
        if (style.HasFont())
            out << "</font>";
        out << "</td></tr>\n";
        inRow = false;
    }
}

void ndwxRichTextHTMLHandler::WriteRun(const wxRichTextAttr& currentStyle, const wxRichTextAttr& paraStyle,
                                       const wxRichTextAttr& runStyle, const wxString& text,
                                       wxTextOutputStream& out)
{
    BeginCharacterFormatting(currentStyle, runStyle, paraStyle, out);
    if (!text.empty())
    {
        wxString html = text;
        // Upper-casing comes before the entities are put in, as it would change their names too.
        if (runStyle.HasTextEffects() && (runStyle.GetTextEffects() & wxTEXT_ATTR_EFFECT_CAPITALS))
            html.MakeUpper();
        // The ampersand goes first, because the later steps insert entities of their own that must
        // stay as they are. The line break comes last so that its tag is not escaped.
        html.Replace("&", "&amp;");
        html = ExpandTabs(html, tabWidth);
        html.Replace("<", "&lt;");
        html.Replace(">", "&gt;");
        html.Replace("\"", "&quot;");
        html.Replace(wxString(wxRichTextLineBreakChar), "<br>");
        out << html;
    }
    EndCharacterFormatting(currentStyle, runStyle, paraStyle, out);
}
} // namespace szk
