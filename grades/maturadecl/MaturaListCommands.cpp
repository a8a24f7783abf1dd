/*
 * Builds the commands that find, read and save the school's two matura lists, and reads subjects
 * back out of a loaded table. A save is put together in two steps: one part for each list, then
 * both parts wrapped in a single command.
 */
#include "grades/maturadecl/MaturaListCommands.h"

#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Used both to look a list up and to create one, so that a newly created list is found by the next
// look-up.
constexpr long kSchoolOwner = -1;
} // namespace SZK_LOCAL
} // namespace

wxString MaturaListIdCommand(int kind)
{
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                         SZK_LOCAL::kSchoolOwner, kind);
}

wxString MaturaListRowsCommand(long listId)
{
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", listId);
}

wxString MaturaListHeaderCommand(long listId)
{
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\"/>", listId);
}

wxString MaturaListSavePart(int kind, long listId, const wxString& changeCounter,
                            const std::vector<long>& subjectIds)
{
    wxString text = listId != 0
                        ? FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\" />",
                                        listId, changeCounter)
                        : FormatCommand("<PRZEDM_LISTA_NOWA ID_KLIENT=\"%ld\" TYP=\"%d\"/>",
                                        SZK_LOCAL::kSchoolOwner, kind);
    // The header element is already closed, so the subjects follow it as siblings and only their
    // place in the text ties them to it. Ids 4 and 9 give the header, then subject 4, then subject
    // 9; an empty vector leaves the header alone.
    for (long id : subjectIds)
        text += FormatCommand("<PRZEDMIOT ID=\"%ld\" />", id);
    return text;
}

wxString MaturaListsSaveCommand(const wxString& subjectsPart, const wxString& languagesPart)
{
    // Both parts are finished markup and must go in unescaped.
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">%s%s</PRZEDM_LISTA>", XmlFragment{subjectsPart},
                         XmlFragment{languagesPart});
}

std::vector<long> ShownSubjectIds(TEngineRecordset& rows)
{
    std::vector<long> ids;
    // RowAt turns a shown position into a table row, so the ids come out as the user ordered them,
    // which is the order the save writes.
    for (int i = 0; i < rows.GetIndexCount(); ++i)
        ids.push_back(
            StrToLongOrZero(rows.GetFieldOfRow(rows.RowAt(i), "ID_PRZEDMIOT", TFieldNameKind::Original)));
    return ids;
}

wxString ShownSubjectNames(TEngineRecordset& rows)
{
    wxString text;
    for (int i = 0; i < rows.GetIndexCount(); ++i)
        text +=
            (text.empty() ? "" : ", ") + rows.GetFieldOfRow(rows.RowAt(i), "NAZWA", TFieldNameKind::Original);
    return text;
}
} // namespace szk
