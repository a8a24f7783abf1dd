// The engine's domain codes: the kinds of KLIENT.TYP with the named sets of
// kinds the handlers work on, the person transactions' kinds, the learner
// statuses of KLIENT.STATUS with their reason groups and the kinds that may
// hold them, and the state of a HISTORIA entry. The client keeps the same
// tables in core/DomainCodes.h; a test checks that both agree.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// KLIENT.TYP
enum class ClientKind : std::int64_t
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

constexpr std::int64_t Code(ClientKind kind)
{
    return static_cast<std::int64_t>(kind);
}

using KindSet = std::span<const ClientKind>;

// Learners of a school group: every pupil, student and listener kind and
// the kindergarten's wards.
inline constexpr ClientKind kLearnerKinds[] = {
    ClientKind::Pupil,           ClientKind::Student,    ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::Ward,       ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil,
};

// Persons that carry a learner status (changed, undone, linked to a
// guardian, deleted with their learner data): the learners and the
// boarding-house residents.
inline constexpr ClientKind kStatusHolderKinds[] = {
    ClientKind::Pupil,           ClientKind::Student,    ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::Ward,       ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil, ClientKind::Resident,
};

// Clients whose data is a person of their own (searched as persons, written
// by the person transactions): the status holders and the guardians.
inline constexpr ClientKind kPersonClientKinds[] = {
    ClientKind::Pupil,      ClientKind::Student,  ClientKind::Listener,           ClientKind::CourseMember,
    ClientKind::Ward,       ClientKind::Guardian, ClientKind::VocationalListener, ClientKind::OneYearListener,
    ClientKind::TradePupil, ClientKind::Resident,
};

// Learners the group, admission, register-book and count reports count: the
// school's, without the university's students and the kindergarten's wards.
inline constexpr ClientKind kGroupReportKinds[] = {
    ClientKind::Pupil,           ClientKind::Listener,
    ClientKind::CourseMember,    ClientKind::VocationalListener,
    ClientKind::OneYearListener, ClientKind::TradePupil,
};

// Learners the transfer export sends: the learners without the wards.
inline constexpr ClientKind kTransferExportKinds[] = {
    ClientKind::Pupil,
    ClientKind::Student,
    ClientKind::Listener,
    ClientKind::CourseMember,
    ClientKind::VocationalListener,
    ClientKind::OneYearListener,
    ClientKind::TradePupil,
};

// Units of the school and of the accommodation tree.
inline constexpr ClientKind kUnitKinds[] = {
    ClientKind::Unit,
    ClientKind::AccommodationUnit,
};

// Clients whose data is a company (DANE_FIRMA), not a person.
inline constexpr ClientKind kCompanyDataKinds[] = {
    ClientKind::Company,
    ClientKind::Unit,
    ClientKind::AccommodationUnit,
};

inline bool Contains(KindSet set, std::int64_t kind)
{
    return std::any_of(set.begin(), set.end(), [kind](ClientKind k) { return Code(k) == kind; });
}

inline std::vector<std::int64_t> KindCodes(KindSet set)
{
    std::vector<std::int64_t> codes;
    for (ClientKind k : set)
        codes.push_back(Code(k));
    return codes;
}

// The set as the list of an SQL IN: "3, 4, 6".
inline std::string KindSqlList(KindSet set)
{
    std::string list;
    for (ClientKind k : set)
        list += (list.empty() ? "" : ", ") + std::to_string(Code(k));
    return list;
}

struct ClientKindRow
{
    ClientKind kind;
    const char* name;
};

inline constexpr ClientKindRow kClientKindNames[] = {
    {ClientKind::Company, "Firma"},
    {ClientKind::Pupil, "Uczeń"},
    {ClientKind::Student, "Student"},
    {ClientKind::Listener, "Słuchacz"},
    {ClientKind::Unit, "Jednostka"},
    {ClientKind::CourseMember, "Kursant"},
    {ClientKind::Ward, "Wychowanek"},
    {ClientKind::Guardian, "Opiekun"},
    {ClientKind::VocationalListener, "Słuchacz KKZ"},
    {ClientKind::OneYearListener, "Słuchacz szkoły jednorocznej"},
    {ClientKind::TradePupil, "Uczeń szkoły branżowej"},
    {ClientKind::AccommodationUnit, "Jednostka zakwaterowania"},
    {ClientKind::Resident, "Mieszkaniec"},
};

