// KLIENT_ZMIEN_OKRES ID_KLIENT ID_OKRES: moves a learner to another
// recruitment period. While the system option KontrolaIlosciKandydatow is
// on, the group's pupil limit by path (parameter group MAX_IL_UCZ) is
// checked here against the candidates and active pupils of the group and
// its subgroups in the new period; a count that fails refuses the move.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "leavers/GroupLimitRules.h"

#include <vector>

namespace szk::engine
{
namespace
{

constexpr const char* kMsgNoClient = "Nie znaleziono słuchacza";
constexpr const char* kMsgNoPeriod = "Nie znaleziono naboru";
constexpr const char* kMsgSamePeriod = "Wybrany nowy nabór jest taki sam jak obecny";
constexpr const char* kMsgNoMorePupils = "\nNie można dodać kolejnej osoby";

std::optional<std::int64_t> CountInGroup(Context& ctx, std::int64_t group, std::int64_t period)
{
    try
    {
        Query q(ctx, "WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) UNION SELECT k.ID_KATEGORIA FROM "
                     "KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID) "
                     "SELECT count(*) FROM KLIENT WHERE ID_KATEGORIA IN (SELECT ID FROM sub) AND TYP IN (" +
                         KindSqlList(kLearnerKinds) + ") AND ID_OKRES = ? AND STATUS IN (?, ?)");
        q.bind(1, group).bind(2, period);
        q.bind(3, Code(LearnerStatus::Candidate)).bind(4, Code(LearnerStatus::Active));
        if (!q.step())
            return std::nullopt;
        return q.integer(0);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// The refusal of the move by the group's limit; empty when it fits.
std::string LimitRefusal(Context& ctx, std::int64_t group, std::int64_t period)
{
    if (!OptionFlag(OptionValue(ctx, 'S', 0, "KontrolaIlosciKandydatow")))
        return {};
    std::vector<PathLimit> rows;
    Query q(ctx, "SELECT WARTOSC_TEKST, WARTOSC_INT FROM PARAMETR WHERE GRUPA = 'MAX_IL_UCZ' AND STATUS = 1 "
                 "ORDER BY ID_WLASNE, ID_PARAMETR");
    while (q.step())
        rows.push_back({q.text(0), q.text(1)});
    const std::optional<std::int64_t> limit = LimitOfPath(rows, CategoryPathText(ctx, group));
    if (!limit)
        return {};
    std::string refusal = CheckGroupLimit(CountInGroup(ctx, group, period), *limit);
    if (!refusal.empty())
        refusal += kMsgNoMorePupils;
    return refusal;
}

Answer ZmienOkres(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "KLIENT", Access::Update);
    const std::int64_t client = req.attrInt("ID_KLIENT");
    const std::int64_t period = req.attrInt("ID_OKRES");
    Query c(ctx, "SELECT ID_KATEGORIA, ID_OKRES FROM KLIENT WHERE ID_KLIENT = ? AND TYP IN (" +
                     KindSqlList(kStatusHolderKinds) + ")" + (ctx.db().isServer() ? " FOR UPDATE" : ""));
    c.bind(1, client);
    if (!c.step())
        throw EngineError(kMsgNoClient);
    const std::int64_t group = c.integer(0);
    if (c.integer(1) == period)
        throw EngineError(kMsgSamePeriod);
    Query p(ctx, "SELECT 1 FROM NABOR WHERE ID_OKRES = ?");
    p.bind(1, period);
    if (!p.step())
        throw EngineError(kMsgNoPeriod);
    if (const std::string refusal = LimitRefusal(ctx, group, period); !refusal.empty())
        throw EngineError(refusal);
    Query u(ctx, "UPDATE KLIENT SET ID_OKRES = ? WHERE ID_KLIENT = ?");
    u.bind(1, period).bind(2, client).exec();
    return Answer::Ok();
}

const Handler kHandlers[] = {
    // It reads the client and counts the group inside its own write.
    {"KLIENT_ZMIEN_OKRES", nullptr, &ZmienOkres, kWrite | ReadsInsideWrite(RightOf(kRightRecruitmentChange))},
};

const Registrar kRegistrar(kHandlers);

} // namespace
} // namespace szk::engine
