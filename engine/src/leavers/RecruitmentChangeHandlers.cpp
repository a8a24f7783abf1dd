// KLIENT_ZMIEN_OKRES ID_KLIENT ID_OKRES: moves a learner to another
// recruitment period. While the system option KontrolaIlosciKandydatow is
// on, the group's pupil limit by path (parameter group MAX_IL_UCZ), or else
// the limit a group above carries (ILOSC of the nearest one with a limit,
// counted over that group), is checked here against the candidates and
// active pupils in the new period; a count that fails refuses the move. The
// count and the move are one step: on a server the write's serializable
// transaction loses its conflict with a move committed after it counted,
// and runs again on what that one wrote.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "leavers/GroupLimitRules.h"
#include "leavers/PupilLimitParameters.h"

#include <vector>

namespace szk::engine
{
namespace
{

constexpr const char* kMsgNoClient = "Nie znaleziono słuchacza";
constexpr const char* kMsgNoPeriod = "Nie znaleziono naboru";
constexpr const char* kMsgSamePeriod = "Wybrany nowy nabór jest taki sam jak obecny";
constexpr const char* kMsgNoMorePupils = "\nNie można dodać kolejnej osoby";

constexpr int kMostLevels = 64;

std::int64_t CountWithStatuses(Context& ctx, std::int64_t group, std::int64_t period,
                               const std::vector<std::int64_t>& statuses)
{
    // The group's subtree as values, for the count to go through the
    // categories' index (CategorySubtree).
    const std::vector<std::int64_t> subtree = CategorySubtree(ctx, group);
    Query q(ctx, "SELECT count(*) FROM KLIENT WHERE ID_KATEGORIA IN (" + CategoryMarks(subtree.size()) +
                     ") AND +TYP IN (" + KindSqlList(kLearnerKinds) + ") AND ID_OKRES = ? AND STATUS IN (" +
                     CategoryMarks(statuses.size()) + ")");
    int at = 1;
    for (std::int64_t id : subtree)
        q.bind(at++, id);
    q.bind(at++, period);
    for (std::int64_t s : statuses)
        q.bind(at++, s);
    return q.step() ? q.integer(0) : 0;
}

std::optional<std::int64_t> CountInGroup(Context& ctx, std::int64_t group, std::int64_t period)
{
    try
    {
        return CountWithStatuses(ctx, group, period,
                                 {Code(LearnerStatus::Candidate), Code(LearnerStatus::Active)});
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// The nearest group above with a pupil limit (ILOSC), with that limit.
std::optional<std::pair<std::int64_t, std::int64_t>> InheritedLimit(Context& ctx, std::int64_t group)
{
    Query up(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    up.bind(1, group);
    std::int64_t at = up.step() ? up.integer(0) : 0;
    for (int level = 0; at > 0 && level < kMostLevels; ++level)
    {
        Query q(ctx, "SELECT WYZEJ, ILOSC FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        q.bind(1, at);
        if (!q.step())
            break;
        if (q.integer(1) > 0)
            return std::pair{at, q.integer(1)};
        at = q.integer(0);
    }
    return std::nullopt;
}

// The refusal of the move by the group's limit; empty when it fits.
std::string LimitRefusal(Context& ctx, std::int64_t group, std::int64_t period)
{
    if (!OptionFlag(OptionValue(ctx, 'S', 0, "KontrolaIlosciKandydatow")))
        return {};
    std::vector<PathLimit> rows;
    Query q(ctx, "SELECT WARTOSC_TEKST, WARTOSC_INT FROM PARAMETR WHERE GRUPA = ? AND STATUS = 1 "
                 "ORDER BY ID_WLASNE, ID_PARAMETR");
    q.bind(1, kPupilLimitGroup);
    while (q.step())
        rows.push_back({q.text(0), q.text(1)});
    std::optional<std::int64_t> limit = LimitOfPath(rows, CategoryPathText(ctx, group));
    std::int64_t counted = group;
    if (!limit)
    {
        const auto inherited = InheritedLimit(ctx, group);
        if (!inherited)
            return {};
        counted = inherited->first;
        limit = inherited->second;
    }
    std::string refusal = CheckGroupLimit(CountInGroup(ctx, counted, period), *limit);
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
