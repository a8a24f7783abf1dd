/*
 * Turns XML text into wxXmlNode trees in one forward pass, and reads or extends such trees.
 * ParseXmlText runs a parser that keeps a cursor into the caller's string, a stack of open
 * elements and the first error; ParseXmlString and LoadXmlFile copy its tree into the caller's
 * node and report a failure to the user. AppendTableRows is a narrower reader for bare table rows
 * and gives up on any other markup. Both readers decode text through AppendXmlCharacterData, which
 * leaves rarer references to the general decoder.
 */
#include "core/XmlTextHelpers.h"

#include "core/TextHelpers.h"
#include "core/XmlCharacters.h"
#include "core/XmlHelpers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
using namespace XmlCharacters;

// Empty text counts as white too, since the loop then finds nothing against it.
bool IsWhiteOnly(const wxString& text)
{
    const wchar_t* const end = text.wx_str() + text.length();
    for (const wchar_t* c = text.wx_str(); c < end; ++c)
        if (!IsSpace(*c))
            return false;
    return true;
}

// A node made through the toolkit's inline constructor and setters: the
// same node as the out-of-line constructor makes, without the temporary
// string its default content argument builds.
wxXmlNode* NewXmlNode(wxXmlNodeType type, const wxString& name, const wxString& content)
{
    auto* node = new wxXmlNode();
    node->SetType(type);
    // A new node already has an empty name and content, so empty arguments need no setter call.
    if (!name.empty())
        node->SetName(name);
    if (!content.empty())
        node->SetContent(content);
    return node;
}

// Names are short: compared in place rather than through the C library.
bool SameText(const wchar_t* begin, const wchar_t* end, const wxString& text)
{
    // Equal lengths let one end test bound both pointers in the loop.
    if (size_t(end - begin) != text.length())
        return false;
    for (const wchar_t* known = text.wx_str(); begin < end; ++begin, ++known)
        if (*begin != *known)
            return false;
    return true;
}

// Decodes one reference starting at p ('&'); p moves past the ';'.
bool Reference(const wchar_t*& p, const wchar_t* end, wxString& out)
{
    // The ';' may stand at most 12 characters after the '&'. The longest plain form, "&#x10FFFF;",
    // has it at 9, and a stray '&' in a long text is refused without a scan to the end.
    const wchar_t* semi = p + 1;
    while (semi < end && *semi != ';' && semi - p < 12)
        ++semi;
    if (semi >= end || *semi != ';')
        return false;
    const std::wstring_view name(p + 1, size_t(semi - p - 1));
    if (name == L"lt")
        out += '<';
    else if (name == L"gt")
        out += '>';
    else if (name == L"amp")
        out += '&';
    else if (name == L"quot")
        out += '"';
    else if (name == L"apos")
        out += '\'';
    else if (name.size() >= 2 && name[0] == '#')
    {
        // Digits are gathered from the left: "&#65;" gives 6, then 6 * 10 + 5 = 65, the letter A;
        // "&#x41;" gives 4, then 4 * 16 + 1 = 65 as well.
        unsigned long code = 0;
        // Only a small 'x' marks hexadecimal, as XML has it; in "&#X41;" the 'X' is read as a
        // decimal digit and refused.
        const bool hex = name[1] == 'x';
        const size_t from = hex ? 2 : 1;
        // "&#x;" has no digits at all: its name has 2 characters and the digits would start at 2.
        if (from >= name.size())
            return false;
        for (size_t i = from; i < name.size(); ++i)
        {
            const wchar_t c = name[i];
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            code = code * (hex ? 16 : 10) + unsigned(digit);
            // Tested after every digit, so a long row of digits is refused before the number can
            // overflow.
            if (code > 0x10FFFF)
                return false;
        }
        // Zero, halves of surrogate pairs and these two noncharacters are not XML characters, even
        // when written as numbers.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
            return false;
        out += wxUniChar(wxUint32(code));
    }
    else
        return false;
    // p moves only on success, so after a failure it still points at the '&'.
    p = semi + 1;
    return true;
}

