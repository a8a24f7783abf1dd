// Right numbers the engine checks by name (the numbers of the client's
// commands that allow the same operations).
#pragma once

#include <cstdint>

namespace szk::engine::rights
{
inline constexpr std::int64_t kWordForms = 62;
inline constexpr std::int64_t kGroupAttributes = 1503;
inline constexpr std::int64_t kOperatorMailSettings = 1733;
inline constexpr std::int64_t kERegister = 1889;
} // namespace szk::engine::rights
