// Rules of the exam result grids (matura and vocational exams): the kinds of
// their lists, the columns and their codes, the stored value of a cell text,
// the pupils' row labels, the codes kept with their subject when the subject
// list changes, and the printout page of a grid.
#pragma once
#include "grades/gradelists/GradeListCommands.h"

#include <functional>
#include <map>
#include <vector>
#include <wx/string.h>

namespace szk
{
// Register-list (KL_LISTA TYP) and grade-list (OCENA_LISTA TYP) kinds.
// A pupil's grade list has its class list's kind minus one.
constexpr int kMaturaRegisterListKind = kGradeListMatura;
constexpr int kMaturaGradeListKind = kGradeListMatura - 1;
constexpr int kVocationalRegisterListKind = kGradeListVocationalExams;
constexpr int kVocationalGradeListKind = kGradeListVocationalExams - 1;

// Part kind of every exam result (PRZEDM_TYP).
constexpr int kExamPartKind = 1;

// Vocational subjects that get columns, and the code of the registration column.
constexpr int kVocationalSubjectColumns = 10;
constexpr long kVocationalRegisteredCode = 45;

// Codes of the matura additional data: part (0 Polish, 1 foreign language,
// 2 mathematics, 3 chosen subject) and term (0 May, 1 June, 2 August).
constexpr long kMaturaTermFirstCode = 101;
constexpr long kMaturaTermLastCode = 112;
long MaturaTermCode(int part, int term);

// One column of a grid.
struct TExamColumnSpec
{
    wxString caption;
    long code = 0;
    int gradeType = 0;
    int width = 80;
};

// The 35 columns of the matura grid.
const std::vector<TExamColumnSpec>& MaturaColumns();

// A subject of the vocational subject list as the columns use it.
struct TExamSubject
{
    long subjectId = 0;
    wxString name;
    int gradeType = 0;
};

// "Zgłoszony", four semesters of the first ten subjects, then the four
// fixed results.
std::vector<TExamColumnSpec> VocationalColumns(const std::vector<TExamSubject>& subjects);

// The codes of vocational subject columns after the subject list changed
// from `before` to `after` (subject ids in list order): each stored code of
// a subject column maps to its subject's new column code, or to 0 when the
// subject has no column any more. Codes of fixed columns are not in the map.
std::map<long, long> VocationalCodeMoves(const std::vector<long>& before, const std::vector<long>& after);

// "%ld. %s %s": running number from 1, surname, first name.
wxString ExamRowLabel(int row, const wxString& surname, const wxString& firstName);
// A pupil struck off the list: STATUS exactly "2".
bool IsStruckOffStatus(const wxString& status);

// The choice editor's entries of a grade type, blank last; empty when the
// type has no choice list of its own (6 and 7 take the window's names).
wxString ExamChoiceEntries(int gradeType);

// The stored value of a cell text of a grade type: blank or empty gives an
// empty value; types 6 and 7 ask the window's names first (true when the
// name was found, with its id); numbers of type 5 in hundredths rounded
// half up; "Z", "T" 1, "N" 0; the shown "X", "NK" and "TERMIN_DOD" go back
// as 100, 101 and 103.
using TExamNameLookup = std::function<bool(int gradeType, const wxString& text, wxString& value)>;
wxString ExamCellToValue(const wxString& text, int gradeType, const TExamNameLookup& lookup = {});

// The printout of a grid: a page with the title, a header of the captions,
// and one row per grid row: its running number, its label and its cells.
wxString ExamGridPrintPage(const wxString& title, const wxString& period,
                           const std::vector<wxString>& captions, const std::vector<wxString>& rowLabels,
                           const std::vector<std::vector<wxString>>& cells);
} // namespace szk
