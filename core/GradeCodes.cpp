/*
 * Translates grades between their stored codes and the texts a user sees or enters, and judges
 * whether a stored grade passes. The functions taking a type and a stored text hold the rules;
 * those taking a recordset read TYP_OCENY and OCENA from its current row and pass them on. The
 * Find functions share one walk that stops at the first matching row. GradeStoredValue works the
 * other way from GradeDisplayTextOf, so a new code has to be added to both, and to
 * GradeEntryChoices if it is to be offered.
 */
#include "core/GradeCodes.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

#include <cmath>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A special code of the scale by its shown name; empty when none.
wxString SpecialCodeName(const wxString& stored)
{
    if (stored == kGradeStoredX)
        return kGradeShownX;
    if (stored == kGradeStoredNotClassified)
        return kGradeShownNotClassified;
    if (stored == kGradeStoredAdditionalTerm)
        return kGradeShownAdditionalTerm;
    return wxString();
}

// Falls back to a trimmed conversion, so " 2 " still reads as 2. A text that is no number gives 0,
// which is none of the grade types, and GradePassStateOf then applies its general rules.
long WholeNumberOf(const wxString& text)
{
    // Grade types are plain digits, read here: a sheet reads one per grade.
    if (long digits = 0; szk::ReadPlainDigits(text, digits))
        return digits;
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    long value = 0;
    if (!trimmed.ToLong(&value))
        return 0;
    return value;
}

// The text pointer may be null when only the state is wanted. It is written only on a match, so
// FindGradeText stays empty when no row fits.
int PassStateOfFirst(const wxString& subjectId, int partKind, TEngineRecordset& table, wxString* text)
{
    const wxString kind = wxString::Format(L"%d", partKind);
    // Columns by number: the analysis asks this for every part of every
    // subject of every pupil.
    const int subjectColumn = table.GetColumnIndex(L"ID_PRZEDMIOT");
    const int kindColumn = table.GetColumnIndex(L"PRZEDM_TYP");
    for (table.FirstSorted(); !table.EofSorted(); table.NextSorted())
    {
        // Both column numbers must be above 0 to be used; otherwise the row is compared through
        // the field names.
        const bool match =
            subjectColumn > 0 && kindColumn > 0
                ? table.GetFieldAt(subjectColumn) == subjectId && table.GetFieldAt(kindColumn) == kind
                : table.GetField(L"ID_PRZEDMIOT") == subjectId && table.GetField(L"PRZEDM_TYP") == kind;
        if (match)
        {
            if (text)
                *text = GradeDisplayText(table);
            return GradePassState(table);
        }
    }
    return kPassStateNoGrade;
}
} // namespace SZK_LOCAL
} // namespace

// Accepts "4,5" and "4.5" alike, whatever the locale, because the comma is replaced before a
// conversion that expects a point. Infinity and not-a-number also give 0.
double GradeNumberOf(const wxString& text)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    number.Replace(L",", L".");
    double value = 0;
    if (number.empty() || !number.ToCDouble(&value) || !std::isfinite(value))
        return 0;
    return value;
}

wxString GradeDisplayTextOf(const wxString& gradeType, const wxString& stored)
{
    if (gradeType == L"1")
    {
        const wxString name = SZK_LOCAL::SpecialCodeName(stored);
        return name.empty() ? stored : name;
    }
    if (gradeType == L"2")
    {
        if (stored == L"0")
            return L"N";
        if (stored == L"1")
            return L"Z";
        // Unlike the scale, which shows an unknown code as stored, this type shows a blank for it.
        const wxString name = SZK_LOCAL::SpecialCodeName(stored);
        return name.empty() ? wxString(L" ") : name;
    }
    if (gradeType == L"8")
    {
        if (stored == L"0")
            return L"N";
        if (stored == L"1")
            return L"T";
        return L" ";
    }
    // Percentages are stored in hundredths: "8550" is shown as "85.50".
    if (gradeType == L"5")
        return wxString::FromCDouble(GradeNumberOf(stored) / 100.0, 2);
    return stored;
}

