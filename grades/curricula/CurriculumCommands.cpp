/*
 * Turns curricula and subject lists into engine command texts, and edits their rows in memory. For
 * a save, the rows of a recordset become elements through the row element functions, and a save
 * command wraps them with a header that either creates the list or edits a stored one. Row
 * functions that follow the shown order share ForEachShownRow, so numbering, saved elements and
 * readable text agree on it. List id 0 stands for a list not stored yet.
 */
#include "grades/curricula/CurriculumCommands.h"

#include "controls/wxXmlListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const wxString kSaveOpen = "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">";
const wxString kSaveClose = "</PRZEDM_LISTA>";

// Every row of the list in the order shown (answer order until the index
// is built).
template <typename Visit> void ForEachShownRow(TEngineRecordset& rows, Visit visit)
{
    // The loop below counts index entries, not rows. With 5 rows and only 3 indexed, two would be
    // left out of a save or a duplicate check, so an empty sort is set first to bring the index up
    // to date.
    if (rows.GetIndexCount() < rows.GetRowCount())
        rows.SetSort(wxEmptyString);
    for (int i = 0; i < rows.GetIndexCount(); ++i)
        visit(rows.RowAt(i));
}
} // namespace SZK_LOCAL
} // namespace

wxString TradeSchoolBlockTitle(int kind)
{
    switch (kind)
    {
    case 1:
        return _(L"Przedmioty ogólnokształcące");
    case 2:
        return _(L"Przedmioty uzupełniające");
    case 5:
        return _(L"Przedmioty w kształceniu zawodowym teoretycznym");
    case 6:
        return _(L"Przedmioty w kształceniu zawodowym praktycznym");
    default:
        return wxString();
    }
}

wxString CurriculumListCommand(int listType)
{
    if (listType == SubjectListCurriculum)
        return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, listType);
    return FormatCommand("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\"/>", 1, listType);
}

wxString TradeSchoolSubjectListFilterCommand(int schoolClass, const wxString& boundAttributes)
{
    // The bound attributes are already escaped XML, so they go in as an XmlFragment and not as a
    // plain text argument.
    return FormatCommand("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"%d\" TYP=\"%d\" KLASA=\"%d\" %s/>", 1,
                         int(SubjectListTradeList), schoolClass, XmlFragment{boundAttributes});
}

wxString CurriculumHeaderCommand(long listId)
{
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"%ld\" />", listId);
}

wxString CurriculumRowsCommand(long listId)
{
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>", listId);
}

wxString CurriculumRowsInStoredOrderCommand(long listId)
{
    // Block kind is named before position: a row of kind 1 at position 9 is asked for ahead of one
    // of kind 2 at position 1.
    return FormatCommand("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\" "
                         "KOLEJNOSC=\"p.typ_zajec,p.pozycja\"/>",
                         listId);
}

wxString CurriculumBlockRowsCommand(long listId, int blockKind)
{
    return FormatCommand(
        "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\" TYP_ZAJEC=\"%d\"/>", listId,
        blockKind);
}

wxString CurriculumImportSourceCommand(long curriculumId)
{
    // Same action and id attribute as CurriculumRowsCommand, but sent to PLAN_NAUCZANIA. An answer
    // meant for MergeCurriculumRows needs the columns TYP_ZAJEC, ID_PRZEDMIOT, NAZWA and LICZBA.
    return FormatCommand("<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"%ld\"/>",
                         curriculumId);
}

wxString CurriculumSaveCommand(long listId, const wxString& changeCounter, const wxString& description,
                               const wxString& rowElements)
{
    // Id 0 writes PRZEDM_LISTA_NOWA with the list type and ignores changeCounter; another id, say
    // 12, writes PRZEDM_LISTA_EDYTUJ with that id and the counter, and no type. The row elements
    // are joined on afterwards because they are finished XML.
    const wxString header =
        listId == 0
            ? FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\" OPIS=\"%s\"/>", int(SubjectListCurriculum),
                            description)
            : FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\" OPIS=\"%s\"/>",
                            listId, changeCounter, description);
    return SZK_LOCAL::kSaveOpen + header + rowElements + SZK_LOCAL::kSaveClose;
}

