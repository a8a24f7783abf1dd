/*
 * Builds the learner list command from a filter, adding one element per criterion.
 */
#include "core/PupilListFilter.h"
#include "core/CommandText.h"

namespace szk
{
wxString PupilListCommand(const PupilListFilter& filter)
{
    // The group is sent even when it is 0, unlike status and recruitment.
    wxString criteria = FormatCommand("<GRUPA WARTOSC=\"%ld\"/>", filter.group);
    if (filter.status != 0)
        criteria += FormatCommand("<STATUS WARTOSC=\"%d\"/>", filter.status);
    if (filter.recruitment != 0)
        criteria += FormatCommand("<OKRES WARTOSC=\"%ld\"/>", filter.recruitment);
    for (const wxString& condition : filter.conditions)
        criteria += FormatCommand("<WARUNEK_SQL WARTOSC=\"%s\"/>", condition);
    // The criteria are finished markup, so they go in as XmlFragment; as plain text their brackets
    // would be escaped.
    return FormatCommand(
        "<TRANSAKCJA TYP=\"KLIENT_LISTA\" DANE_FINANSOWE=\"0\"><FILTR>%s</FILTR><POLA/><WARUNEK "
        "WARTOSC=\"\"/></TRANSAKCJA>",
        XmlFragment{criteria});
}
} // namespace szk
