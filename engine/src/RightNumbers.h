// Right numbers the engine checks, one named definition each.
#pragma once
#include <cstdint>

namespace szk::engine
{
// Rights lists.
inline constexpr std::int64_t kRightOperatorOwnRights = 1165; // "Prawa indywidualne"
inline constexpr std::int64_t kRightRightsProfiles = 1340;    // "Profile praw"
inline constexpr std::int64_t kRightRightsLocks = 1719;       // "Blokady praw"
inline constexpr std::int64_t kRightAllRightsProfiles = 1467; // "Dostęp do wszystkich profili praw"

// "Plik" and "POMOC": every list holds them, the main window shows them to all.
inline constexpr std::int64_t kAlwaysHeldRights[] = {41, 51};

// A stored right's value: the section code in bits 8 to 15, bit 0 marks it.
inline constexpr std::int64_t kRightSectionMask = 0xFF00;
// Rows of this section lock user-defined printouts; they never grant.
inline constexpr std::int64_t kPrintoutLockSection = 4352;

// Administration levels: stored 0 to 100; an administrator stands above them.
inline constexpr std::int64_t kMaxAdminLevel = 100;
inline constexpr std::int64_t kTopAdminLevel = 101;
} // namespace szk::engine
