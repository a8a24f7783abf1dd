/*
 * Splits a group symbol into length, unit and year, joins them again, and turns unit letters into
 * translated captions.
 */
#include "school/GroupSymbolText.h"

#include <wx/intl.h>

namespace szk
{
wxString StudyUnitText(const wxString& letter)
{
    // The table keeps untranslated captions; translating at each call follows the language then in
    // use. Letters match by exact case.
    for (const StudyUnit& unit : StudyUnits)
        if (letter == unit.letter)
            return wxGetTranslation(unit.caption);
    return letter;
}

GroupSymbolParts SplitGroupSymbol(const wxString& symbol)
{
    GroupSymbolParts parts;
    if (symbol.empty())
        return parts;
    // "3_R/2" gives head "3_R" and year "2", then length "3" and unit "R". In "/2" the head is
    // empty, so only the year is set.
    const int slash = symbol.Find('/');
    const wxString head = slash == wxNOT_FOUND ? symbol : symbol.Left(slash);
    if (slash != wxNOT_FOUND)
        parts.year = symbol.Mid(slash + 1);
    const int bar = head.Find('_');
    parts.length = bar == wxNOT_FOUND ? head : head.Left(bar);
    if (bar != wxNOT_FOUND)
        parts.unit = head.Mid(bar + 1);
    return parts;
}

wxString BuildGroupSymbol(const GroupSymbolParts& parts)
{
    if (parts.length.empty())
        return "/" + parts.year;
    return parts.length + "_" + parts.unit + "/" + parts.year;
}
} // namespace szk