wxString TradeSchoolCurriculumSaveCommand(long listId, const wxString& changeCounter,
                                          const wxString& boundAttributes, const wxString& rowElements)
{
    const XmlFragment attributes{boundAttributes};
    // No description parameter here: whatever the header holds beyond type, id and counter has to
    // come in boundAttributes.
    const wxString header =
        listId == 0
            ? FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\" %s/>", int(SubjectListTradeCurriculum), attributes)
            : FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\" %s/>", listId,
                            changeCounter, attributes);
    return SZK_LOCAL::kSaveOpen + header + rowElements + SZK_LOCAL::kSaveClose;
}

wxString TradeSchoolSubjectListSaveCommand(long listId, const wxString& changeCounter, int schoolClass,
                                           const wxString& boundAttributes, const wxString& rowElements)
{
    const XmlFragment attributes{boundAttributes};
    // The class is written in both forms, so an edit sends it again along with the bound
    // attributes.
    const wxString header =
        listId == 0
            ? FormatCommand("<PRZEDM_LISTA_NOWA TYP=\"%d\" KLASA=\"%d\" %s/>", int(SubjectListTradeList),
                            schoolClass, attributes)
            : FormatCommand("<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"%ld\" ZMIANA_NR=\"%s\" KLASA=\"%d\" %s/>",
                            listId, changeCounter, schoolClass, attributes);
    return SZK_LOCAL::kSaveOpen + header + rowElements + SZK_LOCAL::kSaveClose;
}

wxString CurriculumDeleteCommand(long listId, const wxString& changeCounter)
{
    // The whole attribute is built apart so that it can be dropped when no counter is known. Its
    // leading space parts it from the id, and since its quotes are already XML it is inserted
    // below as a fragment.
    const wxString counter =
        changeCounter.empty() ? wxString() : FormatCommand(" ZMIANA_NR=\"%s\"", changeCounter);
    return SZK_LOCAL::kSaveOpen +
           FormatCommand("<PRZEDM_LISTA_USUN  ID_PRZEDM_LISTA=\"%ld\"%s />", listId, XmlFragment{counter}) +
           SZK_LOCAL::kSaveClose;
}

wxString SelectedListCounter(wxXmlListCtrl* list)
{
    // A column index of 0 is taken as "no such column", here and in the row functions below. The
    // empty text returned then makes CurriculumDeleteCommand leave out ZMIANA_NR.
    const TEngineRecordset* rows = list->GetRecordset();
    return rows && rows->GetColumnIndex("ZMIANA_NR") ? list->GetSelectedValue("ZMIANA_NR") : wxString();
}

wxString CurriculumRowElement(const wxString& subjectId, const wxString& hours)
{
    return FormatCommand("<PRZEDMIOT ID=\"%s\" LICZBA=\"%s\"/>", subjectId, hours);
}

wxString CurriculumBlockRowElement(const wxString& subjectId, const wxString& hours, int blockKind)
{
    return FormatCommand("<PRZEDMIOT ID=\"%s\" LICZBA=\"%s\" TYP_ZAJEC=\"%d\"/>", subjectId, hours,
                         blockKind);
}

bool RowsHoldSubject(TEngineRecordset& rows, long subjectId)
{
    bool found = false;
    // The visitor cannot stop the walk, so once a match is found the remaining rows are passed
    // without reading their fields. Ids are compared as numbers, not as text.
    SZK_LOCAL::ForEachShownRow(
        rows,
        [&](wxXmlNode* row)
        {
            if (!found && StrToLongOrZero(
                              rows.GetFieldOfRow(row, "ID_PRZEDMIOT", TFieldNameKind::Original)) == subjectId)
                found = true;
        });
    return found;
}

