#include "lists/PagedSearchResult.h"

#include "core/CommandText.h"
#include "core/EngineExecute.h"

#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
wxXmlNode* ChildNamed(const wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* c = parent ? parent->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetName() == name)
            return c;
    return nullptr;
}

wxString TextOf(const wxXmlNode* parent, const wxString& name)
{
    const wxXmlNode* n = ChildNamed(parent, name);
    return n ? n->GetNodeContent() : wxString();
}

// The STRONA element of an answer, wherever the envelope puts it.
const wxXmlNode* FindPage(const wxXmlNode* node)
{
    for (; node; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (node->GetName() == "STRONA")
            return node;
        if (const wxXmlNode* inner = FindPage(node->GetChildren()))
            return inner;
    }
    return nullptr;
}
} // namespace

PagedSearchResult::PagedSearchResult(const wxString& command) : command(command) {}

wxString PagedSearchResult::PageCommand(const wxString& from) const
{
    // The page's size on the TRANSAKCJA, the key of the next page inside it.
    wxString sent = command;
    const size_t open = sent.find('>');
    const size_t close = sent.rfind("</TRANSAKCJA>");
    if (open == wxString::npos || close == wxString::npos || close < open)
        return wxString();
    sent.insert(close, from);
    sent.insert(open, wxString::Format(" STRONA=\"%d\"", kPageRows));
    return sent;
}

bool PagedSearchResult::Read(const wxString& from)
{
    const wxString sent = PageCommand(from);
    if (sent.empty())
        return false;
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(sent, answer, text, true))
        return false;
    const wxXmlNode* page = FindPage(answer.get());
    if (!page)
        return false;
    if (head.empty())
    {
        head = TextOf(page, "GORA");
        tableHead = TextOf(page, "TABELA");
        tail = TextOf(page, "DOL");
    }
    const wxString pageRows = TextOf(page, "WIERSZE");
    rows += pageRows;
    for (size_t at = pageRows.find("<tr>"); at != wxString::npos; at = pageRows.find("<tr>", at + 1))
        ++rowCount;
    nextKey.clear();
    if (const wxXmlNode* next = ChildNamed(page, "DALEJ"))
        nextKey = FormatCommand("<OD NAZWISKO=\"%s\" IMIE=\"%s\" ID_KLIENT=\"%s\" LP=\"%s\"/>",
                                next->GetAttribute("NAZWISKO"), next->GetAttribute("IMIE"),
                                next->GetAttribute("ID_KLIENT"), next->GetAttribute("LP"));
    return true;
}

bool PagedSearchResult::ReadFirst()
{
    head.clear();
    rows.clear();
    rowCount = 0;
    nextKey.clear();
    return Read(wxString());
}

bool PagedSearchResult::ReadNext()
{
    if (!HasMore())
        return false;
    if (Read(nextKey))
        return true;
    // A refused page (its message shown) is not asked for again.
    nextKey.clear();
    return false;
}

void PagedSearchResult::ReadAll()
{
    while (ReadNext())
    {
    }
}

wxString PagedSearchResult::Html() const
{
    wxString count = wxString::Format(wxString::FromUTF8("<p>Znaleziono osób: %ld"), rowCount);
    if (HasMore())
        count += wxString::FromUTF8(" i dalsze (wczytują się przy przewijaniu listy)");
    // Appended in place: a long list's rows are copied once.
    wxString html;
    html.reserve(head.length() + count.length() + tableHead.length() + rows.length() + tail.length() + 16);
    html << head << count << "</p>\r\n";
    if (rowCount > 0)
        html << tableHead << rows << "</table>";
    html << tail;
    return html;
}
} // namespace szk
