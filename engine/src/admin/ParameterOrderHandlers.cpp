// PARAMETR_ZMIEN_KOLEJNOSC ID_PARAMETR1 ID_PARAMETR2 ZMIANA_NR1 ZMIANA_NR2:
// two parameters of one group exchange their places in the group's order
// (ID_WLASNE), each under the change counter its list was read with: an
// exchange on an order another workstation changed since is refused. A group
// whose order numbers repeat is numbered afresh first, so that the exchange
// always moves them. The group attribute definitions need their window's
// right.
#include "core/ChangeCounters.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/CostDocumentTypes.h"
#include "leavers/PupilLimitParameters.h"

#include <utility>

namespace szk::engine
{

namespace
{

struct Placed
{
    std::string group;
    std::int64_t order = 0;
};

Placed ReadPlace(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT GRUPA, ID_WLASNE FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return {q.text(0), q.integer(1)};
}

void Renumber(Context& ctx, const std::string& group)
{
    std::vector<std::int64_t> ids;
    {
        Query q(ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = ? ORDER BY ID_WLASNE, ID_PARAMETR");
        q.bind(1, group);
        while (q.step())
            ids.push_back(q.integer(0));
    }
    std::int64_t n = 0;
    for (std::int64_t id : ids)
    {
        Query u(ctx, "UPDATE PARAMETR SET ID_WLASNE = ? WHERE ID_PARAMETR = ?");
        u.bind(1, ++n).bind(2, id).exec();
    }
}

Answer ParametrZmienKolejnosc(Context& ctx, const Request& req)
{
    const std::int64_t first = req.attrInt("ID_PARAMETR1");
    const std::int64_t second = req.attrInt("ID_PARAMETR2");
    Placed a = ReadPlace(ctx, first);
    Placed b = ReadPlace(ctx, second);
    if (a.group != b.group)
        throw EngineError("Parametry należą do różnych grup");
    if (a.group == "ATRYBUT_GR")
        RequireOperatorRight(ctx, kRightGroupAttributes);
    else if (a.group == "FORMA_R_TYP" || a.group == "FORMA_REKLAM")
        RequireOperatorRight(ctx, kRightMarketingInfo);
    else if (IsPupilLimitGroup(a.group))
        RequireOperatorRight(ctx, kRightMaxPupilsPerPath);
    else if (IsCostTypeParameterGroup(a.group))
        RequireCostTypeSettingsRight(ctx);
    RequireExchangedUnchanged(ctx, req, "PARAMETR", "ID_PARAMETR");
    if (first == second)
        return Answer::Ok();
    Query repeated(ctx, "SELECT 1 FROM PARAMETR WHERE GRUPA = ? GROUP BY ID_WLASNE HAVING count(*) > 1");
    repeated.bind(1, a.group);
    if (repeated.step())
    {
        Renumber(ctx, a.group);
        a = ReadPlace(ctx, first);
        b = ReadPlace(ctx, second);
    }
    for (const auto& [id, order] : {std::pair{first, b.order}, std::pair{second, a.order}})
    {
        Query u(ctx, "UPDATE PARAMETR SET ID_WLASNE = ? WHERE ID_PARAMETR = ?");
        u.bind(1, order).bind(2, id).exec();
    }
    return Answer::Ok();
}

// The choice lists, the group attributes and the cost-document types.
constexpr AccessRule kOrderWindows =
    RightOf(kRightParameterLists, kRightGroupAttributes, kRightCostTypeSettings, kRightMarketingInfo,
            kRightMaxPupilsPerPath);

const Handler kHandlers[] = {
    {"PARAMETR_ZMIEN_KOLEJNOSC", nullptr, &ParametrZmienKolejnosc,
     kWrite | Counted(kOrderWindows, "PARAMETR")},
    {"PARAMETR", "ZMIEN_KOLEJNOSC", &ParametrZmienKolejnosc, kWrite | Counted(kOrderWindows, "PARAMETR")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
