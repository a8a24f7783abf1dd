/*
 * Fills a grade column's descriptor from the subject row on which the recordset stands. The part
 * number selects, through a small table, which two fields give the grade type and the promotion
 * flag. The caller must position the recordset first.
 */
#include "grades/grid/TGradeColumn.h"
#include "core/TEngineRecordset.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr long kAttendanceIdOffset = 100000;
constexpr int kPercentGradeType = 5;

struct PartFields
{
    int partKind;
    const char* gradeType;
    const char* promotion;
};

constexpr PartFields kParts[] = {
    {1, "TYP_OCENY", "OCENA_PROMOCJA"},
    {2, "ZAL_OCENA", "ZAL_PROMOCJA"},
    {3, "EGZAMIN_OCENA", "EGZAMIN_PROMOCJA"},
    {4, "EGZ_PISEMNY_OCENA", "EGZ_PISEMNY_PROMOCJA"},
    {5, "EGZ_LACZNA_OCENA", "EGZ_LACZNA_PROMOCJA"},
    {6, "PRACA_OCENA", "PRACA_PROMOCJA"},
};

// Taken by value because Trim changes the string in place. Empty or non-numeric text gives 0.
long NumberOf(wxString text)
{
    long value = 0;
    return text.Trim(true).Trim(false).ToLong(&value) ? value : 0;
}
} // namespace SZK_LOCAL
} // namespace

TGradeColumn::TGradeColumn(long subjectId, int partKind, int gradeType, int countsForPromotion,
                           wxXmlNode* subjectRow)
    : subjectId(subjectId), partKind(partKind), gradeType(gradeType), countsForPromotion(countsForPromotion),
      subjectRow(subjectRow)
{
}

TGradeColumn* TGradeColumn::InitFromSubject(TEngineRecordset& subjects, int part)
{
    subjectId = SZK_LOCAL::NumberOf(subjects.GetField("ID_PRZEDMIOT"));
    partKind = part;
    subjectRow = subjects.GetCurrentRow();
    for (const SZK_LOCAL::PartFields& p : SZK_LOCAL::kParts)
        if (p.partKind == part)
        {
            gradeType = int(SZK_LOCAL::NumberOf(subjects.GetField(p.gradeType)));
            countsForPromotion = int(SZK_LOCAL::NumberOf(subjects.GetField(p.promotion)));
        }
    // Only part 1 can be an attendance column: subject 12 with grade type 5 becomes 100012. The id
    // was read afresh above, so a repeated call does not add the offset twice.
    if (part == 1 && gradeType == SZK_LOCAL::kPercentGradeType)
        subjectId += SZK_LOCAL::kAttendanceIdOffset;
    return this;
}
} // namespace szk
