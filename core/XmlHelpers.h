// Escaping of attribute values and small searches in answer trees.
#pragma once
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
// "&" first, then ">", "<" and the double quote; the apostrophe stays.
wxString XmlEscape(const wxString& text);
// "&gt;", "&lt;", "&quot;", then "&amp;".
wxString XmlUnescape(const wxString& text);

// First element of that name from the node along its siblings, each searched
// in depth (document order).
wxXmlNode* FindXmlNodeFrom(wxXmlNode* first, const wxString& name);
// The same search from the element's first child.
wxXmlNode* FindXmlNode(const wxXmlNode* element, const wxString& name);
// Text of the first such element that has one (empty when none).
wxString FindXmlNodeTextFrom(const wxXmlNode* first, const wxString& name, bool unescape = true);
wxString FindXmlNodeText(const wxXmlNode* element, const wxString& name, bool unescape = true);
// Sets the text of the element of that name below the element's first child;
// the changed text node, or null when there is no such element.
wxXmlNode* SetXmlNodeText(wxXmlNode* element, const wxString& name, const wxString& text);
} // namespace szk
