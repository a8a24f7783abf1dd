/*
 * Keeps the trail of a status change and turns back its effect on the group history. A change
 * first gets its HISTORIA entry, whose id goes into the SZK_ZMIANA_STATUSU row; that row's id then
 * keys the rows saved in SZK_ZMIANA_STATUSU_KTG. To find the effect, the caller loads the group
 * history before and after its update of KLIENT and passes both copies in. The undo works from a
 * copy taken before its own update, together with the saved rows.
 */
#include "enrolment/StatusChangeSupport.h"

#include "leavers/Leavers.h"

namespace szk::engine
{

std::int64_t AddStatusEntry(Context& ctx, std::int64_t client, std::int64_t category, const std::string& text)
{
    Query q(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                 "VALUES ('KLIENT', ?, ?, ?, ?, 'Status', ?)");
    q.bind(1, client).bind(2, category).bind(3, NowText()).bind(4, ctx.session().operatorId).bind(5, text);
    q.exec();
    // Read straight after the insert: another insert on this connection would replace the id.
    return ctx.db().lastInsertId();
}

std::string StatusStateText(Context& ctx, std::int64_t status, const std::string& date)
{
    std::string text = LearnerStatusName(status);
    if (!date.empty())
        text += " od " + DayForOperator(ctx, date);
    return text;
}

std::int64_t RecordStatusChange(Context& ctx, std::int64_t client, const StatusState& before,
                                std::int64_t status, const std::string& date, std::int64_t reason,
                                const std::string& reasonText, std::int64_t entry)
{
    Query log(
        ctx, "INSERT INTO SZK_ZMIANA_STATUSU (ID_KLIENT, STATUS_POPRZ, DATA2_POPRZ, STAT_OPIS_POPRZ, STATUS, "
             "DATA2, STAT_OPIS, OPIS, ID_HISTORIA, DATA_WPISU, WPISAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?)");
    log.bind(1, client)
        .bind(2, before.status)
        .bind(3, before.date)
        .bind(4, before.reason)
        .bind(5, status)
        .bind(6, date)
        .bind(7, reason)
        .bind(8, reasonText)
        .bind(9, entry)
        .bind(10, NowText())
        .bind(11, ctx.session().operatorId)
        .exec();
    // Taken before RecordLeaver, so that no insert made there can change the id returned.
    const std::int64_t change = ctx.db().lastInsertId();
    // The leaver is tied to the history entry, and the undo passes the same entry id to
    // RemoveLeaver.
    RecordLeaver(ctx, client, status, entry);
    return change;
}

GroupHistory LoadGroupHistory(Context& ctx, std::int64_t client)
{
    GroupHistory history;
    Query q(ctx, "SELECT ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ?");
    q.bind(1, client);
    while (q.step())
        history[q.integer("ID_OKRES")] = {q.integer("ID_KATEGORIA"), q.integer("STATUS"), q.text("DATA_OD")};
    return history;
}

void RecordGroupHistoryEffect(Context& ctx, std::int64_t change, const GroupHistory& before,
                              const GroupHistory& after)
{
    for (const auto& [id, period] : after)
    {
        auto old = before.find(id);
        // An untouched period leaves no row, so the undo does not write to it.
        if (old != before.end() && old->second == period)
            continue;
        // A changed period is saved with its old values, an added one with its new values and
        // DODANY 1. If period 5 goes from status 1 to 2 and period 7 appears, the rows are 5 with
        // status 1 and DODANY 0, and 7 with DODANY 1.
        const GroupPeriod& kept = old != before.end() ? old->second : period;
        Query q(ctx, "INSERT INTO SZK_ZMIANA_STATUSU_KTG (ID_SZK_ZMIANA_STATUSU, ID_OKRES, DODANY, "
                     "ID_KATEGORIA, STATUS, DATA_OD) VALUES (?, ?, ?, ?, ?, ?)");
        q.bind(1, change).bind(2, id).bind(3, old == before.end() ? 1 : 0);
        q.bind(4, kept.category).bind(5, kept.status).bind(6, kept.from).exec();
    }
}

void RestoreGroupHistory(Context& ctx, std::int64_t client, const GroupHistory& history, std::int64_t change)
{
    // Differences from the caller's copy are what came about since it was taken. They go first: if
    // the saved effect were taken back before this load, the loops below would bring it in again
    // from the copy.
    GroupHistory now = LoadGroupHistory(ctx, client);
    for (const auto& [id, period] : now)
    {
        auto kept = history.find(id);
        if (kept == history.end())
        {
            Query del(ctx, "DELETE FROM SZK_KLIENT_KTG WHERE ID_OKRES = ?");
            del.bind(1, id).exec();
        }
        else if (!(kept->second == period))
        {
            Query upd(
                ctx,
                "UPDATE SZK_KLIENT_KTG SET ID_KATEGORIA = ?, STATUS = ?, DATA_OD = ? WHERE ID_OKRES = ?");
            upd.bind(1, kept->second.category)
                .bind(2, kept->second.status)
                .bind(3, kept->second.from)
                .bind(4, id);
            upd.exec();
        }
    }
    for (const auto& [id, period] : history)
    {
        if (now.count(id))
            continue;
        Query add(
            ctx,
            "INSERT INTO SZK_KLIENT_KTG (ID_OKRES, ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        // The old ID_OKRES is kept, because the saved rows find their period by it. DATA_WPISU
        // becomes the time of the undo, as GroupPeriod does not carry it.
        add.bind(1, id).bind(2, client).bind(3, period.category).bind(4, period.status).bind(5, period.from);
        add.bind(6, NowText()).exec();
    }
    Query effect(ctx, "SELECT ID_OKRES, DODANY, ID_KATEGORIA, STATUS, DATA_OD FROM SZK_ZMIANA_STATUSU_KTG "
                      "WHERE ID_SZK_ZMIANA_STATUSU = ?");
    effect.bind(1, change);
    while (effect.step())
    {
        if (effect.integer("DODANY") != 0)
        {
            // A period the change added is dropped whole; if it is already gone, the delete
            // matches no row and the undo goes on.
            Query del(ctx, "DELETE FROM SZK_KLIENT_KTG WHERE ID_OKRES = ?");
            del.bind(1, effect.integer("ID_OKRES")).exec();
            continue;
        }
        Query upd(ctx,
                  "UPDATE SZK_KLIENT_KTG SET ID_KATEGORIA = ?, STATUS = ?, DATA_OD = ? WHERE ID_OKRES = ?");
        upd.bind(1, effect.integer("ID_KATEGORIA"))
            .bind(2, effect.integer("STATUS"))
            .bind(3, effect.text("DATA_OD"))
            .bind(4, effect.integer("ID_OKRES"));
        upd.exec();
    }
}

} // namespace szk::engine
