#include "core/XmlHelpers.h"

namespace szk
{
wxString XmlEscape(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 8);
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
    out.Replace("&amp;", "&");
    return out;
}
} // namespace szk
