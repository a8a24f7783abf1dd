// Pupil limits per group path (parameter group MAX_IL_UCZ): which limit a
// group's path falls under, and whether one more candidate or active pupil
// fits in it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace szk::engine
{
// "*" any run of characters, "?" one character, anything else itself, over
// the whole path; letters compare without regard to case, Polish ones too.
bool PathMaskMatches(std::string_view mask, std::string_view path);

struct PathLimit
{
    std::string mask;
    std::string maximum; // WARTOSC_INT as stored
};

// The maximum of the first row (in list order) whose mask matches the path
// and whose maximum is a number above 0; none when no row gives one.
std::optional<std::int64_t> LimitOfPath(std::span<const PathLimit> rows, std::string_view path);

// The refusal of one more learner in a group holding `count` candidates and
// active pupils under `limit`; empty when it fits. A count that could not be
// read refuses.
std::string CheckGroupLimit(std::optional<std::int64_t> count, std::int64_t limit);
} // namespace szk::engine