// Builds wxXmlNode trees straight from the text.
class XmlTextHelpersParser
{
public:
    // The pointers reach into the caller's string, which must outlive the parser and stay
    // unchanged while it runs.
    XmlTextHelpersParser(const wxString& text) : begin(text.wx_str()), p(begin), end(begin + text.length()) {}

    std::unique_ptr<wxXmlNode> Parse()
    {
        // A byte order mark left at the start of the decoded text is not part of the document.
        if (p < end && *p == 0xFEFF)
            ++p;
        if (!SkipMisc())
            return nullptr;
        if (p >= end || *p != '<')
            return Fail("no root element");
        std::unique_ptr<wxXmlNode> root(ParseElement());
        if (!root)
            return nullptr;
        if (!SkipMisc())
            return nullptr;
        if (p < end)
            return Fail("text after the root element");
        return root;
    }

    wxString error;

private:
    // Limit on elements open at once, the root included. Parsing uses its own stack, but searches
    // such as FindXmlNodeFrom call themselves once per level, so this also bounds how deep they
    // go. An empty-element tag is never pushed and does not count.
    static constexpr size_t maxDepth = 2000;

    // An element whose end tag has not come yet, with its last child so far (null at first), so
    // that a new child is added without walking its siblings. The nodes belong to the tree, not to
    // the stack.
    struct Open
    {
        wxXmlNode* node;
        wxXmlNode* last;
    };

    std::nullptr_t Fail(const char* what)
    {
        if (error.empty())
        {
            int line = 1;
            const wchar_t* lineStart = begin;
            for (const wchar_t* q = begin; q < p && q < end; ++q)
                if (*q == '\n')
                {
                    ++line;
                    lineStart = q + 1;
                }
            error.Printf("%s at line %d, column %d", what, line, int(std::min(p, end) - lineStart) + 1);
        }
        return nullptr;
    }

    bool StartsWith(const wchar_t* s) const
    {
        const wchar_t* q = p;
        for (; *s; ++s, ++q)
            if (q >= end || *q != *s)
                return false;
        return true;
    }

    // Moves p past the given terminator; false when it never comes.
    bool SkipPast(const wchar_t* terminator)
    {
        // On failure p stays where the construct began, and the error names that place.
        const std::wstring_view rest(p, size_t(end - p));
        const size_t at = rest.find(terminator);
        if (at == std::wstring_view::npos)
            return false;
        p += at + wcslen(terminator);
        return true;
    }

    // Whitespace, comments, processing instructions and a DOCTYPE.
    bool SkipMisc()
    {
        for (;;)
        {
            while (p < end && IsSpace(*p))
                ++p;
            // The XML declaration is skipped like any other instruction; its encoding has no
            // effect here, as the text is already decoded.
            if (StartsWith(L"<?"))
            {
                if (!SkipPast(L"?>"))
                    return Fail("unterminated processing instruction"), false;
            }
            else if (StartsWith(L"<!--"))
            {
                if (!SkipPast(L"-->"))
                    return Fail("unterminated comment"), false;
            }
            else if (StartsWith(L"<!DOCTYPE"))
            {
                // A '>' inside the square brackets belongs to a declaration there, so only one
                // outside them ends the DOCTYPE. Entities declared inside are not kept, and a
                // reference to one fails later.
                int depth = 0;
                for (p += 9; p < end; ++p)
                {
                    if (*p == '[')
                        ++depth;
                    else if (*p == ']')
                        --depth;
                    else if (*p == '>' && depth <= 0)
                        break;
                }
                if (p >= end)
                    return Fail("unterminated DOCTYPE"), false;
                ++p;
            }
            else
                return true;
        }
    }

    bool SkipName()
    {
        if (p >= end || !IsNameStart(*p))
            return Fail("bad name"), false;
        while (p < end && IsNameChar(*p))
            ++p;
        return true;
    }

    bool ReadName(wxString& name)
    {
        const wchar_t* start = p;
        if (!SkipName())
            return false;
        name.assign(start, size_t(p - start));
        return true;
    }

