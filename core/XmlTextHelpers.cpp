#include "core/XmlTextHelpers.h"

#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>

namespace szk
{
std::unique_ptr<wxXmlNode> ParseXmlText(const wxString& text, wxString* error)
{
    // The text is decoded already: drop the declaration so that its encoding
    // does not apply again.
    wxString body = text;
    if (body.StartsWith("<?xml"))
    {
        const size_t end = body.find("?>");
        if (end != wxString::npos)
            body.erase(0, end + 2);
    }
    wxLogNull quiet;
    wxStringInputStream in(body);
    wxXmlDocument doc;
    if (!doc.Load(in, "UTF-8") || !doc.GetRoot())
    {
        if (error)
            *error = "not well-formed XML";
        return nullptr;
    }
    return std::unique_ptr<wxXmlNode>(doc.DetachRoot());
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
    out = *root;
    return true;
}

bool LoadXmlFile(const wxString& path, wxXmlNode& out)
{
    std::unique_ptr<wxXmlNode> root;
    {
        const std::string bytes = ReadFileToString(path);
        wxString text;
        if (!bytes.empty())
        {
            // Declared UTF-8 stays UTF-8, everything else is windows-1250.
            const size_t declEnd = bytes.find("?>");
            const std::string decl = bytes.compare(0, 5, "<?xml") == 0 && declEnd != std::string::npos
                                         ? bytes.substr(0, declEnd)
                                         : std::string();
            std::string lower = decl;
            for (char& c : lower)
                c = char(tolower((unsigned char)c));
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
    const wxString& content = element->GetChildren()->GetContent();
    return decode ? XmlUnescape(content) : content;
}

wxString GetXmlAttribute(const wxXmlNode* element, const wxString& name, const wxString& defaultValue)
{
    const wxXmlAttribute* attr = FindXmlProperty(element, name);
    return attr ? attr->GetValue() : defaultValue;
}

bool ReadXmlAttribute(const wxXmlNode* element, const wxString& name, wxString& out)
{
    const wxXmlAttribute* attr = FindXmlProperty(element, name);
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
    while (last->GetNext())
        last = last->GetNext();
    parent->InsertChildAfter(node, last);
}
} // namespace szk
