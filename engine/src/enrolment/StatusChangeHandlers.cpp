// Status of a learner: a change to a new status with its date and reason, a
// move of the current status's date, and the undo of the latest change. Each
// change is kept in SZK_ZMIANA_STATUSU with the state before it and leaves a
// "Status" entry in HISTORIA, which the status-history page lists.
#include "core/RightNumbers.h"
#include "enrolment/StatusChangeSupport.h"
#include "grades/PromotionSupport.h"
#include "leavers/Leavers.h"
#include "people/ClientKindReads.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoDate = "Nie określona data";
constexpr const char* kMsgBadDate = "Niepoprawna data";
constexpr const char* kMsgBadStatus = "Niepoprawny status";
constexpr const char* kMsgBadReason = "Niepoprawny opis statusu";
constexpr const char* kMsgNothingToUndo = "Brak zmiany statusu do cofnięcia";
constexpr const char* kMsgNotLearner = "Zmiana statusu dotyczy tylko uczniów, wychowanków i mieszkańców";
constexpr const char* kMsgChangedElsewhere =
    "Status osoby zmieniono poza zmianą statusu - cofnięcie nie jest możliwe";

struct ClientState
{
    std::int64_t status = 0, category = 0, kind = 0;
    std::string date;        // DATA2
    std::int64_t reason = 0; // STAT_OPIS
};

ClientState LoadState(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT STATUS, ID_KATEGORIA, TYP, DATA2, STAT_OPIS FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    ClientState state{q.integer("STATUS"), q.integer("ID_KATEGORIA"), q.integer("TYP"), q.text("DATA2"),
                      q.integer("STAT_OPIS")};
    // Group lists may hold the group's teachers and others: their records
    // carry no learner status.
    if (!Contains(kStatusHolderKinds, state.kind))
        RefuseOtherKind(ctx, kMsgNotLearner);
    return state;
}

// Whose status a right changes: a boarding-house resident's by the boarding
// house's windows, any other learner's by the learners' (a person's, a
// group's, a new or edited record's), whichever command carries it.
void RequireStatusRightOfKind(Context& ctx, std::int64_t kind)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return;
    static constexpr std::int64_t kResidents[] = {kRightResidentStatusChange, kRightElementResidentsStatus};
    static constexpr std::int64_t kLearners[] = {kRightPupilStatusChange,
                                                 kRightWardStatusChange,
                                                 kRightGuardianStatusChange,
                                                 kRightsGroupStatusChange[0],
                                                 kRightsGroupStatusChange[1],
                                                 kRightsGroupStatusChange[2],
                                                 kRightsGroupStatusChange[3],
                                                 kRightPupilNewMenu,
                                                 kRightPupilNew,
                                                 kRightPupilEdit};
    const std::span<const std::int64_t> rights =
        kind == Code(ClientKind::Resident) ? std::span<const std::int64_t>(kResidents) : kLearners;
    for (std::int64_t right : rights)
    {
        if (OperatorHasRight(ctx, s.operatorId, right))
            return;
    }
    throw EngineError(kMsgNoRight);
}

// STATUS_POPRZ, when sent, is the status the sender listed the learner with
// (a group's bulk change): read here under the writer's lock, a status
// changed since by another workstation refuses the change.
void RequireListedStatus(const Request& req, const ClientState& now)
{
    if (req.has("STATUS_POPRZ") && req.attrInt("STATUS_POPRZ") != now.status)
        throw EngineError(kMsgChangedByAnother);
}

bool KnownStatus(std::int64_t code)
{
    return FindLearnerStatus(code) != nullptr;
}

// The text of a status reason: an entry of one of the reason groups.
std::string ReasonText(Context& ctx, std::int64_t reason)
{
    Query q(ctx, "SELECT WARTOSC_TEKST FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA IN (" +
                     ReasonGroupSqlList() + ")");
    q.bind(1, reason);
    if (!q.step())
        throw EngineError(kMsgBadReason);
    return q.text("WARTOSC_TEKST");
}

