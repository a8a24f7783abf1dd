// Class lists and pupils' grade lists: the list types the grade windows
// share and the command texts of the grade-list windows.
#pragma once
#include "grades/grid/TPOcenyGrupa.h"

#include <wx/string.h>

namespace szk
{
// Class-list types (KL_LISTA TYP) beside the grade-sheet kinds of
// grades/grid/TPOcenyGrupa.h (2, 5, 6, 7). A pupil's grade list has its
// class list's type minus one.
constexpr int kClassListRegister = 1;
constexpr int kGradeListMatura = 3;
constexpr int kGradeListVocationalExams = 4;
constexpr int kClassListActive = 1;

// Caption of a class grade-list type (2 to 7), empty for others.
wxString ClassGradeListTypeName(int classListType);

// Cell text of the grade-list and register-list listings: in the column
// "OKRES" a last word "1" or "2" becomes " jesienny" or " wiosenny".
wxString FormatPeriodCell(const wxString& column, const wxString& value);

// The grade lists of a type for a group and period, with the profession.
wxString GradeListsCommand(long groupId, int type, long periodId);
// The group's active register lists of a period, in description order.
wxString RegisterListsCommand(long groupId, long periodId);
// Id of a grade list of the type (and profession) made from the register list.
wxString GradeListUniquenessCommand(long registerListId, int type, long professionId);
// Removes a class grade list with its pupils' grade lists and grades.
wxString DeleteGradeListCommand(long classListId);
wxString PupilGradeListDataCommand(long gradeListId);
wxString PupilGradesCommand(long gradeListId);
wxString PupilGradeListsCommand(long pupilId);
} // namespace szk