// The person transactions (TRANSAKCJA TYP) and the kind of the client each
// writes.
struct PersonTransactionKind
{
    const char* transaction;
    ClientKind kind;
};

inline constexpr PersonTransactionKind kPersonTransactionKinds[] = {
    {"UCZEN", ClientKind::Pupil},
    {"STUDENT", ClientKind::Student},
    {"SLUCHACZ", ClientKind::Listener},
    {"KURSANT", ClientKind::CourseMember},
    {"WYCHOWANEK", ClientKind::Ward},
    {"OPIEKUN", ClientKind::Guardian},
    {"SLUCHACZ_KKZ", ClientKind::VocationalListener},
    {"SLUCHACZ_JEDNOROCZNY", ClientKind::OneYearListener},
    {"UCZEN_SZ_B", ClientKind::TradePupil},
    {"MIESZKANIEC", ClientKind::Resident},
};

// KLIENT.STATUS of a client
enum class LearnerStatus : std::int64_t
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
    WrongEntry = 14,
};

constexpr std::int64_t Code(LearnerStatus status)
{
    return static_cast<std::int64_t>(status);
}

struct LearnerStatusRow
{
    LearnerStatus status;
    const char* name;
    // Parameter group (PARAMETR.GRUPA) of the status's reasons; "" for none.
    const char* reasonGroup;
    // The kinds that may have the status; empty: every client.
    KindSet heldBy;
};

inline constexpr LearnerStatusRow kLearnerStatuses[] = {
    {LearnerStatus::Active, "Aktywny", "", {}},
    {LearnerStatus::Deleted, "Usunięty", "", {}},
    {LearnerStatus::Blocked, "Zablokowany", "", {}},
    {LearnerStatus::StruckOff, "Skreślony z listy", "ST_SKRESL", kStatusHolderKinds},
    {LearnerStatus::Expelled, "Wydalony ze szkoły", "ST_WYDAL", kLearnerKinds},
    {LearnerStatus::Resigned, "Zrezygnował", "ST_ZREZYG", kStatusHolderKinds},
    {LearnerStatus::Graduate, "Absolwent", "", kLearnerKinds},
    {LearnerStatus::Finished, "Zakończył naukę", "ST_UKON", kLearnerKinds},
    {LearnerStatus::Transitional, "Przejściowy", "", kLearnerKinds},
    {LearnerStatus::Leave, "Urlop", "ST_URLOP", kLearnerKinds},
    {LearnerStatus::Candidate, "Kandydat", "", kStatusHolderKinds},
    {LearnerStatus::CandidateResigned, "Kandydat zrezygnował", "", kStatusHolderKinds},
    {LearnerStatus::WrongEntry, "Błędny wpis", "", {}},
};

// The row of a status code; null for a code that is none.
inline const LearnerStatusRow* FindLearnerStatus(std::int64_t code)
{
    for (const LearnerStatusRow& row : kLearnerStatuses)
        if (Code(row.status) == code)
            return &row;
    return nullptr;
}

// The reason groups of the statuses as the list of an SQL IN:
// "'ST_SKRESL', 'ST_WYDAL'".
inline std::string ReasonGroupSqlList()
{
    std::string list;
    for (const LearnerStatusRow& row : kLearnerStatuses)
        if (*row.reasonGroup)
            list += (list.empty() ? "'" : ", '") + std::string(row.reasonGroup) + "'";
    return list;
}

// HISTORIA.STATUS of an entry
enum class HistoryEntryState : std::int64_t
{
    Current = 1,
    // The change the entry records was undone.
    TakenBack = 2,
};

constexpr std::int64_t Code(HistoryEntryState state)
{
    return static_cast<std::int64_t>(state);
}

// The predefined statuses of a web enrolment or enquiry (ZAPIS.STATUS,
// KONTAKT.STATUS; the site keeps the same codes).
enum class WebRecordStatus : std::int64_t
{
    New = 1,
    // An enrolment taken in as a learner.
    TakenIn = 2,
    Inactive = 3,
};

constexpr std::int64_t Code(WebRecordStatus status)
{
    return static_cast<std::int64_t>(status);
}

} // namespace szk::engine
