// The write of a subject list (PRZEDM_LISTA ZAPIS), for commands that nest
// one in a save of their own (a grade list's subjects).
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace szk::engine
{

// Kinds of subject list (PRZEDM_LISTA.TYP) and whose they are (ID_KLIENT).
inline constexpr std::int64_t kSubjectListTeacher = 1;          // a teacher's subjects
inline constexpr std::int64_t kSubjectListTeacherExams = 2;     // a teacher's second list
inline constexpr std::int64_t kSubjectListGroup = 3;            // a group's, per school period
inline constexpr std::int64_t kSubjectListCurriculum = 4;       // no owner
inline constexpr std::int64_t kSubjectListGradeList = 5;        // a grade list's (KL_LISTA)
inline constexpr std::int64_t kSubjectListTemplate = 6;         // a certificate template's
inline constexpr std::int64_t kSubjectListMatura = 7;           // owner -1
inline constexpr std::int64_t kSubjectListExam = 8;             // a vocational-exam list's (KL_LISTA)
inline constexpr std::int64_t kSubjectListLanguages = 9;        // owner -1
inline constexpr std::int64_t kSubjectListFinal = 10;           // a group's final classification
inline constexpr std::int64_t kSubjectListTradeCurriculum = 11; // no owner
inline constexpr std::int64_t kSubjectListTradeList = 12;       // no owner, per class

// The ORDER BY list of a KOLEJNOSC text over subject rows (p. the row, k.
// the subject): only TYP_ZAJEC, POZYCJA, KOLEJNOSC, ID_PRZEDMIOT, LICZBA and
// NAZWA; anything else throws EngineError.
std::string SubjectRowOrder(std::string_view text, std::string_view collation);

// Runs the children of one PRZEDM_LISTA ZAPIS element inside the running
// transaction. A new list whose element names no owner takes `owner` (the
// grade list or template of the same command). Returns the id of the list
// the header named or made, 0 when there was no header.
std::int64_t WriteSubjectList(Context& ctx, const Request& zapis, std::int64_t owner = 0);

} // namespace szk::engine
