// Writing register lists (KL_LISTA): class registers, grade lists and
// attendance lists with their persons. The KL_LISTA ZAPIS handler and the
// grade-list save, which nests a KL_LISTA ZAPIS, share it.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>

namespace szk::engine
{

// Kinds of register list (SZK_KL_LISTA.TYP).
enum class RegisterListKind : std::int64_t
{
    ClassRegister = 1,
    SemesterGrades = 2,
    Matura = 3,
    VocationalExams = 4,
    Certificate = 5,
    SemesterClassification = 6,
    FinalClassification = 7,
    DailyAttendance = 9,
    MonthlyAttendance = 10,
};

constexpr std::int64_t Code(RegisterListKind kind)
{
    return static_cast<std::int64_t>(kind);
}

// States of a list (SZK_KL_LISTA.STATUS) and of a person on a class
// register (SZK_KL_LISTA_OSOBA.STATUS).
inline constexpr std::int64_t kListActive = 1;
inline constexpr std::int64_t kListDeleted = 2;
inline constexpr std::int64_t kPersonOnList = 1;
inline constexpr std::int64_t kPersonStruckOff = 2;

// Runs the children of one KL_LISTA TYP_AKCJI="ZAPIS" element inside the
// running transaction: KL_LISTA_NOWA or KL_LISTA_EDYTUJ with the KLIENT
// elements that follow it (they replace the list's persons, in that order),
// KL_LISTA_USUN, KL_LISTA_STATUS_ZMIEN and KL_LISTA_SKASUJ. Checks the
// rights and the rules of each and throws EngineError on the first refusal.
// Returns the id of the list the last KL_LISTA_NOWA or KL_LISTA_EDYTUJ
// wrote (0 when none); a new list's id is also remembered as ID_KL_LISTA.
std::int64_t WriteRegisterList(Context& ctx, const Request& zapis);

// True when a monthly attendance list may no longer be changed: the lock
// day (system option "DzienBlokadyFrekwencjiMies", 0 off) has passed for its
// month, reckoned from the booking date (today without one).
bool MonthlyListLocked(Context& ctx, std::int64_t period, const std::string& isoDay);

} // namespace szk::engine
