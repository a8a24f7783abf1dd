// Kinds of subject list (PRZEDM_LISTA TYP) and whose they are (ID_KLIENT),
// and the rights over a group's subject lists.
#pragma once

namespace szk
{
enum SubjectListKind : int
{
    SubjectListTeacher = 1,          // a teacher's subjects
    SubjectListTeacherExams = 2,     // a teacher's second list
    SubjectListGroup = 3,            // a group's, per school period ("Przedmioty")
    SubjectListCurriculum = 4,       // a curriculum, no owner
    SubjectListGradeList = 5,        // a grade list's (its KL_LISTA id)
    SubjectListTemplate = 6,         // a certificate template's
    SubjectListMatura = 7,           // owner -1
    SubjectListExam = 8,             // a vocational-exam list's (its KL_LISTA id)
    SubjectListLanguages = 9,        // owner -1
    SubjectListFinal = 10,           // a group's final classification ("Klasyfikacja końcowa")
    SubjectListTradeCurriculum = 11, // no owner
    SubjectListTradeList = 12,       // no owner, per class
};

// "Zmiana okresu szkolnego istniejącej listy"
constexpr long RightSubjectListPeriodChange = 1758;
// "Dodanie przedmiotu poza planem nauczania"
constexpr long RightSubjectOutsideCurriculum = 1759;
// "Dodanie listy historycznej", "Edycja listy historycznej", "Usunięcie listy historycznej"
constexpr long RightHistoricalSubjectListAdd = 1760;
constexpr long RightHistoricalSubjectListEdit = 1761;
constexpr long RightHistoricalSubjectListDelete = 1762;
// "Kopiowanie listy przedmiotów do grupy z innym planem nauczania"
constexpr long RightCopySubjectListAcrossCurricula = 1763;
} // namespace szk
