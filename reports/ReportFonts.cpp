/*
 * Looks up font faces in one table, by a document's type value or by the face it names, and gives
 * the installed replacement.
 */
#include "reports/ReportFonts.h"
#include <iterator>

namespace szk
{
namespace
{
// Packages: fonts-urw-base35 (Z003), fonts-liberation2, fonts-comic-neue,
// fonts-dejavu-core.
const ReportFontFace kFaces[] = {
    {"DECORATIVE", wxFONTFAMILY_DECORATIVE, "Brush Script", "Z003"},
    {"ROMAN", wxFONTFAMILY_ROMAN, "Times New Roman", "Liberation Serif"},
    {"SCRIPT", wxFONTFAMILY_SCRIPT, "Comic Sans MS", "Comic Neue"},
    {"SWISS", wxFONTFAMILY_SWISS, "Tahoma", "DejaVu Sans"},
    {"TELETYPE", wxFONTFAMILY_TELETYPE, "Courier", "Liberation Mono"},
    {"", wxFONTFAMILY_DEFAULT, "Arial", "Liberation Sans"},
};
} // namespace

const ReportFontFace& ReportFontByType(const wxString& type)
{
    for (const auto& row : kFaces)
        if (type == row.type)
            return row;
    // An unknown type ends at the Arial row, so that row has to stay last.
    return kFaces[std::size(kFaces) - 1];
}

wxString InstalledFontFace(const wxString& face)
{
    // Case is ignored, so "arial" gives "Liberation Sans".
    for (const auto& row : kFaces)
        if (face.CmpNoCase(row.documentFace) == 0)
            return row.installedFace;
    return face;
}
} // namespace szk
