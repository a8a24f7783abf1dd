#include "core/TXmlTable.h"

#include "core/TextHelpers.h"

namespace szk
{
TXmlTable::TXmlTable() : wxXmlNode(wxXML_ELEMENT_NODE, "DATA")
{
    parNode = new wxXmlNode(wxXML_ELEMENT_NODE, "PAR");
    parNode->AddAttribute("ROWS", "0");
    parNode->AddAttribute("COLS", "0");
    descNode = new wxXmlNode(wxXML_ELEMENT_NODE, "DESC");
    tableNode = new wxXmlNode(wxXML_ELEMENT_NODE, "TABLE");
    InsertChildAfter(parNode, nullptr);
    InsertChildAfter(descNode, parNode);
    InsertChildAfter(tableNode, descNode);
}

void TXmlTable::AddColumn(const wxString& name, int typeCode)
{
    wxXmlNode* td = new wxXmlNode(wxXML_ELEMENT_NODE, "td");
    td->AddAttribute("type", IntToStr(typeCode));
    td->InsertChildAfter(new wxXmlNode(wxXML_TEXT_NODE, "text", name), nullptr);
    wxXmlNode* last = descNode->GetChildren();
    while (last && last->GetNext())
        last = last->GetNext();
    descNode->InsertChildAfter(td, last);
    ++columnCount;
    for (wxXmlAttribute* attr = parNode->GetAttributes(); attr; attr = attr->GetNext())
        if (attr->GetName() == "COLS")
        {
            attr->SetValue(IntToStr(columnCount));
            return;
        }
    parNode->AddAttribute("COLS", IntToStr(columnCount));
}
} // namespace szk