    bool ReadAttributeValue(wxString& value)
    {
        // The caller has checked that p is at a quote. The value runs to the same kind of quote,
        // so the other kind may appear inside it.
        const wchar_t quote = *p++;
        const wchar_t* start = p;
        // Stays true while nothing needs decoding; the value is then copied in one piece and the
        // second pass is skipped.
        bool plain = true;
        while (p < end && *p != quote)
        {
            const wchar_t c = *p;
            if (c == '<')
                return Fail("'<' in an attribute value"), false;
            if (c == '&' || c == '\t' || c == '\n' || c == '\r')
                plain = false;
            ++p;
        }
        if (p >= end)
            return Fail("unterminated attribute value"), false;
        const wchar_t* stop = p++;
        if (plain)
        {
            value.assign(start, size_t(stop - start));
            return true;
        }
        // XML turns line ends and tabs in attribute values into blanks, but not those written as
        // references: a raw tab becomes a blank, while "&#9;" stays a tab because Reference adds
        // it directly.
        value.clear();
        for (const wchar_t* q = start; q < stop;)
        {
            const wchar_t c = *q;
            if (c == '&')
            {
                if (!Reference(q, stop, value))
                {
                    // Puts the cursor back from the closing quote to the faulty '&', so that the
                    // error shows its place.
                    p = q;
                    return Fail("bad reference"), false;
                }
                continue;
            }
            // Skips the '\r' of a pair, so that "\r\n" gives one blank and not two.
            if (c == '\r' && q + 1 < stop && q[1] == '\n')
                ++q;
            value += (c == '\t' || c == '\n' || c == '\r') ? wchar_t(' ') : c;
            ++q;
        }
        return true;
    }

