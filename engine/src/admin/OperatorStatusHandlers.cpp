// An operator's status: removing an active operator and making a removed
// one active again, and the current balance of his cash desk that decides
// whether he may be removed. Only an administrator changes a status, never
// his own, and only of an operator whose profile is below his level.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "finance/CashDesks.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kOperatorActive = 1;
constexpr std::int64_t kOperatorRemoved = 2;
constexpr const char* kMsgNoOperator = "Nie znaleziono operatora o podanym identyfikatorze";
constexpr const char* kMsgOwnStatus = "Operator nie może zmieniać swojego statusu";
constexpr const char* kMsgBelowLevel = "Brak praw do zmiany statusu wybranego operatora";
constexpr const char* kMsgCashNotZero = "Stan kasy operatora jest różny od zera";
constexpr const char* kMsgNotRemoved = "Operator nie jest usunięty";
constexpr const char* kMsgNotActive = "Operator jest już usunięty";
constexpr const char* kMsgBadStatus = "Niepoprawny status operatora";

namespace SZK_LOCAL
{
// The stored status of the operator the request names; throws when there
// is none.
std::int64_t StoredStatus(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT STATUS FROM OPERATOR WHERE ID_OPERATOR = ?");
    q.bind(1, operatorId);
    if (!q.step())
        throw EngineError(kMsgNoOperator);
    return q.integer(0);
}

// The level of the operator's rights profile; none (0) is below every level.
std::int64_t ProfileLevel(Context& ctx, std::int64_t operatorId)
{
    Query q(ctx, "SELECT p.POZIOM_ADM FROM OPERATOR o JOIN PRAWA p ON p.ID_PRAWA = o.PROFIL_PRAW "
                 "WHERE o.ID_OPERATOR = ?");
    q.bind(1, operatorId);
    return q.step() ? q.integer(0) : -1;
}

// The checks every status change shares: an administrator, not on himself,
// and an operator whose rights profile is below his own level.
std::int64_t GuardedOperator(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s))
        throw EngineError(kMsgNoRight);
    const std::int64_t id = req.attrInt("ID_OPERATOR");
    const std::int64_t status = StoredStatus(ctx, id);
    if (id == s.operatorId)
        throw EngineError(kMsgOwnStatus);
    if (ProfileLevel(ctx, id) >= OperatorAdminLevel(ctx, s.operatorId))
        throw EngineError(kMsgBelowLevel);
    return status;
}

// The current cash of the operator's own desk (none yet: 0).
Grosze OperatorCash(Context& ctx, std::int64_t operatorId)
{
    const std::int64_t state = FindOperatorDeskState(ctx, operatorId);
    return state == 0 ? 0 : DeskCash(ctx, state);
}

void StoreStatus(Context& ctx, std::int64_t operatorId, std::int64_t status)
{
    Query q(ctx, "UPDATE OPERATOR SET STATUS = ? WHERE ID_OPERATOR = ?");
    q.bind(1, status).bind(2, operatorId).exec();
}
} // namespace SZK_LOCAL

// OPERATOR_KASA_XSTAN ID_OPERATOR [TRYB]: the current balance of the
// operator's cash desk (all its entries, whatever the statement mode).
Answer KasaXstan(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_OPERATOR");
    SZK_LOCAL::StoredStatus(ctx, id);
    return Answer::Record({{"SALDO_BIEZACE", MoneyToText(SZK_LOCAL::OperatorCash(ctx, id))}});
}

// OPERATOR_USUN ID_OPERATOR: an active operator whose cash desk holds
// nothing is marked removed; his record and history stay.
Answer OperatorUsun(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_OPERATOR");
    if (SZK_LOCAL::GuardedOperator(ctx, req) != kOperatorActive)
        throw EngineError(kMsgNotActive);
    if (SZK_LOCAL::OperatorCash(ctx, id) != 0)
        throw EngineError(kMsgCashNotZero);
    SZK_LOCAL::StoreStatus(ctx, id, kOperatorRemoved);
    RequireActiveAdministrator(ctx);
    return Answer::Ok();
}

// OPERATOR_ZMIEN_STATUS ID_OPERATOR STATUS: a removed operator made active
// again (the only status it sets; removal is OPERATOR_USUN).
Answer OperatorZmienStatus(Context& ctx, const Request& req)
{
    if (req.attrInt("STATUS") != kOperatorActive)
        throw EngineError(kMsgBadStatus);
    if (SZK_LOCAL::GuardedOperator(ctx, req) == kOperatorActive)
        throw EngineError(kMsgNotRemoved);
    SZK_LOCAL::StoreStatus(ctx, req.attrInt("ID_OPERATOR"), kOperatorActive);
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"OPERATOR_KASA_XSTAN", nullptr, &KasaXstan, kRead | AdminOnly()},
    {"OPERATOR_USUN", nullptr, &OperatorUsun, kWrite | ReadsInsideWrite(AdminOnly())},
    {"OPERATOR_ZMIEN_STATUS", nullptr, &OperatorZmienStatus, kWrite | ReadsInsideWrite(AdminOnly())},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
