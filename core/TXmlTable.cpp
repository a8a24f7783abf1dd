/*
 * Builds the skeleton of a table answer and appends column descriptions to it, keeping the COLS
 * attribute equal to columnCount.
 */
#include "core/TXmlTable.h"

#include "core/TextHelpers.h"

namespace szk
{
TXmlTable::TXmlTable() : wxXmlNode(wxXML_ELEMENT_NODE, L"DATA")
{
    parNode = new wxXmlNode(wxXML_ELEMENT_NODE, L"PAR");
    parNode->AddAttribute(L"ROWS", L"0");
    parNode->AddAttribute(L"COLS", L"0");
    descNode = new wxXmlNode(wxXML_ELEMENT_NODE, L"DESC");
    tableNode = new wxXmlNode(wxXML_ELEMENT_NODE, L"TABLE");
    // Each node goes in behind the previous one, giving the order PAR, DESC, TABLE. From here on
    // the tree owns them and deletes them with this object.
    InsertChildAfter(parNode, nullptr);
    InsertChildAfter(descNode, parNode);
    InsertChildAfter(tableNode, descNode);
}

void TXmlTable::AddColumn(const wxString& name, int typeCode)
{
    wxXmlNode* td = new wxXmlNode(wxXML_ELEMENT_NODE, L"td");
    td->AddAttribute(L"type", IntToStr(typeCode));
    td->InsertChildAfter(new wxXmlNode(wxXML_TEXT_NODE, wxString(), name), nullptr);
    // Finds the last td so that columns keep the order of the calls; for the first column last is
    // null and the td becomes the first child.
    wxXmlNode* last = descNode->GetChildren();
    while (last && last->GetNext())
        last = last->GetNext();
    descNode->InsertChildAfter(td, last);
    ++columnCount;
    for (wxXmlAttribute* attr = parNode->GetAttributes(); attr; attr = attr->GetNext())
        if (attr->GetName() == L"COLS")
        {
            attr->SetValue(IntToStr(columnCount));
            return;
        }
    // Reached only when PAR has lost its COLS attribute.
    parNode->AddAttribute(L"COLS", IntToStr(columnCount));
}
} // namespace szk