    // Start tag at p ('<'); null on error. Sets selfClosed.
    wxXmlNode* ReadStartTag(bool& selfClosed)
    {
        ++p;
        // Siblings mostly share their name: the buffer keeps the last one.
        const wchar_t* name = p;
        if (!SkipName())
            return nullptr;
        if (!SameText(name, p, nameBuffer))
            nameBuffer.assign(name, size_t(p - name));
        // Owns the node until the tag is complete: each error return below frees it with the
        // attributes linked so far.
        std::unique_ptr<wxXmlNode> node(NewXmlNode(wxXML_ELEMENT_NODE, nameBuffer, noText));
        wxXmlAttribute* lastAttr = nullptr;
        for (;;)
        {
            // Remembers where the blanks began: if p has not moved and the tag does not end here,
            // two parts touch, as in a="1"b="2", which is not well-formed.
            const wchar_t* before = p;
            while (p < end && IsSpace(*p))
                ++p;
            if (p >= end)
                return Fail("unterminated start tag");
            if (*p == '>')
            {
                ++p;
                selfClosed = false;
                return node.release();
            }
            if (*p == '/')
            {
                if (p + 1 >= end || p[1] != '>')
                    return Fail("bad empty-element tag");
                p += 2;
                selfClosed = true;
                return node.release();
            }
            if (p == before)
                return Fail("missing blank before an attribute");
            if (!ReadName(attrName))
                return nullptr;
            while (p < end && IsSpace(*p))
                ++p;
            if (p >= end || *p != '=')
                return Fail("missing '='");
            ++p;
            while (p < end && IsSpace(*p))
                ++p;
            if (p >= end || (*p != '"' && *p != '\''))
                return Fail("attribute value without quotes");
            if (!ReadAttributeValue(value))
                return nullptr;
            // Checked before the new attribute is made, so names stay unique within an element and
            // a lookup by name has one answer.
            for (wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
                if (a->GetName() == attrName)
                    return Fail("duplicate attribute");
            auto* attr = new wxXmlAttribute();
            attr->SetName(attrName);
            attr->SetValue(value);
            // Following the last attribute keeps them in text order without walking the chain.
            if (lastAttr)
                lastAttr->SetNext(attr);
            else
                node->SetAttributes(attr);
            lastAttr = attr;
        }
    }

    static void Link(Open& parent, wxXmlNode* child) { LinkXmlChild(parent.node, parent.last, child); }

    // Turns the text gathered so far into one node of the open element. Comments and instructions
    // do not call this, so "a<!-- x -->b" becomes the single text "ab". Runs of blanks alone, such
    // as indentation, make no node; blanks around real text are kept.
    void FlushText(Open& parent, wxString& pending)
    {
        if (!pending.empty())
        {
            if (!IsWhiteOnly(pending))
                Link(parent, NewXmlNode(wxXML_TEXT_NODE, noText, pending));
            pending.clear();
        }
    }

    // Reads the element at p with all it holds, in a loop instead of by recursion. Each node is
    // linked below the root as soon as it is made, so an error return frees the whole partial tree
    // through the root's pointer.
    wxXmlNode* ParseElement()
    {
        bool selfClosed = false;
        std::unique_ptr<wxXmlNode> root(ReadStartTag(selfClosed));
        if (!root || selfClosed)
            return root.release();
        // Open elements; answers nest a few levels, so the stack grows only
        // as deep as the text goes.
        std::vector<Open> stack;
        stack.reserve(16);
        stack.push_back({root.get(), nullptr});
        wxString pending;
        // The stack empties when the root's own end tag is read; what follows it is left to Parse.
        while (!stack.empty())
        {
            // Character data up to the next markup.
            const wchar_t* start = p;
            // Only references and carriage returns need decoding; other text is appended as it
            // stands.
            bool plain = true;
            while (p < end && *p != '<')
            {
                if (*p == '&' || *p == '\r')
                    plain = false;
                ++p;
            }
            if (p > start)
            {
                if (plain)
                    pending.append(start, size_t(p - start));
                else if (!AppendXmlCharacterData(start, p, pending))
                    return Fail("bad reference in text");
            }
            if (p >= end)
                return Fail("unclosed element");
            // Points into the vector, so it must not be used after the push_back below, which may
            // move the elements.
            Open& top = stack.back();
            if (p + 1 < end && p[1] == '/')
            {
                // Before the pop, so that text in front of the end tag goes to the element being
                // closed and not to its parent.
                FlushText(top, pending);
                p += 2;
                const wchar_t* name = p;
                if (!SkipName())
                    return nullptr;
                if (!SameText(name, p, top.node->GetName()))
                    return Fail("mismatched end tag");
                while (p < end && IsSpace(*p))
                    ++p;
                if (p >= end || *p != '>')
                    return Fail("bad end tag");
                ++p;
                stack.pop_back();
            }
            else if (StartsWith(L"<!--"))
            {
                if (!SkipPast(L"-->"))
                    return Fail("unterminated comment");
            }
            else if (StartsWith(L"<![CDATA["))
            {
                // Text before the section becomes a node of its own, which keeps the order of text
                // and CDATA.
                FlushText(top, pending);
                p += 9;
                const std::wstring_view rest(p, size_t(end - p));
                const size_t close = rest.find(L"]]>");
                if (close == std::wstring_view::npos)
                    return Fail("unterminated CDATA section");
                wxString content(p, close);
                if (content.find('\r') != wxString::npos)
                {
                    // Pairs first: replacing each '\r' at once would turn "\r\n" into two line
                    // ends.
                    content.Replace("\r\n", "\n");
                    content.Replace("\r", "\n");
                }
                // The content is taken literally, so "&lt;" stays four characters, and a section
                // of blanks alone is kept, unlike ordinary text.
                Link(top, NewXmlNode(wxXML_CDATA_SECTION_NODE, cdataName, content));
                p += close + 3;
            }
            else if (StartsWith(L"<?"))
            {
                if (!SkipPast(L"?>"))
                    return Fail("unterminated processing instruction");
            }
            else if (StartsWith(L"<!"))
                return Fail("unexpected declaration");
            else
            {
                FlushText(top, pending);
                wxXmlNode* child = ReadStartTag(selfClosed);
                if (!child)
                    return nullptr;
                // Linked before the depth test, so that a failure there frees the child with the
                // tree.
                Link(top, child);
                if (!selfClosed)
                {
                    if (stack.size() >= maxDepth)
                        return Fail("elements nested too deeply");
                    stack.push_back({child, nullptr});
                }
            }
        }
        return root.release();
    }

    // Members are initialised in the order declared here, and p and end are computed from begin,
    // so begin must stay first.
    const wchar_t* begin;
    const wchar_t* p;
    const wchar_t* end;
    const wxString noText; // text nodes carry no name, elements no content
    const wxString cdataName = "cdata";
    // Reused for every element and attribute: the tree gets exact copies.
    wxString nameBuffer;
    wxString attrName;
    wxString value;
};
} // namespace SZK_LOCAL
} // namespace

