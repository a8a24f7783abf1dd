/*
 * Holds the texts the grade-list windows share: captions of list types, the wording of period
 * cells, and the engine commands that list, check, delete and read grade lists. Each command
 * function only fills numbers into a fixed command; running it and reading the answer is the
 * caller's work. Class lists are addressed by ID_KL_LISTA and a single pupil's lists by
 * ID_OCENA_LISTA, and the two ids must not be mixed.
 */
#include "grades/gradelists/GradeListCommands.h"

#include "core/CommandText.h"

#include <wx/intl.h>

namespace szk
{
wxString ClassGradeListTypeName(int classListType)
{
    switch (classListType)
    {
    case kGradeListSemesterGrades:
        return _("Oceny semestralne");
    case kGradeListMatura:
        return _("Matura");
    case kGradeListVocationalExams:
        return _("Egzaminy zawodowe");
    case kGradeListCertificate:
        return _(L"Do świadectwa");
    case kGradeListSemesterClassification:
        return _("Klasyfikacja semestralna");
    case kGradeListFinalClassification:
        return _(L"Klasyfikacja końcowa");
    default:
        return wxString();
    }
}

wxString FormatPeriodCell(const wxString& column, const wxString& value)
{
    if (column != "OKRES")
        return value;
    // Searches from the end, so only the last word is examined. "2023/2024 1" has its last blank
    // at 9: Left(9) is "2023/2024", the last word is "1", and the cell reads "2023/2024 jesienny".
    // Text without a blank, or with another last word, comes back unchanged.
    const int blank = value.Find(' ', true);
    if (blank == wxNOT_FOUND)
        return value;
    const wxString last = value.Mid(blank + 1);
    if (last == "1")
        return value.Left(blank) + _(" jesienny");
    if (last == "2")
        return value.Left(blank) + _(" wiosenny");
    return value;
}

wxString GradeListsCommand(long groupId, int type, long periodId)
{
    return FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" WARIANT=\"ZAWOD\" ID_KATEGORIA=\"%ld\" "
                         "KOLEJNOSC=\"OPIS\" TYP=\"%d\" STATUS=\"%d\" ID_OKRES=\"%ld\"/>",
                         groupId, type, kClassListActive, periodId);
}

wxString RegisterListsCommand(long groupId, long periodId)
{
    return FormatCommand("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"%ld\" KOLEJNOSC=\"OPIS\" TYP=\"%d\" "
                         "STATUS=\"%d\" ID_OKRES=\"%ld\"/>",
                         groupId, kClassListRegister, kClassListActive, periodId);
}

wxString GradeListUniquenessCommand(long registerListId, int type, long professionId)
{
    // TFOcenyLista::AddList reads the answer as an id: 0 lets the new list be made, anything else
    // means it already exists.
    return FormatCommand(
        "<OCENA_LISTA TYP_AKCJI=\"UNIKALNOSC\" ID_KL_LISTA=\"%ld\" TYP=\"%d\" ID_ZAWOD=\"%ld\"/>",
        registerListId, type, professionId);
}

wxString DeleteGradeListCommand(long classListId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ  ID_KL_LISTA=\"%ld\" />"
                         "</OCENA_LISTA>",
                         classListId);
}

wxString PupilGradeListDataCommand(long gradeListId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"%ld\"/>", gradeListId);
}

wxString PupilGradesCommand(long gradeListId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_OCENA_LISTA=\"%ld\"/>", gradeListId);
}

wxString PupilGradeListsCommand(long pupilId)
{
    return FormatCommand("<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"%ld\"/>", pupilId);
}
} // namespace szk
