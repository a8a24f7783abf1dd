/*
 * Prints small labels on a fixed 70 by 70 page through the base dialog's print and preview. The
 * constructor sets the page; a label then comes from a numbered file on disk, from a stored
 * template or from a file named to the engine. Each of these three ways ends in PrintNode, which
 * alone picks between printing and previewing. The preview flag, the extra content and the label
 * control have to be set before a print call, since they are read during it.
 */
#include "forms/templateprint/TFUstWydrukFormEtykieta.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include <wx/filename.h>
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Searches depth first and returns the first match in document order: a child is tested before its
// own descendants. The start node itself is not tested, and a null node gives null.
const wxXmlNode* FindDeep(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == name)
            return child;
        if (const wxXmlNode* found = FindDeep(child, name))
            return found;
    }
    return nullptr;
}
} // namespace SZK_LOCAL
} // namespace

TFUstWydrukFormEtykieta::TFUstWydrukFormEtykieta(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : TFUstWydrukForm(parent, id, title, pos, size, style)
{
    ApplyLabelPage();
}

TFUstWydrukFormEtykieta::~TFUstWydrukFormEtykieta() = default;

void TFUstWydrukFormEtykieta::ApplyLabelPage()
{
    PrinterSettings label;
    label.PAPID = 0;
    label.PAPX = labelWidth;
    label.PAPY = labelHeight;
    label.PAPORIENT = 1;
    label.ILOSCKOP = 1;
    ApplyPageSettings(label);
}

wxString TFUstWydrukFormEtykieta::LabelFilePath(long number)
{
    // The folder hangs on the current directory at the time of the call; number 12 gives fet12.txt
    // in its files folder.
    return wxFileName(wxFileName::GetCwd() + "/files", wxString::Format("fet%ld.txt", number)).GetFullPath();
}

bool TFUstWydrukFormEtykieta::PrintLabelFile(long number)
{
    const wxString path = LabelFilePath(number);
    // Only a plain file of the folder, not a link leading elsewhere.
    if (wxFileName(path).Exists(wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW))
        return false;
    auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "DATA");
    if (!LoadXmlFile(path, *root))
        return false;
    const wxXmlNode* description = SZK_LOCAL::FindDeep(root.get(), "OPIS");
    labelDescription = description ? description->GetNodeContent() : wxString();
    if (labelControl)
        labelControl->SetLabel(wxString());
    // The tree moves into the member so that it outlives this call, as the preview is opened
    // non-modally.
    loaded = std::move(root);
    return PrintNode(loaded.get());
}

bool TFUstWydrukFormEtykieta::PrintTemplate(long templateId, long elementId, const wxString& section)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK\" ID_WZORZEC=\"%ld\" ID_ELEMENT=\"%ld\" "
                                     "SEKCJA=\"%s\">",
                                     templateId, elementId, section) +
                       extraContent + "</WZORZEC>"))
        return false;
    return PrintNode(query.GetAnswer());
}

bool TFUstWydrukFormEtykieta::PrintServerFile(long elementId, const wxString& section)
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<WZORZEC TYP_AKCJI=\"WYDRUK_PLIK\" PLIK=\"%s\" ID_ELEMENT=\"%ld\" "
                                     "SEKCJA=\"%s\" FORMAT=\"%d\">",
                                     serverFile, elementId, section, 4) +
                       extraContent + "</WZORZEC>"))
        return false;
    return PrintNode(query.GetAnswer());
}

bool TFUstWydrukFormEtykieta::PrintNode(const wxXmlNode* node)
{
    if (!node)
        return false;
    // The current directory is put back after the print, because LabelFilePath resolves the next
    // label against it.
    const wxString folder = wxFileName::GetCwd();
    // A preview has no outcome to test and counts as success; a print succeeds only with Printed.
    bool printed = true;
    if (preview)
        Preview(node, false, 100);
    else
        printed = PrintDirect(node) == PrintOutcome::Printed;
    wxFileName::SetCwd(folder);
    return printed;
}
} // namespace szk
