/*
 * Supplies group reports with a query prefix that gathers a group and its descendants, the latest
 * period of their lists, and texts for periods, names and averages.
 */
#include "grades/GroupReportSupport.h"

#include "grades/RegisterListWrite.h"

#include <cstdio>

namespace szk::engine
{

namespace
{
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
} // namespace

std::string GroupSubtreeSql()
{
    // The root group must be bound as parameter 1. UNION drops repeated ids, so a loop in WYZEJ
    // still ends.
    return "WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c "
           "JOIN sub ON c.WYZEJ = sub.ID) ";
}

std::int64_t LatestListPeriod(Context& ctx, std::int64_t group, std::int64_t listKind)
{
    // With no matching list the result is 0, which SchoolPeriodText shows as "brak".
    Query q(ctx, GroupSubtreeSql() +
                     "SELECT coalesce(max(ID_OKRES), 0) AS ID_OKRES FROM SZK_KL_LISTA WHERE ID_KATEGORIA "
                     "IN (SELECT ID FROM sub) AND TYP = ? AND STATUS = ?");
    q.bind(1, group).bind(2, listKind).bind(3, kListActive);
    return q.step() ? q.integer("ID_OKRES") : 0;
}

std::string SchoolPeriodText(std::int64_t code)
{
    if (code <= kAutumnBase)
        return "brak";
    // 202023 leaves 2023, giving "2023/2024 semestr wiosenny".
    const std::int64_t year = code % kAutumnBase;
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (code < kSpringBase ? "jesienny" : "wiosenny");
}

std::string GroupNameOf(Context& ctx, std::int64_t group)
{
    Query name(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    name.bind(1, group);
    // A category outside GRUPA fails like a missing id.
    if (!name.step())
        throw EngineError(kMsgNotFound);
    return name.text("NAZWA");
}

std::string AverageText(std::int64_t sum, std::int64_t count, std::int64_t scale)
{
    if (count == 0)
        return "&nbsp;";
    const std::int64_t divisor = count * scale;
    // Integer rounding, half up for non-negative sums: sum 14, count 3, scale 1 gives 2803 / 6 =
    // 467, shown as "4,67".
    const std::int64_t hundredths = (sum * 200 + divisor) / (2 * divisor);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld,%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return buf;
}

} // namespace szk::engine
