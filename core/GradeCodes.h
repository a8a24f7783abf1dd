// Grade codes: the grade types, the special codes of the grade scale, the
// text shown for a stored grade, the entry choices of a grade grid, the stored
// value of an entered text and the look-ups over a table of grade rows
// (ID_KLIENT, ID_PRZEDMIOT, PRZEDM_TYP, TYP_OCENY, OCENA, ...).
#pragma once
#include <wx/string.h>

namespace szk
{
class TEngineRecordset;

// Grade types (TYP_OCENY).
constexpr int kGradeTypeScale = 1;
constexpr int kGradeTypePassFail = 2;
constexpr int kGradeTypeNone = 3;
constexpr int kGradeTypeWhole = 4;
constexpr int kGradeTypePercent = 5;
constexpr int kGradeTypeSubjectChoice = 6;
constexpr int kGradeTypeLanguageChoice = 7;
constexpr int kGradeTypeYesNo = 8;

// Part kinds of a grade row (PRZEDM_TYP).
constexpr int kGradePartSubject = 1;
constexpr int kGradePartCredit = 2;
constexpr int kGradePartOralExam = 3;
constexpr int kGradePartWrittenExam = 4;
constexpr int kGradePartCombinedExam = 5;
constexpr int kGradePartFinalPaper = 6;

// A per-subject attendance value is stored under the subject's id plus this.
constexpr long kSubjectAttendanceIdOffset = 100000;

// Special codes of the grade scale: stored and shown texts.
inline constexpr const wchar_t* kGradeStoredX = L"100";
inline constexpr const wchar_t* kGradeStoredNotClassified = L"101";
inline constexpr const wchar_t* kGradeStoredAdditionalTerm = L"103";
inline constexpr const wchar_t* kGradeShownX = L"X";
inline constexpr const wchar_t* kGradeShownNotClassified = L"NK";
inline constexpr const wchar_t* kGradeShownAdditionalTerm = L"TERMIN_DOD";

// Pass states.
constexpr int kPassStateNoGrade = -1;
constexpr int kPassStateFailed = 0;
constexpr int kPassStatePassed = 1;
constexpr int kPassStateNotClassified = 2;
constexpr int kPassStateAdditionalTerm = 3;

// The shown text of a stored grade of a type given as text (compared as
// text: " 1" is no scale grade); no element table for types 6 and 7.
wxString GradeDisplayTextOf(const wxString& gradeType, const wxString& stored);
// The current row's shown text; elements (ID_KATEGORIA, NAZWA) name the
// choices of types 6 and 7 and may be null (its current row moves).
wxString GradeDisplayText(TEngineRecordset& row, TEngineRecordset* elements = nullptr);

// Pass state of a stored grade of a type given as text (read as a number).
int GradePassStateOf(const wxString& gradeType, const wxString& stored);
int GradePassState(TEngineRecordset& row);

// The first row along the table's index of the subject and part kind: its
// shown text (empty when none) or pass state (-1 when none). The table's
// current row is left where the walk stopped.
wxString FindGradeText(const wxString& subjectId, int partKind, TEngineRecordset& table);
int FindGradePassState(const wxString& subjectId, int partKind, TEngineRecordset& table);

// Comma-separated choices of a grid's choice editor for the type; empty for
// a type without a choice editor of its own. The last choice, a blank, is no grade.
wxString GradeEntryChoices(int gradeType);

// The stored OCENA of a text entered in a column of the grade type.
wxString GradeStoredValue(const wxString& entered, int gradeType);

// A text read as a number with a decimal comma or point; 0 when it is none.
double GradeNumberOf(const wxString& text);
} // namespace szk
