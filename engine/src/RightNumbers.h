// Numbers of the rights the engine checks itself.
#pragma once
#include <cstdint>

namespace szk::engine
{
// System options: opening and saving them, and switching off rights
// control, the log-in history or the lock-out after failed log-ins.
inline constexpr std::int64_t kRightSystemOptions = 1246;
// The operator may change his own date format.
inline constexpr std::int64_t kRightDateFormatChange = 1768;
} // namespace szk::engine
