/*
 * Turns the rows of the definition into one XML element, which is wrapped in a document for saving
 * or in a command for building, and reads a saved document back into rows. The save and the build
 * share the element's writer, so both describe the rows alike. The reader looks for the same
 * element and attribute names that the writer puts out, so the two must change together.
 */
#include "grades/sheetrun/OrganisationSheetRules.h"
#include "core/CommandText.h"
#include "core/XmlTextHelpers.h"
#include <wx/xml/xml.h>

namespace szk
{
namespace
{
constexpr int kTextKind = 3;
constexpr long kDeepestIndented = 6;
} // namespace

wxString IndentedGroupName(long level, const wxString& name)
{
    if (level == 0)
        return "[-] " + name;
    if (level < 1 || level > kDeepestIndented)
        return wxString();
    // Level 2 gives 12 blanks, then "[2] " and the name.
    return wxString(' ', 6 * level) + wxString::Format("[%ld] ", level) + name;
}

std::pair<std::size_t, std::size_t> SubtreeRows(const std::vector<long>& levels, std::size_t row)
{
    std::size_t end = row + 1;
    // Levels {0, 1, 2, 1, 0} with row 1 stop at index 3, since 1 is not greater than 1, and give
    // [2, 3). A row past the end gives an empty range.
    while (row < levels.size() && end < levels.size() && levels[end] > levels[row])
        ++end;
    return {row + 1, std::max(end, row + 1)};
}

wxString OrganisationSheetElement(const std::vector<OrganisationSheetRow>& rows)
{
    wxString out = "<ARKUSZ_ORGANIZACYJNY>";
    for (const OrganisationSheetRow& r : rows)
        out += FormatCommand(
            "<GRUPA ID_KATEGORIA=\"%s\" POZIOM=\"%s\" NAGLOWEK=\"%s\" WLICZAC=\"%s\" OPIS=\"%s\" />", r.group,
            r.level, r.column, r.counted, r.caption);
    return out + "</ARKUSZ_ORGANIZACYJNY>";
}

wxString OrganisationSheetDocument(const std::vector<OrganisationSheetRow>& rows)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1250\" ?>" + OrganisationSheetElement(rows);
}

wxString OrganisationSheetSaveCommand(long storedId, long storedStatus, const wxString& storedCounter,
                                      long node, long period, const std::vector<OrganisationSheetRow>& rows)
{
    const XmlFragment text{"<TEKST><![CDATA[" + EscapeCdataEnd(OrganisationSheetDocument(rows)) +
                           "]]></TEKST>"};
    // Only a new text is given the period; an update names the stored text by its id.
    if (storedId != 0)
        return FormatCommand(
            "<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_EDYTUJ ID_TEKST=\"%ld\" ZMIANA_NR=\"%s\" TYP=\"%d\" "
            "ID_ELEMENT=\"%ld\" STATUS=\"%ld\">%s</TEKST_EDYTUJ></TEKST>",
            storedId, storedCounter, kTextKind, node, storedStatus, text);
    return FormatCommand("<TEKST TYP_AKCJI=\"ZAPIS\"><TEKST_NOWY TYP=\"%d\" ID_ELEMENT=\"%ld\" "
                         "ID_OKRES=\"%ld\">%s</TEKST_NOWY></TEKST>",
                         kTextKind, node, period, text);
}

wxString OrganisationSheetBuildCommand(long node, const std::vector<OrganisationSheetRow>& rows)
{
    // The bare element is nested here, as an XML declaration may stand only at the start of a
    // document.
    return FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"ARKUSZ_ORGANIZACYJNY\" ID_KATEGORIA=\"%ld\" >%s</PRZEDM_LISTA>", node,
        XmlFragment{OrganisationSheetElement(rows)});
}

std::vector<OrganisationSheetRow> ReadOrganisationSheet(const wxString& document)
{
    std::vector<OrganisationSheetRow> out;
    wxXmlNode root;
    if (!ParseXmlString(document, root))
        return out;
    // Only direct children of the root are read, in document order.
    for (wxXmlNode* e = root.GetChildren(); e; e = e->GetNext())
    {
        if (e->GetType() != wxXML_ELEMENT_NODE || e->GetName() != "GRUPA")
            continue;
        out.push_back({e->GetAttribute("ID_KATEGORIA", "0"), e->GetAttribute("POZIOM", "0"),
                       e->GetAttribute("NAGLOWEK", "0"), e->GetAttribute("WLICZAC", "0"),
                       e->GetAttribute("OPIS", "0")});
    }
    return out;
}

bool SameGroups(const std::vector<OrganisationSheetRow>& stored, const std::vector<wxString>& groups)
{
    if (stored.size() != groups.size())
        return false;
    // Ids are compared as text, and a changed level or caption does not count as a difference.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i].group != groups[i])
            return false;
    return true;
}
} // namespace szk