// Appends the run with its references decoded and its line ends made '\n'; false at a bad
// reference or a '<', with out unchanged, since it is written only at the end. "a&lt;b\r\n" has 8
// characters and gives the 4 of "a<b\n".
bool AppendXmlCharacterData(const wchar_t* begin, const wchar_t* end, wxString& out)
{
    // Decoded in place: the text never grows, and the references a page's
    // markup is full of are read without a call.
    std::wstring decoded(size_t(end - begin), L'\0');
    wchar_t* w = decoded.data();
    const wchar_t* q = begin;
    while (q < end)
    {
        const wchar_t c = *q;
        // Letters and most marks lie above every character looked at.
        if (c > L'<')
        {
            *w++ = c;
            ++q;
        }
        else if (c == '&')
        {
            // Each form below first checks that enough characters are left, so a reference cut off
            // by the end of the run is never read past it.
            const size_t left = size_t(end - q);
            if (left >= 4 && q[2] == 't' && q[3] == ';' && (q[1] == 'l' || q[1] == 'g'))
            {
                *w++ = q[1] == 'l' ? L'<' : L'>';
                q += 4;
            }
            else if (left >= 5 && q[1] == 'a' && q[2] == 'm' && q[3] == 'p' && q[4] == ';')
            {
                *w++ = L'&';
                q += 5;
            }
            else if (left >= 6 && q[1] == 'q' && q[2] == 'u' && q[3] == 'o' && q[4] == 't' && q[5] == ';')
            {
                *w++ = L'"';
                q += 6;
            }
            else if (left >= 5 && q[1] == '#' && q[2] == '1' && q[3] == '3' && q[4] == ';')
            {
                // The line ends of a page's rows.
                *w++ = L'\r';
                q += 5;
            }
            else
            {
                wxString one;
                // Takes the other forms, such as "&apos;" and hexadecimal numbers, and moves q
                // past the ';'.
                if (!SZK_LOCAL::Reference(q, end, one))
                    return false;
                // Where wchar_t has 16 bits, a character above 0xFFFF takes two units; even the
                // short "&#65536;" has 8 characters, so the buffer is still large enough.
                for (const wchar_t d : std::wstring_view(one.wx_str(), one.length()))
                    *w++ = d;
            }
        }
        else if (c == '\r')
        {
            *w++ = L'\n';
            // A lone '\r' and the pair "\r\n" both give the one '\n' written above, while a
            // "&#13;" stays a carriage return.
            ++q;
            if (q < end && *q == '\n')
                ++q;
        }
        else if (c == '<')
            return false;
        else
            *w++ = *q++;
    }
    out.append(decoded.data(), size_t(w - decoded.data()));
    return true;
}

