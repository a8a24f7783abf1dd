// Numbers of the rights the engine checks itself (the numbers of the
// client's commands that allow the same operations).
#pragma once

#include <cstdint>

namespace szk::engine
{
inline constexpr std::int64_t kRightWordForms = 62;
inline constexpr std::int64_t kRightGroupAttributes = 1503;
inline constexpr std::int64_t kRightOperatorMailSettings = 1733;
inline constexpr std::int64_t kRightERegister = 1889;
// System options: opening and saving them, and switching off rights
// control, the log-in history or the lock-out after failed log-ins.
inline constexpr std::int64_t kRightSystemOptions = 1246;
// The operator may change his own date format.
inline constexpr std::int64_t kRightDateFormatChange = 1768;
// Imports of the territorial register's files.
inline constexpr std::int64_t kRightImportSimc = 1481;
inline constexpr std::int64_t kRightImportTerc = 1482;
inline constexpr std::int64_t kRightImportUlic = 1483;
inline constexpr std::int64_t kRightImportWmrodz = 1484;

inline constexpr std::int64_t kRightDatabaseBackup = 1248;
inline constexpr std::int64_t kRightDatabaseRestore = 1249;
inline constexpr std::int64_t kRightDatabaseSettings = 1394;
inline constexpr std::int64_t kRightAdditionalDatabases = 1395;

} // namespace szk::engine
