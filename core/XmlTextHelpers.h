// XML helpers used throughout the client: parsing texts and files into
// elements, the CDATA end escape and small readers of node texts and
// attributes.
#pragma once
#include <memory>
#include <wx/string.h>
#include <wx/xml/xml.h>

namespace szk
{
// The client parses answers with its own parser rather than wxXmlDocument
// for speed: answers arrive as decoded text, which the toolkit's parser
// would take only as bytes (the text encoded again, parsed by expat, every
// name and value decoded back), several times slower on the large table
// answers lists load (bench/core: BM_NodeModeParseAndWalk against
// BM_WxXmlDocumentParse). It is also faster than pugixml: building the same
// tree through pugixml took 1.9, 3.7 and 3.3 times as long on table answers
// of 10k, 100k and 300k rows (bench/core/XmlParserBench.cpp, medians 44, 655
// and 2129 ms against 23, 175 and 653 ms); pugixml's parse alone, before any
// node a caller can read, took 10, 177 and 569 ms.
//
// Quiet parse of a whole XML document held in a text (its declaration may
// name any encoding: the text is already decoded). Returns the root element
// (elements, attributes, text and CDATA; comments and processing
// instructions skipped; whitespace-only text dropped; text nodes carry an
// empty name), or null with the reason in *error when the text is not well
// formed. Elements nested deeper than 2000 levels count as not well formed.
std::unique_ptr<wxXmlNode> ParseXmlText(const wxString& text, wxString* error = nullptr);

// Appends the rows text [from, to) of a table ("<tr><td>text</td><td/>...</tr>"
// with blanks between) to the table element as the rows ParseXmlText builds
// for it, in one pass without the general parser. False, with the element
// left without children, for anything else (attributes, other elements,
// CDATA, comments, text outside cells, bad references): the caller then
// parses in full.
bool AppendTableRows(const wxString& text, size_t from, size_t to, wxXmlNode* table);

// Parses the text; on success out becomes a copy of the root element. On
// failure logs the text and "<caption>: Błąd w formacie XML zadanego ciągu"
// as errors and leaves out unchanged.
bool ParseXmlString(const wxString& text, wxXmlNode& out, const wxString& caption = wxString());
// Parses a windows-1250 (or self-declared) XML file; on failure a message box.
bool LoadXmlFile(const wxString& path, wxXmlNode& out);

// "]]>" <-> "<-CEND->" for texts kept inside CDATA sections.
wxString EscapeCdataEnd(const wxString& text);
wxString UnescapeCdataEnd(const wxString& text);

// Content of the element's first child, through XmlUnescape when decode.
wxString GetXmlNodeText(const wxXmlNode* element, bool decode = false);
wxString GetXmlAttribute(const wxXmlNode* element, const wxString& name,
                         const wxString& defaultValue = wxString());
bool ReadXmlAttribute(const wxXmlNode* element, const wxString& name, wxString& out);
// First attribute of exactly that name, or null.
wxXmlAttribute* FindXmlProperty(const wxXmlNode* element, const wxString& name);
// Appends XML character data to out: the five named entities and numeric
// character references decoded, CR LF and lone CR turned into LF. False on
// a "<" or a reference that is not one (out then holds a part).
bool AppendXmlCharacterData(const wchar_t* begin, const wchar_t* end, wxString& out);

// Links the node after the parent's last child (or as its first).
void AppendXmlChild(wxXmlNode* parent, wxXmlNode* node);

// Links child after last, the parent's last child known to the caller (null
// while it has none), and makes it the last one.
inline void LinkXmlChild(wxXmlNode* parent, wxXmlNode*& last, wxXmlNode* child)
{
    child->SetParent(parent);
    if (last)
        last->SetNext(child);
    else
        parent->SetChildren(child);
    last = child;
}
} // namespace szk
