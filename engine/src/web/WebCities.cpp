/*
 * Builds the city filter from the names asked for and the operator's own branches. With both
 * present it is their intersection, with one present that one, with neither no restriction. An
 * administrator's branches are not looked up.
 */
#include "web/WebCities.h"

#include "core/HandlerSupport.h"

namespace szk::engine::web
{
namespace
{
constexpr std::size_t kMaxCities = 500;
}

CityFilter CitiesOf(Context& ctx, const Request& req)
{
    CityFilter filter;
    std::set<std::string> asked;
    const std::string list = req.attr("LISTA_MIAST");
    for (std::size_t start = 0; !list.empty() && start <= list.size();)
    {
        // The last name has no comma after it, so the end of the list is used; start then passes
        // the size and the loop ends.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string city = list.substr(start, comma - start);
        while (!city.empty() && city.back() == ' ')
            city.pop_back();
        while (!city.empty() && city.front() == ' ')
            city.erase(0, 1);
        if (!city.empty())
            asked.insert(city);
        if (asked.size() > kMaxCities)
            throw EngineError("Zbyt wiele miast");
        start = comma + 1;
    }
    std::set<std::string> own;
    if (!IsAdministrator(ctx.session()))
    {
        Query q(ctx,
                "SELECT k.NAZWA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = l.ID_KTG_LISTA "
                "JOIN KATEGORIA k ON k.ID_KATEGORIA = p.ID_KATEGORIA WHERE l.ID_ELEMENT = ? AND l.TYP = 1");
        q.bind(1, ctx.session().operatorId);
        while (q.step())
            own.insert(q.text(0));
    }
    if (!own.empty())
    {
        filter.restricted = true;
        for (const std::string& c : own)
        {
            // Asked "A,B" with own "B,C" leaves "B"; asked "A" alone leaves an empty, still
            // restricted set.
            if (asked.empty() || asked.count(c))
                filter.cities.insert(c);
        }
    }
    else if (!asked.empty())
    {
        filter.restricted = true;
        filter.cities = std::move(asked);
    }
    return filter;
}
} // namespace szk::engine::web
