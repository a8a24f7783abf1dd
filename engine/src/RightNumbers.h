// Right numbers the engine checks itself, by name.
#pragma once

#include <cstdint>

namespace szk::engine
{

inline constexpr std::int64_t kRightDatabaseBackup = 1248;
inline constexpr std::int64_t kRightDatabaseRestore = 1249;
inline constexpr std::int64_t kRightDatabaseSettings = 1394;
inline constexpr std::int64_t kRightAdditionalDatabases = 1395;

} // namespace szk::engine
