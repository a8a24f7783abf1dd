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

// Captions of a subject list's columns where lists show the subjects with
// their settings ("FIELD:Caption,..."; the oral exam under its shown names).
inline constexpr const wchar_t* kSubjectEntryCaptions =
    L"NAZWA:Przedmiot,LICZBA:Liczba godzin,TYP_ZAJEC:Rodzaj zajęć,TYP_OCENY:Rodzaj oceny,"
    L"OCENA_PROMOCJA:Ocena - promocja,ZALICZENIE:Praca zaliczeniowa,ZAL_OCENA:Praca zal. - ocena,"
    L"ZAL_PROMOCJA:Praca zal. - promocja,EGZAMIN_USTNY:Egzamin ustny,EGZ_USTNY_OCENA:Egz. ustny - ocena,"
    L"EGZ_USTNY_PROMOCJA:Egz. ustny - promocja,EGZAMIN_PISEMNY:Egzamin pisemny,"
    L"EGZ_PISEMNY_OCENA:Egz. pisemny - ocena,EGZ_PISEMNY_PROMOCJA:Egz. pisemny - promocja,"
    L"EGZAMIN_LACZNA:Egzamin - ocena łączna,EGZ_LACZNA_OCENA:Egz. łączny - ocena,"
    L"EGZ_LACZNA_PROMOCJA:Egz. łączny - promocja";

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
