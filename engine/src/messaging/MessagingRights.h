// Rights of the quick message and of the resident's reminder items (the ids
// of their menu command and side-tree items).
#pragma once
#include <cstdint>

namespace szk::engine
{
inline constexpr std::int64_t kRightQuickMessage = 81; // "Szybka wiadomość"
inline constexpr std::int64_t kRightResidentReminderAdd = 1853;
inline constexpr std::int64_t kRightResidentReminderManage = 1854;
} // namespace szk::engine