// Accepts only <tr>, <td>, <td/> and their end tags without attributes, with blanks between them
// and text in the cells. The table must come without children, as the last row starts at null and
// a failure removes every child. From must lie within the text; to may go past its end.
bool AppendTableRows(const wxString& text, size_t from, size_t to, wxXmlNode* table)
{
    using SZK_LOCAL::IsSpace;
    static const wxString trName = L"tr";
    static const wxString tdName = L"td";
    static const wxString noText;
    const wchar_t* p = text.wx_str() + from;
    const wchar_t* const end = text.wx_str() + std::min(to, text.length());
    wxString cell;
    wxXmlNode* lastRow = nullptr;
    const auto fail = [&]
    {
        while (wxXmlNode* row = table->GetChildren())
        {
            // The row is unhooked before it is deleted, so the table never points at freed memory.
            table->SetChildren(row->GetNext());
            delete row;
        }
        return false;
    };
    for (;;)
    {
        while (p < end && IsSpace(*p))
            ++p;
        if (p >= end)
            return true;
        // The shortest row, "<tr></tr>", has 9 characters, so fewer cannot hold one, and the four
        // tests after it stay within the text.
        if (end - p < 9 || p[0] != '<' || p[1] != 't' || p[2] != 'r' || p[3] != '>')
            return fail();
        p += 4;
        wxXmlNode* row = SZK_LOCAL::NewXmlNode(wxXML_ELEMENT_NODE, trName, noText);
        // Linked while still empty, so that a failure further on frees it with the table's other
        // rows.
        LinkXmlChild(table, lastRow, row);
        wxXmlNode* lastCell = nullptr;
        for (;;)
        {
            while (p < end && IsSpace(*p))
                ++p;
            // Both "</tr>" and "<td/>" have 5 characters; this one test covers the reads up to
            // p[4] below.
            if (end - p < 5 || p[0] != '<')
                return fail();
            if (p[1] == '/' && p[2] == 't' && p[3] == 'r' && p[4] == '>')
            {
                p += 5;
                break;
            }
            if (p[1] != 't' || p[2] != 'd')
                return fail();
            wxXmlNode* td = SZK_LOCAL::NewXmlNode(wxXML_ELEMENT_NODE, tdName, noText);
            LinkXmlChild(row, lastCell, td);
            if (p[3] == '/' && p[4] == '>')
            {
                p += 5;
                continue;
            }
            if (p[3] != '>')
                return fail();
            const wchar_t* start = p + 4;
            const wchar_t* q = start;
            bool plain = true;
            bool white = true;
            // White matters only for plain cells; a cell with a reference or a '\r' is judged
            // again once decoded.
            while (q < end && *q != '<')
            {
                if (*q == '&' || *q == '\r')
                    plain = false;
                else if (white && !IsSpace(*q))
                    white = false;
                ++q;
            }
            // The first '<' after the text must begin "</td>", so markup within a cell makes the
            // whole read fail.
            if (end - q < 5 || q[1] != '/' || q[2] != 't' || q[3] != 'd' || q[4] != '>')
                return fail();
            p = q + 5;
            if (q == start)
                continue;
            wxXmlNode* content = nullptr;
            if (plain)
            {
                // A plain cell is its own text: written straight into its node.
                if (white)
                    continue;
                content = SZK_LOCAL::NewXmlNode(wxXML_TEXT_NODE, noText, noText);
                // The const_cast reaches the string inside the node just made, which saves a
                // temporary copy of each cell.
                const_cast<wxString&>(content->GetContent()).assign(start, size_t(q - start));
            }
            else
            {
                cell.clear();
                if (!AppendXmlCharacterData(start, q, cell))
                    return fail();
                // Tested after decoding: a cell holding just "&#13;" is blank and gets no text
                // node, like an empty one.
                if (SZK_LOCAL::IsWhiteOnly(cell))
                    continue;
                content = SZK_LOCAL::NewXmlNode(wxXML_TEXT_NODE, noText, cell);
            }
            // Linked by hand, as a cell has at most this one child.
            content->SetParent(td);
            td->SetChildren(content);
        }
    }
}

std::unique_ptr<wxXmlNode> ParseXmlText(const wxString& text, wxString* error)
{
    SZK_LOCAL::XmlTextHelpersParser parser(text);
    std::unique_ptr<wxXmlNode> root = parser.Parse();
    // The caller's error text is set only on failure and otherwise keeps its value.
    if (!root && error)
        *error = parser.error.empty() ? wxString("not well-formed XML") : parser.error;
    return root;
}

bool ParseXmlString(const wxString& text, wxXmlNode& out, const wxString& caption)
{
    std::unique_ptr<wxXmlNode> root = ParseXmlText(text);
    if (!root)
    {
        wxLogError("%s", text);
        const wxString message = _(L"Błąd w formacie XML zadanego ciągu");
        if (caption.empty())
            wxLogError("%s", message);
        else
            wxLogError("%s: %s", caption, message);
        return false;
    }
    // Assignment copies the whole tree and replaces what out held; after a failure out is
    // unchanged.
    out = *root;
    return true;
}

