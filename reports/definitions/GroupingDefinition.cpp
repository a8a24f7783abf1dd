/*
 * Turns ten grouping conditions into DEFINICJA text and back. Both directions get their element
 * names from GroupingConditionName, so a condition's array position alone decides which element
 * carries it.
 */
#include "reports/definitions/GroupingDefinition.h"

#include "core/XmlHelpers.h"

#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace szk
{
wxString GroupingConditionName(std::size_t index)
{
    // Index 7 fails index < 5 and gives 7 % 5 + 1 = 3, so NIE_ZAWIERA3.
    return wxString::Format(index < 5 ? "ZAWIERA%zu" : "NIE_ZAWIERA%zu", index % 5 + 1);
}

wxString BuildGroupingDefinition(const GroupingConditions& conditions)
{
    wxString text = "<DEFINICJA>";
    for (std::size_t i = 0; i < conditions.size(); ++i)
    {
        const wxString name = GroupingConditionName(i);
        text << "<" << name << ">" << XmlEscape(conditions[i]) << "</" << name << ">\n";
    }
    return text + "</DEFINICJA>";
}

bool ParseGroupingDefinition(const wxString& text, GroupingConditions& conditions)
{
    // Cleared before parsing, so a failed read leaves no earlier values behind.
    conditions.fill(wxString());
    wxXmlDocument doc;
    wxStringInputStream in(text);
    {
        wxLogNull quiet;
        if (!doc.Load(in, "UTF-8") || !doc.GetRoot() || doc.GetRoot()->GetName() != "DEFINICJA")
            return false;
    }
    for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child; child = child->GetNext())
    {
        for (std::size_t i = 0; i < conditions.size(); ++i)
        {
            // The empty() test lets the first non-empty element of a repeated name win; element
            // order is free.
            if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == GroupingConditionName(i) &&
                conditions[i].empty())
                conditions[i] = child->GetNodeContent();
        }
    }
    return true;
}
} // namespace szk
