// The client's domain codes: the kinds of KLIENT.TYP with the sets the
// status tables name, the person transactions' kinds, and the learner
// statuses of KLIENT.STATUS the status windows offer with their captions,
// reason groups and the kinds that may hold them. Plain C++ (captions are
// translated where they are shown), so that a test can hold it against the
// engine's tables in engine/src/core/DomainCodes.h.
#pragma once

#include <span>

namespace szk
{
// KLIENT.TYP
enum class ClientKind : long
{
    Company = 2,
    Pupil = 3,
    Student = 4,
    Listener = 6,
    Unit = 7,
    CourseMember = 9,
    Ward = 10,
    Guardian = 11,
    VocationalListener = 12,
    OneYearListener = 13,
    TradePupil = 14,
    AccommodationUnit = 15,
    Resident = 16,
};

constexpr long Code(ClientKind kind)
{
    return static_cast<long>(kind);
}

using KindSet = std::span<const ClientKind>;

// Learners of a school group, the kindergarten's wards included.
inline constexpr ClientKind kLearnerKinds[] = {
    ClientKind::Pupil,           ClientKind::Student,    ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::Ward,       ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil,
};

// Learners the group lists, the class's serial printouts and the moving of
// pupils take: the school's, without the university's students and the
// kindergarten's wards.
inline constexpr ClientKind kGroupReportKinds[] = {
    ClientKind::Pupil,           ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil,
};

// A kindergarten group's wards.
inline constexpr ClientKind kWardKinds[] = {ClientKind::Ward};

// Persons that carry a learner status: the learners and the boarding-house
// residents.
inline constexpr ClientKind kStatusHolderKinds[] = {
    ClientKind::Pupil,           ClientKind::Student,    ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::Ward,       ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil, ClientKind::Resident,
};

// The person transactions (TRANSAKCJA TYP) and the kind of the client each
// writes.
struct PersonTransactionRow
{
    ClientKind kind;
    const char* transaction;
};

inline constexpr PersonTransactionRow kPersonTransactionKinds[] = {
    {ClientKind::Pupil, "UCZEN"},
    {ClientKind::Student, "STUDENT"},
    {ClientKind::Listener, "SLUCHACZ"},
    {ClientKind::CourseMember, "KURSANT"},
    {ClientKind::Ward, "WYCHOWANEK"},
    {ClientKind::Guardian, "OPIEKUN"},
    {ClientKind::VocationalListener, "SLUCHACZ_KKZ"},
    {ClientKind::OneYearListener, "SLUCHACZ_JEDNOROCZNY"},
    {ClientKind::TradePupil, "UCZEN_SZ_B"},
    {ClientKind::Resident, "MIESZKANIEC"},
};

// KLIENT.STATUS of a learner
enum class LearnerStatus : long
{
    Active = 1,
    Deleted = 2,
    Blocked = 3,
    StruckOff = 4,
    Expelled = 5,
    Resigned = 6,
    Graduate = 7,
    Finished = 8,
    Transitional = 9,
    Leave = 10,
    Candidate = 11,
    CandidateResigned = 13,
    // Offered by no status window; report filters may still ask for it.
    WrongEntry = 14,
};

constexpr long Code(LearnerStatus status)
{
    return static_cast<long>(status);
}

struct LearnerStatusRow
{
    LearnerStatus status;
    // What the status windows call it (translated where shown).
    const wchar_t* caption;
    // Parameter group (PARAMETR.GRUPA) of the status's reasons; "" for none.
    const char* reasonGroup;
    // The kinds that may have the status; empty: every client.
    KindSet heldBy;
};

inline constexpr LearnerStatusRow kLearnerStatuses[] = {
    {LearnerStatus::Active, L"Aktywny", "", {}},
    {LearnerStatus::StruckOff, L"Skreślony z listy", "ST_SKRESL", kStatusHolderKinds},
    {LearnerStatus::Expelled, L"Wydalony ze szkoły", "ST_WYDAL", kLearnerKinds},
    {LearnerStatus::Resigned, L"Zrezygnował", "ST_ZREZYG", kStatusHolderKinds},
    {LearnerStatus::Graduate, L"Uzyskał status absolwenta", "", kLearnerKinds},
    {LearnerStatus::Finished, L"Ukończył szkołę", "ST_UKON", kLearnerKinds},
    {LearnerStatus::Transitional, L"Przejściowy", "", kLearnerKinds},
    {LearnerStatus::Leave, L"Urlop", "ST_URLOP", kLearnerKinds},
    {LearnerStatus::Candidate, L"Kandydat", "", kStatusHolderKinds},
    {LearnerStatus::CandidateResigned, L"Kandydat zrezygnował", "", kStatusHolderKinds},
};

// The row of a status; null for a code that is none.
inline const LearnerStatusRow* FindLearnerStatus(long code)
{
    for (const LearnerStatusRow& row : kLearnerStatuses)
        if (Code(row.status) == code)
            return &row;
    return nullptr;
}

inline const LearnerStatusRow& StatusRow(LearnerStatus status)
{
    return *FindLearnerStatus(Code(status));
}

// The reason group of a status; "" for a status without reasons.
inline const char* ReasonGroupOf(long code)
{
    const LearnerStatusRow* row = FindLearnerStatus(code);
    return row ? row->reasonGroup : "";
}
} // namespace szk
