// Escaping of attribute values and small searches in answer trees.
#pragma once
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
// "&" first, then ">", "<" and the double quote; the apostrophe stays.
wxString XmlEscape(const wxString& text);
inline wxString EscapeXmlAttribute(const wxString& text)
{
    return XmlEscape(text);
}
// "&gt;", "&lt;", "&quot;", then "&amp;".
wxString XmlUnescape(const wxString& text);
} // namespace szk
