/*
 * Records a client's status change in two places: an entry in HISTORIA, and a row in
 * SZK_ZMIANA_STATUSU holding the old and new state. The row refers to the entry through
 * ID_HISTORIA, so the entry is added first and its id is passed on as entry. Both inserts take the
 * time and the operator from the context.
 */
#include "StatusChangeSupport.h"

namespace szk::engine
{

std::int64_t AddStatusEntry(Context& ctx, std::int64_t client, std::int64_t category, const std::string& text)
{
    Query q(ctx, "INSERT INTO HISTORIA (TABELA, ID_ELEMENT, ID_KATEGORIA, DATA_WPISU, WPISAL, OPIS, OPIS_D) "
                 "VALUES ('KLIENT', ?, ?, ?, ?, 'Status', ?)");
    q.bind(1, client).bind(2, category).bind(3, NowText()).bind(4, ctx.session().operatorId).bind(5, text);
    q.exec();
    // The id is that of the insert just run, so no other insert may come between.
    return ctx.db().lastInsertId();
}

std::string StatusStateText(Context& ctx, std::int64_t status, const std::string& date)
{
    std::string text = LearnerStatusName(status);
    // An empty date leaves the bare status name, without a dangling " od ".
    if (!date.empty())
        text += " od " + DayForOperator(ctx, date);
    return text;
}

std::int64_t RecordStatusChange(Context& ctx, std::int64_t client, const StatusState& before,
                                std::int64_t status, const std::string& date, std::int64_t reason,
                                const std::string& reasonText, std::int64_t entry)
{
    Query log(ctx,
              "INSERT INTO SZK_ZMIANA_STATUSU (ID_KLIENT, STATUS_POPRZ, DATA2_POPRZ, OPIS_POPRZ, STATUS, "
              "DATA2, STAT_OPIS, OPIS, ID_HISTORIA, DATA_WPISU, WPISAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?)");
    log.bind(1, client)
        .bind(2, before.status)
        .bind(3, before.date)
        .bind(4, before.note)
        .bind(5, status)
        .bind(6, date)
        .bind(7, reason)
        .bind(8, reasonText)
        .bind(9, entry)
        .bind(10, NowText())
        .bind(11, ctx.session().operatorId)
        .exec();
    return ctx.db().lastInsertId();
}

} // namespace szk::engine
