// Numbers of the rights the engine checks, named; the side tree's command ids
// are the numbers of the rights that allow them.
#pragma once

#include <cstdint>

namespace szk::engine
{
inline constexpr std::int64_t kRightTaskMonitoring = 1895;
} // namespace szk::engine