void AppendSubjectRow(TEngineRecordset& rows, long subjectId, const wxString& name, const wxString& hours,
                      int blockKind)
{
    // Without a new row nothing is written, and the caller is not told. POZYCJA is not set here;
    // RenumberPositions does that.
    wxXmlNode* row = rows.AppendRow();
    if (!row)
        return;
    rows.SetField(row, "ID_PRZEDMIOT", wxString::Format("%ld", subjectId), TFieldNameKind::Original);
    rows.SetField(row, "NAZWA", name, TFieldNameKind::Original);
    rows.SetField(row, "LICZBA", hours, TFieldNameKind::Original);
    // Tables without a TYP_ZAJEC column are accepted too; for them blockKind is dropped.
    if (rows.GetColumnIndex("TYP_ZAJEC", TFieldNameKind::Original) != 0)
        rows.SetField(row, "TYP_ZAJEC", wxString::Format("%d", blockKind), TFieldNameKind::Original);
}

void RenumberPositions(TEngineRecordset& rows)
{
    if (rows.GetColumnIndex("POZYCJA", TFieldNameKind::Original) == 0)
        return;
    // Raised before it is written, so the first shown row gets 1. Rows left with 1, 3, 4 after a
    // removal become 1, 2, 3.
    int position = 0;
    SZK_LOCAL::ForEachShownRow(
        rows, [&](wxXmlNode* row)
        { rows.SetField(row, "POZYCJA", wxString::Format("%d", ++position), TFieldNameKind::Original); });
}

int MergeCurriculumRows(TEngineRecordset& target, TEngineRecordset& source, int blockKind,
                        const std::function<bool(long subjectId)>& takenElsewhere)
{
    int appended = 0;
    // Walks the source by its own cursor, which is left at the end. Example for blockKind 1 and a
    // target holding subject 10: source rows 10 (kind 1), 11 (kind 1), 12 (kind 2) and 11 (kind 1)
    // append only the first 11, and the answer is 1.
    for (source.First(); !source.Eof(); source.Next())
    {
        if (StrToLongOrZero(source.GetField("TYP_ZAJEC", TFieldNameKind::Original)) != blockKind)
            continue;
        const long subjectId = StrToLongOrZero(source.GetField("ID_PRZEDMIOT", TFieldNameKind::Original));
        // The target is searched again for each source row, so a subject appended earlier in this
        // run also counts as present. takenElsewhere may be empty and is tested before it is
        // called.
        if (RowsHoldSubject(target, subjectId) || (takenElsewhere && takenElsewhere(subjectId)))
            continue;
        AppendSubjectRow(target, subjectId, source.GetField("NAZWA", TFieldNameKind::Original),
                         source.GetField("LICZBA", TFieldNameKind::Original), blockKind);
        ++appended;
    }
    return appended;
}

wxString CurriculumRowElements(TEngineRecordset& rows)
{
    wxString text;
    SZK_LOCAL::ForEachShownRow(rows,
                               [&](wxXmlNode* row)
                               {
                                   text += CurriculumRowElement(
                                       rows.GetFieldOfRow(row, "ID_PRZEDMIOT", TFieldNameKind::Original),
                                       rows.GetFieldOfRow(row, "LICZBA", TFieldNameKind::Original));
                               });
    return text;
}

wxString CurriculumBlockRowElements(TEngineRecordset& rows, int blockKind)
{
    wxString text;
    SZK_LOCAL::ForEachShownRow(rows,
                               [&](wxXmlNode* row)
                               {
                                   // Writes the blockKind passed in, not the row's own TYP_ZAJEC,
                                   // so the table should hold rows of that one block only.
                                   text += CurriculumBlockRowElement(
                                       rows.GetFieldOfRow(row, "ID_PRZEDMIOT", TFieldNameKind::Original),
                                       rows.GetFieldOfRow(row, "LICZBA", TFieldNameKind::Original),
                                       blockKind);
                               });
    return text;
}

wxString SubjectRowsText(TEngineRecordset* rows)
{
    wxString text;
    if (!rows)
        return text;
    SZK_LOCAL::ForEachShownRow(*rows,
                               [&](wxXmlNode* row)
                               {
                                   // The parentheses matter: without them the name and hours would
                                   // belong to the ", " branch alone, and the first row would add
                                   // nothing.
                                   text += (text.empty() ? "" : ", ") +
                                           rows->GetFieldOfRow(row, "NAZWA", TFieldNameKind::Original) + " " +
                                           rows->GetFieldOfRow(row, "LICZBA", TFieldNameKind::Original);
                               });
    return text;
}
} // namespace szk
