/*
 * Takes the answer's text into a local and copies it out only on success; the parsed nodes are
 * freed on return.
 */
#include "lists/SearchResultPage.h"

#include "core/EngineExecute.h"

#include <memory>
#include <wx/xml/xml.h>

namespace szk
{
bool RunSearchForPage(const wxString& command, wxString& page)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(command, answer, text, true))
        return false;
    page = text;
    return true;
}
} // namespace szk