wxString GradeDisplayText(TEngineRecordset& row, TEngineRecordset* elements)
{
    const wxString type = row.GetField(L"TYP_OCENY");
    const wxString stored = row.GetField(L"OCENA");
    if (elements && (type == L"6" || type == L"7"))
    {
        // The stored value is an id here; when the elements have no such row, the id itself is
        // shown.
        if (elements->LocateSorted(L"ID_KATEGORIA", stored))
            return elements->GetField(L"NAZWA");
        return stored;
    }
    return GradeDisplayTextOf(type, stored);
}

int GradePassStateOf(const wxString& gradeType, const wxString& stored)
{
    const long type = SZK_LOCAL::WholeNumberOf(gradeType);
    if (type == kGradeTypePassFail)
    {
        if (stored == L"0")
            return kPassStateFailed;
        if (stored == L"1" || stored == kGradeStoredX)
            return kPassStatePassed;
        return kPassStateNoGrade;
    }
    if (type == kGradeTypePercent)
    {
        if (stored.empty())
            return kPassStateNoGrade;
        // The stored hundredths are scaled back before the comparison: "4999" is 49.99 and fails,
        // "5000" is 50 and passes.
        return GradeNumberOf(stored) / 100.0 < 50 ? kPassStateFailed : kPassStatePassed;
    }
    if (stored == L"1")
        return kPassStateFailed;
    if (stored == kGradeStoredNotClassified)
        return kPassStateNotClassified;
    if (stored == kGradeStoredAdditionalTerm)
        return kPassStateAdditionalTerm;
    if (stored.empty() || stored == L" ")
        return kPassStateNoGrade;
    // Whatever is left counts as passed, including the stored "100" of the scale's X.
    return kPassStatePassed;
}

int GradePassState(TEngineRecordset& row)
{
    // Asked for every grade of a sheet: the names are made once.
    static const wxString type(L"TYP_OCENY"), grade(L"OCENA");
    return GradePassStateOf(row.GetField(type), row.GetField(grade));
}

wxString FindGradeText(const wxString& subjectId, int partKind, TEngineRecordset& table)
{
    wxString text;
    SZK_LOCAL::PassStateOfFirst(subjectId, partKind, table, &text);
    return text;
}

int FindGradePassState(const wxString& subjectId, int partKind, TEngineRecordset& table)
{
    return SZK_LOCAL::PassStateOfFirst(subjectId, partKind, table, nullptr);
}

wxString GradeEntryChoices(int gradeType)
{
    switch (gradeType)
    {
    case kGradeTypeScale:
        return L"1,2,3,4,5,6,X,NK,TERMIN_DOD, ";
    case kGradeTypePassFail:
        return L"Z,N,X, ";
    case kGradeTypeYesNo:
        return L"T,N, ";
    default:
        return wxString();
    }
}

wxString GradeStoredValue(const wxString& entered, int gradeType)
{
    // A blank choice is stored as an empty text, which GradePassStateOf reads as no grade.
    if (entered.empty() || entered == L" ")
        return wxString();
    // The special texts are tested before the type, so they become codes in a percentage column
    // too, where they would otherwise be read as the number 0.
    if (entered == kGradeShownX)
        return kGradeStoredX;
    if (entered == kGradeShownNotClassified)
        return kGradeStoredNotClassified;
    if (entered == kGradeShownAdditionalTerm)
        return kGradeStoredAdditionalTerm;
    if (gradeType == kGradeTypePercent)
    {
        // Adding 0.5 before floor rounds to the nearest hundredth: "33,337" gives 3333.7, then
        // 3334.
        const double hundredths = std::floor(GradeNumberOf(entered) * 100.0 + 0.5);
        return wxString::Format(L"%.0f", hundredths == 0 ? 0.0 : hundredths);
    }
    if (entered == L"Z" || entered == L"T")
        return L"1";
    if (entered == L"N")
        return L"0";
    return entered;
}
} // namespace szk
