/*
 * Escapes and unescapes markup characters in strings, and finds or changes elements of a wxXmlNode
 * tree by name. The searches go depth first and come in pairs: the one ending in From starts at a
 * given node and takes in its siblings, the other starts at an element's first child and accepts a
 * null element. The nodes they return stay owned by the tree.
 */
#include "core/XmlHelpers.h"
#include <wx/xml/xml.h>

namespace szk
{
wxString XmlEscape(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 8);
    // One pass over the source, so the '&' that an escape brings in is not escaped again: "a<b"
    // gives "a&lt;b".
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            out += "&amp;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

wxString XmlUnescape(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;
    wxString out = text;
    out.Replace("&gt;", ">");
    out.Replace("&lt;", "<");
    out.Replace("&quot;", "\"");
    // Comes last so that an escaped ampersand is decoded once: "&amp;lt;" gives "&lt;", while
    // replacing it first would end in "<".
    out.Replace("&amp;", "&");
    return out;
}

wxXmlNode* FindXmlNodeFrom(wxXmlNode* first, const wxString& name)
{
    for (wxXmlNode* node = first; node; node = node->GetNext())
    {
        if (node->GetName() == name)
            return node;
        if (wxXmlNode* child = node->GetChildren())
            if (wxXmlNode* found = FindXmlNodeFrom(child, name))
                return found;
    }
    return nullptr;
}

wxXmlNode* FindXmlNode(const wxXmlNode* element, const wxString& name)
{
    return element ? FindXmlNodeFrom(element->GetChildren(), name) : nullptr;
}

wxString FindXmlNodeTextFrom(const wxXmlNode* first, const wxString& name, bool unescape)
{
    for (const wxXmlNode* node = first; node; node = node->GetNext())
    {
        if (node->GetName() == name)
        {
            const wxXmlNode* child = node->GetChildren();
            if (!child)
                return wxString();
            return unescape ? XmlUnescape(child->GetContent()) : child->GetContent();
        }
        if (const wxXmlNode* child = node->GetChildren())
        {
            // An empty result from below counts as not found, and the search goes on with the next
            // sibling; a match on this level without children ends it at once.
            wxString found = FindXmlNodeTextFrom(child, name, unescape);
            if (!found.empty())
                return found;
        }
    }
    return wxString();
}

wxString FindXmlNodeText(const wxXmlNode* element, const wxString& name, bool unescape)
{
    return element ? FindXmlNodeTextFrom(element->GetChildren(), name, unescape) : wxString();
}

wxXmlNode* SetXmlNodeText(wxXmlNode* element, const wxString& name, const wxString& text)
{
    if (!element || !element->GetChildren())
        return nullptr;
    wxXmlNode* found = FindXmlNode(element->GetChildren(), name);
    if (!found)
        return nullptr;
    if (wxXmlNode* child = found->GetChildren())
    {
        child->SetContent(text);
        return child;
    }
    auto* node = new wxXmlNode(wxXML_TEXT_NODE, wxString(), text);
    found->AddChild(node);
    return node;
}
} // namespace szk
