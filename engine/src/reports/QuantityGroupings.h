// The data groupings of a quantity-report definition: each names texts the
// path of a pupil's group must contain and texts it must not contain.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

struct QuantityGrouping
{
    std::vector<std::string> contains, excludes; // upper-case, empty texts left out
};

inline constexpr int kGroupingTexts = 5;

// A grouping from its DEFINICJA text (<DEFINICJA><ZAWIERA1>..</ZAWIERA1>
// ... <NIE_ZAWIERA5>..</NIE_ZAWIERA5></DEFINICJA>, any element may be
// missing); nullopt when the text is no such document.
std::optional<QuantityGrouping> ParseQuantityGrouping(std::string_view definition);

// True when the path holds every text the grouping requires and none it
// excludes, letters compared without regard to case.
bool GroupingMatches(const QuantityGrouping& grouping, std::string_view path);

} // namespace szk::engine
