// Rules of the organisation sheet's definition: the indented group name, a
// row's subtree, the stored document and the save and build commands.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>
#include <wx/string.h>

namespace szk
{
// One grid row as the definition keeps it.
struct OrganisationSheetRow
{
    wxString group;   // ID_KATEGORIA
    wxString level;   // POZIOM
    wxString column;  // NAGLOWEK
    wxString counted; // WLICZAC
    wxString caption; // OPIS
};

// "[-] name" at level 0, six blanks per level with "[k] " for levels 1 to
// 6, empty for any other level.
wxString IndentedGroupName(long level, const wxString& name);

// The rows after row whose level is greater than its level: [first, end).
std::pair<std::size_t, std::size_t> SubtreeRows(const std::vector<long>& levels, std::size_t row);

// The definition's ARKUSZ_ORGANIZACYJNY element, every value escaped.
wxString OrganisationSheetElement(const std::vector<OrganisationSheetRow>& rows);
// The stored document: the declaration and the element.
wxString OrganisationSheetDocument(const std::vector<OrganisationSheetRow>& rows);

// The write of the definition: TEKST_EDYTUJ of the stored text with the
// change counter read when storedId is not 0, else TEKST_NOWY of the node
// and period.
wxString OrganisationSheetSaveCommand(long storedId, long storedStatus, const wxString& storedCounter,
                                      long node, long period, const std::vector<OrganisationSheetRow>& rows);
// The build of the sheet from the definition.
wxString OrganisationSheetBuildCommand(long node, const std::vector<OrganisationSheetRow>& rows);

// The GRUPA elements of a stored document in order (a text that does not
// parse gives none, logged); missing attributes read as "0".
std::vector<OrganisationSheetRow> ReadOrganisationSheet(const wxString& document);
// True when the stored rows name the same groups as the tree's rows, in the
// same order and number.
bool SameGroups(const std::vector<OrganisationSheetRow>& stored, const std::vector<wxString>& groups);
} // namespace szk
