// School periods: the period in force on a day for an element of the group
// tree, from the school calendar in force for it (its own, else the nearest
// one above; without one the autumn semester starts on 1 September and the
// spring one on 1 February).
#include "HandlerSupport.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;
constexpr int kMaxDepth = 1000;

struct SemesterStarts
{
    std::string autumn = "09-01", spring = "02-01"; // "MM-DD"
};

SemesterStarts StartsFor(Context& ctx, std::int64_t at)
{
    SemesterStarts s;
    Query own(ctx, "SELECT SEM_JESIENNY, SEM_WIOSENNY FROM SZK_KALENDARZ WHERE ID_KATEGORIA = ?");
    Query parent(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    std::set<std::int64_t> seen;
    for (int depth = 0; at > 0 && depth < kMaxDepth && seen.insert(at).second; ++depth)
    {
        own.statement().reset();
        own.bind(1, at);
        if (own.step())
        {
            s.autumn = own.text("SEM_JESIENNY").substr(5, 5);
            s.spring = own.text("SEM_WIOSENNY").substr(5, 5);
            return s;
        }
        parent.statement().reset();
        parent.bind(1, at);
        at = parent.step() ? parent.integer("WYZEJ") : 0;
    }
    return s;
}

// OKRES TYP_AKCJI="Z_DATY" [ID_KATEGORIA]: ID_OKRES, OPIS, ROK, SEMESTR of today.
Answer ZDaty(Context& ctx, const Request& req)
{
    const std::string today = TodayText();
    const SemesterStarts starts = StartsFor(ctx, req.attrInt("ID_KATEGORIA"));
    const std::int64_t year = std::stoll(today.substr(0, 4));
    const std::string day = today.substr(5, 5);
    const std::int64_t startYear = day >= starts.autumn ? year : year - 1;
    const int semester = (day >= starts.spring && day < starts.autumn) ? 2 : 1;
    const std::int64_t code = startYear + (semester == 1 ? kAutumnBase : kSpringBase);
    const std::string text = "Rok szkolny " + std::to_string(startYear) + "/" +
                             std::to_string(startYear + 1) + " semestr " +
                             (semester == 1 ? "jesienny" : "wiosenny");
    return Answer::Record({{"ID_OKRES", std::to_string(code)},
                           {"OPIS", text},
                           {"ROK", std::to_string(startYear)},
                           {"SEMESTR", std::to_string(semester)}},
                          "OKRES");
}

const Handler kHandlers[] = {
    {"OKRES", "Z_DATY", &ZDaty, kRead},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
