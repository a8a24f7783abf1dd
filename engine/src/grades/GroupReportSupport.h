// Pieces shared by the HTML reports over a group's grade lists: the group
// with its subgroups, the latest period of a kind of list, the text of a
// period, a group's name and an average written with a comma.
#pragma once

#include "core/EngineCore.h"

#include <cstdint>
#include <string>

namespace szk::engine
{

// "WITH RECURSIVE sub(ID) AS (...) ": the group bound as the first
// parameter and every group below it.
std::string GroupSubtreeSql();

// The latest period of the active lists of the kind in the group's subtree;
// 0 when it has none.
std::int64_t LatestListPeriod(Context& ctx, std::int64_t group, std::int64_t listKind);

// "Rok szkolny 2025/2026 semestr jesienny"; "brak" for no period.
std::string SchoolPeriodText(std::int64_t code);

// The name of a group; throws the not-found error for anything else.
std::string GroupNameOf(Context& ctx, std::int64_t group);

// sum / count rounded half up to hundredths, written "4,25"; "&nbsp;" when
// count is 0. `scale` divides the sum first (100 for hundredths).
std::string AverageText(std::int64_t sum, std::int64_t count, std::int64_t scale = 1);

} // namespace szk::engine
