#include "lists/PagedSearchResult.h"

#include "core/CommandText.h"
#include "core/DllCom.h"
#include "core/EngineExecute.h"
#include "core/XmlTextHelpers.h"

#include <memory>
#include <string>
#include <string_view>
#include <wx/log.h>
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

// Rows counted by their start tags, in one pass.
long CountRows(std::wstring_view text)
{
    long count = 0;
    for (size_t i = 0; i + 4 <= text.size(); ++i)
        if (text[i] == '<' && text[i + 1] == 't' && text[i + 2] == 'r' && text[i + 3] == '>')
            ++count;
    return count;
}

bool IsBlank(std::wstring_view text)
{
    return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos;
}

// A page's payload (payload of raw) parsed with its rows left out of the
// tree and decoded straight onto rows; null, rows untouched, when the rows
// are not one plain WIERSZE element's text.
std::unique_ptr<wxXmlNode> ParsePageWithoutRows(const wxString& raw, size_t at, size_t length, wxString& rows)
{
    const std::wstring_view payload(raw.wx_str() + at, length);
    const size_t open = payload.find(L"<WIERSZE>");
    if (open == std::wstring_view::npos ||
        payload.substr(0, open).find(L"<WIERSZE") != std::wstring_view::npos)
        return nullptr;
    const size_t from = open + 9;
    const size_t to = payload.find(L"</WIERSZE>", from);
    if (to == std::wstring_view::npos || payload.find(L"<WIERSZE", to) != std::wstring_view::npos)
        return nullptr;
    wxString skeleton;
    skeleton.reserve(length - (to - from) + 13);
    skeleton << "<DATA>";
    skeleton.append(raw, at, from);
    skeleton.append(raw, at + to, length - to);
    skeleton << "</DATA>";
    std::unique_ptr<wxXmlNode> root = ParseXmlText(skeleton);
    const wxXmlNode* list = ChildNamed(FindPage(root.get()), "WIERSZE");
    if (!list || list->GetChildren())
        return nullptr;
    const std::wstring_view text = payload.substr(from, to - from);
    // Blank text makes no node: the page's rows are then empty.
    if (!IsBlank(text) && !AppendXmlCharacterData(text.data(), text.data() + text.size(), rows))
        return nullptr;
    return root;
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
    // The page's payload is left to be read here: its rows are decoded
    // once, straight onto the rows read before.
    MainEngineAdapter->DeferNextPageText();
    if (!EngineExecute(sent, answer, text, true))
        return false;
    const size_t before = rows.length();
    wxString raw;
    size_t at = 0, length = 0;
    bool rowsRead = false;
    if (MainEngineAdapter->TakeDeferredText(raw, at, length))
    {
        answer = ParsePageWithoutRows(raw, at, length, rows);
        rowsRead = answer != nullptr;
        if (!answer)
        {
            wxString whole = "<DATA>";
            whole.append(raw, at, length);
            whole << "</DATA>";
            answer = ParseXmlText(whole);
            if (!answer)
            {
                wxLogError("%s", _(L"Niepoprawny format odpowiedzi z modułu danych"));
                return false;
            }
        }
    }
    const wxXmlNode* page = FindPage(answer.get());
    if (!page)
        return false;
    if (head.empty())
    {
        head = TextOf(page, "GORA");
        tableHead = TextOf(page, "TABELA");
        tail = TextOf(page, "DOL");
    }
    if (!rowsRead)
        rows += TextOf(page, "WIERSZE");
    rowCount += CountRows(std::wstring_view(rows.wx_str(), rows.length()).substr(before));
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
    const std::wstring count = std::to_wstring(rowCount);
    const wchar_t* const found = L"<p>Znaleziono osób: ";
    const wchar_t* const more = HasMore() ? L" i dalsze (wczytują się przy przewijaniu listy)" : L"";
    // Appended in place: a long list's rows are copied once.
    wxString html;
    html.reserve(head.length() + count.length() + tableHead.length() + rows.length() + tail.length() + 80);
    html << head << found;
    html.append(count.data(), count.size());
    html << more << "</p>\r\n";
    if (rowCount > 0)
        html << tableHead << rows << "</table>";
    html << tail;
    return html;
}
} // namespace szk
