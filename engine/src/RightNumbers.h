// Right numbers the engine checks itself, by name.
#pragma once
#include <cstdint>

namespace szk::engine
{
// Imports of the territorial register's files.
inline constexpr std::int64_t kRightImportSimc = 1481;
inline constexpr std::int64_t kRightImportTerc = 1482;
inline constexpr std::int64_t kRightImportUlic = 1483;
inline constexpr std::int64_t kRightImportWmrodz = 1484;
} // namespace szk::engine