bool LoadXmlFile(const wxString& path, wxXmlNode& out)
{
    // Stays null for an empty file, which therefore ends in the same warning as malformed text.
    std::unique_ptr<wxXmlNode> root;
    {
        const std::string bytes = ReadFileToString(path);
        wxString text;
        if (!bytes.empty())
        {
            // Declared UTF-8 stays UTF-8, everything else is windows-1250.
            const size_t declEnd = bytes.find("?>");
            // Only a declaration at the very first byte counts, and only it is searched, so
            // "utf-8" further on in the file does not change the decoding.
            const std::string decl = bytes.compare(0, 5, "<?xml") == 0 && declEnd != std::string::npos
                                         ? bytes.substr(0, declEnd)
                                         : std::string();
            std::string lower = decl;
            for (char& c : lower)
                c = char(tolower((unsigned char)c));
            // The declaration was made lower case, so "UTF-8" and "utf-8" both match.
            if (lower.find("utf-8") != std::string::npos)
                text = wxString::FromUTF8(bytes.data(), bytes.size());
            else
                text = FromWindows1250(bytes);
            root = ParseXmlText(text);
        }
    }
    if (!root)
    {
        wxMessageBox(_(L"Błąd w formacie XML zadanego ciągu"), _(L"Błąd"), wxOK | wxICON_WARNING);
        return false;
    }
    out = *root;
    return true;
}

wxString EscapeCdataEnd(const wxString& text)
{
    wxString out = text;
    // Text placed in a CDATA section would end it at the first "]]>": "a]]>b" becomes
    // "a<-CEND->b", which UnescapeCdataEnd turns back.
    out.Replace("]]>", "<-CEND->");
    return out;
}

wxString UnescapeCdataEnd(const wxString& text)
{
    wxString out = text;
    out.Replace("<-CEND->", "]]>");
    return out;
}

wxString GetXmlNodeText(const wxXmlNode* element, bool decode)
{
    if (!element || !element->GetChildren())
        return wxString();
    // Only the first child is read, so text after a nested element is left out. Decoding comes on
    // top of what the parser did: "&amp;lt;" is "&lt;" in the tree and "<" here.
    const wxString& content = element->GetChildren()->GetContent();
    return decode ? XmlUnescape(content) : content;
}

wxString GetXmlAttribute(const wxXmlNode* element, const wxString& name, const wxString& defaultValue)
{
    const wxXmlAttribute* attr = FindXmlProperty(element, name);
    // The default stands in for a missing attribute or a null element; an attribute that is
    // present but empty gives its empty value.
    return attr ? attr->GetValue() : defaultValue;
}

bool ReadXmlAttribute(const wxXmlNode* element, const wxString& name, wxString& out)
{
    const wxXmlAttribute* attr = FindXmlProperty(element, name);
    // A missing attribute leaves out as it was, so a value set beforehand by the caller stays.
    if (!attr)
        return false;
    out = attr->GetValue();
    return true;
}

wxXmlAttribute* FindXmlProperty(const wxXmlNode* element, const wxString& name)
{
    if (!element)
        return nullptr;
    for (wxXmlAttribute* attr = element->GetAttributes(); attr; attr = attr->GetNext())
        if (attr->GetName() == name)
            return attr;
    return nullptr;
}

void AppendXmlChild(wxXmlNode* parent, wxXmlNode* node)
{
    if (!parent || !node)
        return;
    wxXmlNode* last = parent->GetChildren();
    if (!last)
    {
        parent->InsertChildAfter(node, nullptr);
        return;
    }
    // Walks all siblings on each call, so the cost of adding many children this way grows with
    // their number; the parsers keep the last child instead.
    while (last->GetNext())
        last = last->GetNext();
    parent->InsertChildAfter(node, last);
}
} // namespace szk