// KLIENT_ZMIEN_STATUS ID_KLIENT STATUS DATA2 [STAT_OPIS] [STATUS_POPRZ]: a
// new status from DATA2 with the reason STAT_OPIS (0 or none: without a
// reason); the client's own status only moves the date (and takes a reason
// when one is given).
Answer KlientZmienStatus(Context& ctx, const Request& req)
{
    std::int64_t client = req.attrInt("ID_KLIENT");
    ClientState now = LoadState(ctx, client);
    RequireStatusRightOfKind(ctx, now.kind);
    RequireListedStatus(req, now);
    std::int64_t status = req.attrInt("STATUS");
    if (!KnownStatus(status))
        throw EngineError(kMsgBadStatus);
    if (req.attr("DATA2").empty())
        throw EngineError(kMsgNoDate);
    std::optional<std::string> date = DayToIso(req.attr("DATA2"));
    if (!date)
        throw EngineError(kMsgBadDate);
    std::int64_t reason = req.attrInt("STAT_OPIS");
    std::string reasonText = reason != 0 ? ReasonText(ctx, reason) : std::string();

    if (status == now.status)
    {
        const std::int64_t kept = reason != 0 ? reason : now.reason;
        if (*date == now.date && kept == now.reason)
            return Answer::Ok();
        // The client's remarks (OPIS) are the record windows' own.
        Query q(ctx, "UPDATE KLIENT SET DATA2 = ?, STAT_OPIS = ? WHERE ID_KLIENT = ?");
        q.bind(1, *date).bind(2, kept).bind(3, client).exec();
        // The latest change keeps the state it set up to date.
        Query last(ctx,
                   "UPDATE SZK_ZMIANA_STATUSU SET DATA2 = ?, OPIS = CASE WHEN ? = 0 THEN OPIS ELSE ? END, "
                   "STAT_OPIS = CASE WHEN ? = 0 THEN STAT_OPIS ELSE ? END WHERE ID_SZK_ZMIANA_STATUSU = "
                   "(SELECT max(ID_SZK_ZMIANA_STATUSU) FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = ? AND "
                   "COFNIETA = 0) AND STATUS = ?");
        last.bind(1, *date)
            .bind(2, reason)
            .bind(3, reasonText)
            .bind(4, reason)
            .bind(5, reason)
            .bind(6, client)
            .bind(7, status)
            .exec();
        std::string text = "Zmiana daty statusu " + LearnerStatusName(status) + ": " +
                           (now.date.empty() ? std::string("brak") : DayForOperator(ctx, now.date)) + " na " +
                           DayForOperator(ctx, *date);
        if (reason != 0)
            text += ", powód: " + reasonText;
        AddStatusEntry(ctx, client, now.category, text);
        return Answer::Ok();
    }

    std::string text = StatusStateText(ctx, status, *date) +
                       " (poprzednio: " + StatusStateText(ctx, now.status, now.date) + ")";
    if (reason != 0)
        text += ", powód: " + reasonText;
    std::int64_t entry = AddStatusEntry(ctx, client, now.category, text);
    std::int64_t change = RecordStatusChange(ctx, client, {now.status, now.date, now.reason}, status, *date,
                                             reason, reasonText, entry);
    GroupHistory history = LoadGroupHistory(ctx, client);
    Query q(ctx, "UPDATE KLIENT SET STATUS = ?, DATA2 = ?, STAT_OPIS = ? WHERE ID_KLIENT = ?");
    q.bind(1, status).bind(2, *date).bind(3, reason).bind(4, client).exec();
    RecordGroupHistoryEffect(ctx, change, history, LoadGroupHistory(ctx, client));
    return Answer::Ok();
}

// KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT [COFNIJ_PROMOCJE] [STATUS_POPRZ]: puts
// back the state before the latest change that was not taken back yet.
Answer KlientCofnijZmienStatus(Context& ctx, const Request& req)
{
    std::int64_t client = req.attrInt("ID_KLIENT");
    ClientState now = LoadState(ctx, client);
    RequireStatusRightOfKind(ctx, now.kind);
    RequireListedStatus(req, now);
    Query q(ctx, "SELECT ID_SZK_ZMIANA_STATUSU, STATUS_POPRZ, DATA2_POPRZ, STAT_OPIS_POPRZ, STATUS, DATA2, "
                 "ID_HISTORIA FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = ? AND COFNIETA = 0 "
                 "ORDER BY ID_SZK_ZMIANA_STATUSU DESC LIMIT 1");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNothingToUndo);
    std::int64_t change = q.integer("ID_SZK_ZMIANA_STATUSU");
    ClientState before{q.integer("STATUS_POPRZ"), now.category, now.kind, q.text("DATA2_POPRZ"),
                       q.integer("STAT_OPIS_POPRZ")};
    std::int64_t status = q.integer("STATUS");
    std::string date = q.text("DATA2");
    std::int64_t entry = q.integer("ID_HISTORIA");
    // A status set some other way (the person's form) is not this change's.
    if (status != now.status)
        throw EngineError(kMsgChangedElsewhere);

    // The group history goes back to what it was before the change, not
    // on to a new period of the restored status.
    GroupHistory history = LoadGroupHistory(ctx, client);
    Query restore(ctx, "UPDATE KLIENT SET STATUS = ?, DATA2 = ?, STAT_OPIS = ? WHERE ID_KLIENT = ?");
    restore.bind(1, before.status).bind(2, before.date).bind(3, before.reason).bind(4, client).exec();
    RestoreGroupHistory(ctx, client, history, change);
    Query undone(ctx, "UPDATE SZK_ZMIANA_STATUSU SET COFNIETA = 1 WHERE ID_SZK_ZMIANA_STATUSU = ?");
    undone.bind(1, change).exec();
    Query takenBack(ctx, "UPDATE HISTORIA SET STATUS = ? WHERE ID_HISTORIA = ?");
    takenBack.bind(1, Code(HistoryEntryState::TakenBack)).bind(2, entry).exec();
    RemoveLeaver(ctx, entry);
    AddStatusEntry(ctx, client, now.category,
                   "Cofnięcie zmiany statusu na " + StatusStateText(ctx, status, date) +
                       ", przywrócono: " + StatusStateText(ctx, before.status, before.date));
    // COFNIJ_PROMOCJE 1: the promotion of this school year goes back too.
    if (req.attrInt("COFNIJ_PROMOCJE") == 1)
        UndoLatestPromotion(ctx, client);
    return Answer::Ok();
}

// MIESZKANIEC_ZMIEN_STATUS: the same change, of a boarding-house resident only.
Answer MieszkaniecZmienStatus(Context& ctx, const Request& req)
{
    if (LoadState(ctx, req.attrInt("ID_KLIENT")).kind != Code(ClientKind::Resident))
        throw EngineError("Zmiana statusu mieszkańca dotyczy tylko mieszkańców internatu");
    return KlientZmienStatus(ctx, req);
}

const Handler kHandlers[] = {
    {"KLIENT_ZMIEN_STATUS", nullptr, &KlientZmienStatus,
     kWrite | ReadsInsideWrite(RightOf(kRightPupilStatusChange, kRightWardStatusChange,
                                       kRightGuardianStatusChange, kRightsGroupStatusChange[0],
                                       kRightsGroupStatusChange[1], kRightsGroupStatusChange[2],
                                       kRightsGroupStatusChange[3], kRightElementResidentsStatus))},
    // The same change sent inside a person's record transaction.
    {"KLIENT_ZMIANA_STATUSU", nullptr, &KlientZmienStatus,
     kWrite | ReadsInsideWrite(
                  RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilEdit, kRightPupilStatusChange))},
    {"MIESZKANIEC_ZMIEN_STATUS", nullptr, &MieszkaniecZmienStatus,
     kWrite | ReadsInsideWrite(RightOf(kRightResidentStatusChange, kRightElementResidentsStatus))},
    {"KLIENT_COFNIJ_ZMIEN_STATUS", nullptr, &KlientCofnijZmienStatus,
     kWrite | ReadsInsideWrite(RightOf(
                  kRightPupilStatusChange, kRightWardStatusChange, kRightGuardianStatusChange,
                  kRightsGroupStatusChange[0], kRightsGroupStatusChange[1], kRightsGroupStatusChange[2],
                  kRightsGroupStatusChange[3], kRightElementResidentsStatus, kRightResidentStatusChange))},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
