// The times of the scheduled report tasks: "YYYY-MM-DD HH:MM:SS", local.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace szk::engine
{
// Repetition periods of a task.
enum class Repeat : std::int64_t
{
    None = 1,
    Hour = 2,
    Day = 3,
    Month = 4,
};

// A stamp "YYYY-MM-DD HH:MM:SS" (or "...HH:MM") that names a real moment,
// written whole; nothing otherwise.
std::optional<std::string> CheckedStamp(std::string_view text);

// The first run after now: the due time moved on by whole periods until it
// is later than now (runs missed meanwhile are not caught up); nothing for a
// task that does not repeat. A month's day past the month's end is its last.
std::optional<std::string> NextRun(std::string_view due, Repeat period, std::int64_t value,
                                   std::string_view now);
} // namespace szk::engine
