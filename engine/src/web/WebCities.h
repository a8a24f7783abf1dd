// The cities a web list may show: those asked for in LISTA_MIAST ("" all)
// within the operator's own city branches (none assigned: every city).
#pragma once

#include "core/EngineCore.h"

#include <set>
#include <string>

namespace szk::engine::web
{
struct CityFilter
{
    bool restricted = false; // with an empty set: nothing is shown
    std::set<std::string> cities;
};

CityFilter CitiesOf(Context& ctx, const Request& req);
} // namespace szk::engine::web
