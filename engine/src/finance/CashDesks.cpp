/*
 * Resolves the cash desk a money command works on and reads that desk's cash, name and booking
 * day. A desk is known by its ID_STAN, which the functions pass among themselves as a plain
 * number, with 0 for no desk. DeskForBooking is the entry for requests: it makes the logged-in
 * operator's own desk through OperatorDeskState, or checks a named state with IsDeskState and
 * OperatorMayUseDesk. Making a desk can write several tables in turn, so it belongs inside a
 * write.
 */
#include "finance/CashDesks.h"

#include "core/HandlerSupport.h"

namespace szk::engine
{

std::int64_t FindOperatorDeskState(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT ID_STAN FROM SZK_KASA WHERE TYP = ? AND ID_OPERATOR = ?");
    q.bind(1, kOwnDesk).bind(2, operatorId);
    return q.step() ? q.integer(0) : 0;
}

// An existing desk is returned before the operator's STATUS is looked at. Otherwise the chain
// operator, account holder, state, desk is completed link by link, reusing what is already there.
std::int64_t OperatorDeskState(Context& ctx, std::int64_t operatorId)
{
    if (std::int64_t state = FindOperatorDeskState(ctx, operatorId); state != 0)
        return state;
    Query op(ctx, "SELECT ID_RACHUNEK FROM OPERATOR WHERE ID_OPERATOR = ? AND STATUS = 1");
    op.bind(1, operatorId);
    if (!op.step())
        return 0;
    std::int64_t holder = op.integer(0);
    std::string number;
    if (holder != 0)
    {
        Query r(ctx, "SELECT RACHUNEK FROM RACHUNEK WHERE ID_RACHUNEK = ?");
        r.bind(1, holder);
        if (r.step())
            number = r.text(0);
        else
            holder = 0;
    }
    // Reached when the operator names no holder and also when the holder he names has no row.
    // Operator 7 then gets the number "OPERATOR-7", and the link is stored for the next call.
    if (holder == 0)
    {
        number = "OPERATOR-" + std::to_string(operatorId);
        Query add(ctx, "INSERT INTO RACHUNEK (RACHUNEK, ID_KLIENT, OPIS) VALUES (?, 0, 'Kasa operatora')");
        add.bind(1, number).exec();
        holder = ctx.db().lastInsertId();
        Query link(ctx, "UPDATE OPERATOR SET ID_RACHUNEK = ? WHERE ID_OPERATOR = ?");
        link.bind(1, holder).bind(2, operatorId).exec();
    }
    // A state already on the cash account is taken over, the lowest ID_STAN first, so its earlier
    // entries count in the new desk's cash.
    Query found(ctx, "SELECT ID_STAN FROM STAN WHERE RACHUNEK = ? AND KONTO = ? AND UWAGA = '' "
                     "ORDER BY ID_STAN");
    found.bind(1, number).bind(2, kCashAccount);
    std::int64_t state = 0;
    if (found.step())
        state = found.integer(0);
    else
    {
        Query add(ctx, "INSERT INTO STAN (RACHUNEK, KONTO, UWAGA) VALUES (?, ?, '')");
        add.bind(1, number).bind(2, kCashAccount).exec();
        state = ctx.db().lastInsertId();
    }
    Query desk(ctx, "INSERT INTO SZK_KASA (ID_STAN, TYP, ID_OPERATOR, OPIS, STATUS) VALUES (?, ?, ?, '', 1)");
    desk.bind(1, state).bind(2, kOwnDesk).bind(3, operatorId).exec();
    return state;
}

bool IsDeskState(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT 1 FROM SZK_KASA WHERE ID_STAN = ? AND STATUS = 1");
    q.bind(1, state);
    return q.step();
}

bool OperatorMayUseDesk(Context& ctx, std::int64_t operatorId, std::int64_t state)
{
    Query q(ctx, "SELECT 1 FROM SZK_KASA k WHERE k.ID_STAN = ?1 AND k.STATUS = 1 AND "
                 "((k.TYP = ?2 AND k.ID_OPERATOR = ?3) OR (k.TYP = ?4 AND EXISTS (SELECT 1 FROM "
                 "SZK_KASA_OPERATOR l WHERE l.ID_STAN = k.ID_STAN AND l.ID_OPERATOR = ?3)))");
    q.bind(1, state).bind(2, kOwnDesk).bind(3, operatorId).bind(4, kAdditionalDesk);
    return q.step();
}

std::int64_t DeskForBooking(Context& ctx, const Request& desk)
{
    const std::int64_t self = ctx.session().operatorId;
    if (desk.name() == "KASA_OPERATORA")
    {
        // Without ID_OPERATOR the element means the logged-in operator; another operator's own
        // desk is refused before anything is made.
        const std::int64_t owner = desk.attrInt("ID_OPERATOR", self);
        if (owner != self)
            throw EngineError(kMsgDeskNotLinked);
        const std::int64_t state = OperatorDeskState(ctx, owner);
        if (state == 0)
            throw EngineError(kMsgNoDesk);
        return state;
    }
    const std::int64_t state = desk.attrInt("ID_STAN");
    if (!IsDeskState(ctx, state))
        throw EngineError(kMsgNoDesk);
    if (!OperatorMayUseDesk(ctx, self, state))
        throw EngineError(kMsgDeskNotLinked);
    return state;
}

// Debits of 10000 and credits of 3000 give 7000. The coalesce turns the null sum of a desk without
// entries into 0.
Grosze DeskCash(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT coalesce(sum(CASE WHEN ID_STAN_WN = ?1 THEN KWOTA ELSE 0 END), 0) - "
                 "coalesce(sum(CASE WHEN ID_STAN_MA = ?1 THEN KWOTA ELSE 0 END), 0) FROM DEKRET "
                 "WHERE ID_STAN_WN = ?1 OR ID_STAN_MA = ?1");
    q.bind(1, state);
    return q.step() ? q.integer(0) : 0;
}

std::string DeskName(Context& ctx, std::int64_t state)
{
    Query q(ctx, "SELECT TYP, ID_OPERATOR, OPIS FROM SZK_KASA WHERE ID_STAN = ?");
    q.bind(1, state);
    if (!q.step())
        return {};
    if (q.integer("TYP") == kAdditionalDesk)
        return q.text("OPIS");
    return "Kasa operatora " + OperatorName(ctx, q.integer("ID_OPERATOR"));
}

std::string BookingDay(Context& ctx)
{
    std::optional<std::string> day = DayToIso(GlobalParameter(ctx, "Data_ksiegowania"));
    return day ? *day : TodayText();
}

} // namespace szk::engine
