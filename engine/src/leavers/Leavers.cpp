/*
 * Keeps the ODCHODZACY rows in step with a client's status changes and guards access to them.
 * RecordLeaver inserts a row keyed by the history entry of the change, and RemoveLeaver deletes by
 * that same key and leaves a deletion mark in WIDOK_USUNIETE. Inserts, marks and TouchLeaver all
 * take their time from ModTimeNow. On the reading side LeaverClient and RequireLeaverHistoryWrite
 * first pass through RequireLeaverRecord, which checks the operator's rights and then his cities.
 */
#include "leavers/Leavers.h"

#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "web/QuickNotifications.h"

#include <chrono>
#include <ctime>

namespace szk::engine
{
namespace
{
struct LeavingStatus
{
    LearnerStatus status;
    const char* note;
};

// Decides alone which statuses count as leaving: a status not listed here gets an empty note, and
// RecordLeaver then writes nothing. The note is stored in OPIS, so rewording one changes only
// records made later.
constexpr LeavingStatus kLeavingStatuses[] = {
    {LearnerStatus::Deleted, "Zmiana statusu: USUNIĘTY"},
    {LearnerStatus::StruckOff, "Zmiana statusu: SKREŚLONY"},
    {LearnerStatus::Expelled, "Zmiana statusu: WYDALONY"},
    {LearnerStatus::Resigned, "Zmiana statusu: ZREZYGNOWAŁ"},
    {LearnerStatus::Graduate, "Zmiana statusu: ABSOLWENT"},
    {LearnerStatus::Finished, "Zmiana statusu: ZAKOŃCZYŁ_NAUKĘ"},
};

// The tests run from left to right, so the operator's own right is looked up only when he is no
// administrator and rights control is on.
bool Holds(Context& ctx, std::int64_t right)
{
    const Session& s = ctx.session();
    return IsAdministrator(s) || !RightsControlOn(ctx) || OperatorHasRight(ctx, s.operatorId, right);
}
} // namespace

std::string LeavingStatusNote(std::int64_t learnerStatus)
{
    for (const LeavingStatus& s : kLeavingStatuses)
    {
        if (Code(s.status) == learnerStatus)
            return s.note;
    }
    return {};
}

std::string ModTimeNow()
{
    using namespace std::chrono;
    // Seconds and milliseconds come from one clock reading, so the fraction belongs to the second
    // printed. Padding keeps the width fixed: 7 ms is written as ".007".
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return text;
}

void RecordLeaver(Context& ctx, std::int64_t client, std::int64_t learnerStatus, std::int64_t entry)
{
    const std::string note = LeavingStatusNote(learnerStatus);
    // An empty note means the status is no leaving one; without an entry there would be no key for
    // RemoveLeaver to find the row by.
    if (note.empty() || entry == 0)
        return;
    Query group(ctx, "SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = ?");
    group.bind(1, client);
    // A client that is not found gives category 0, and the record is still made.
    const std::int64_t category = group.step() ? group.integer(0) : 0;
    Query q(ctx, "INSERT INTO ODCHODZACY (ID_HISTORIA, ID_KLIENT, ID_KATEGORIA, STATUS_KLIENTA, OPIS, "
                 "DATA_WPISU, MODTIME) VALUES (?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, entry)
        .bind(2, client)
        .bind(3, category)
        .bind(4, learnerStatus)
        .bind(5, note)
        .bind(6, NowText())
        .bind(7, ModTimeNow())
        .exec();
    web::NotifyNewLeaver(ctx, category);
}

void RemoveLeaver(Context& ctx, std::int64_t entry)
{
    Query q(ctx, "DELETE FROM ODCHODZACY WHERE ID_HISTORIA = ?");
    q.bind(1, entry).exec();
    // Must directly follow the DELETE whose rows it counts. When no record had this entry, no
    // deletion mark is written.
    if (ctx.db().changes() == 0)
        return;
    // An older mark for the same entry goes first, so one mark remains, with the newest time.
    Query gone(ctx, "DELETE FROM WIDOK_USUNIETE WHERE NAZWA = ? AND ID = ?");
    gone.bind(1, kLeaverView).bind(2, entry).exec();
    Query note(ctx, "INSERT INTO WIDOK_USUNIETE (NAZWA, ID, MODTIME) VALUES (?, ?, ?)");
    note.bind(1, kLeaverView).bind(2, entry).bind(3, ModTimeNow()).exec();
}

void TouchLeaver(Context& ctx, std::int64_t id)
{
    Query q(ctx, "UPDATE ODCHODZACY SET MODTIME = ? WHERE ID_HISTORIA = ?");
    q.bind(1, ModTimeNow()).bind(2, id).exec();
}

std::optional<std::vector<std::string>> OperatorCities(Context& ctx)
{
    if (IsAdministrator(ctx.session()))
        return std::nullopt;
    Query q(ctx, "SELECT DISTINCT b.NAZWA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                 "l.ID_KTG_LISTA JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_KATEGORIA JOIN KATEGORIA b ON "
                 "b.ID_KATEGORIA = k.GALAZ WHERE l.ID_ELEMENT = ? AND l.TYP = 1 ORDER BY b.NAZWA");
    q.bind(1, ctx.session().operatorId);
    std::vector<std::string> cities;
    while (q.step())
        cities.push_back(q.text(0));
    // No branch found means no limit, so a returned list is never empty.
    if (cities.empty())
        return std::nullopt;
    return cities;
}

void RequireLeaverRecord(Context& ctx, std::int64_t id)
{
    if (!Holds(ctx, kRightLeavers) && !Holds(ctx, kRightLeaversCheck))
        throw EngineError(kMsgNoRight);
    // The outer joins keep a record whose group or branch is missing; its city is then '', which
    // an operator limited to named cities does not match.
    Query q(ctx, "SELECT coalesce(b.NAZWA, '') FROM ODCHODZACY o LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = "
                 "o.ID_KATEGORIA LEFT JOIN KATEGORIA b ON b.ID_KATEGORIA = g.GALAZ WHERE o.ID_HISTORIA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    const std::string city = q.text(0);
    if (const auto cities = OperatorCities(ctx))
    {
        bool inside = false;
        for (const std::string& c : *cities)
            inside = inside || c == city;
        // Gives the same message as a missing record, so the answer does not reveal that the
        // record exists elsewhere.
        if (!inside)
            throw EngineError(kMsgNotFound);
    }
}

std::int64_t LeaverClient(Context& ctx, std::int64_t id)
{
    RequireLeaverRecord(ctx, id);
    Query q(ctx, "SELECT ID_KLIENT FROM ODCHODZACY WHERE ID_HISTORIA = ?");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

bool MaySeeLeaverContact(Context& ctx)
{
    return Holds(ctx, kRightLeaverContactData);
}

void RequireLeaverHistoryWrite(Context& ctx, std::int64_t id, std::string_view description)
{
    RequireLeaverRecord(ctx, id);
    // A call's entry is what the phone-call rule looks for: only a caller's.
    if (description == "VoIP" && !Holds(ctx, kRightLeaverCall))
        throw EngineError(kMsgNoRight);
}
} // namespace szk::engine
