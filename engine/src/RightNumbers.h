// Numbers of the rights the engine checks itself (the numbers of the
// client's commands that allow the same operations).
#pragma once

#include <cstdint>

namespace szk::engine::rights
{
inline constexpr std::int64_t kWordForms = 62;
inline constexpr std::int64_t kGroupAttributes = 1503;
inline constexpr std::int64_t kOperatorMailSettings = 1733;
inline constexpr std::int64_t kERegister = 1889;
} // namespace szk::engine::rights

namespace szk::engine
{
// System options: opening and saving them, and switching off rights
// control, the log-in history or the lock-out after failed log-ins.
inline constexpr std::int64_t kRightSystemOptions = 1246;
// The operator may change his own date format.
inline constexpr std::int64_t kRightDateFormatChange = 1768;
} // namespace szk::engine
