/*
 * Finds the limit for a group path and decides whether one more learner fits. LimitOfPath goes
 * through the rows and asks PathMaskMatches, which turns a mask into a pattern for PolishLike.
 * CheckGroupLimit then compares a count with a limit.
 */
#include "leavers/GroupLimitRules.h"

#include "core/PolishCollation.h"

#include <charconv>

namespace szk::engine
{

bool PathMaskMatches(std::string_view mask, std::string_view path)
{
    // The mask as a LIKE pattern: its own '%', '_' and '\' taken literally.
    std::string like;
    like.reserve(mask.size() + 8);
    for (char c : mask)
    {
        if (c == '*')
            like += '%';
        else if (c == '?')
            like += '_';
        else
        {
            // The mask "A_*" becomes "A\_%".
            if (c == '%' || c == '_' || c == '\\')
                like += '\\';
            like += c;
        }
    }
    return PolishLike(like, path, U'\\');
}

std::optional<std::int64_t> LimitOfPath(std::span<const PathLimit> rows, std::string_view path)
{
    for (const PathLimit& row : rows)
    {
        std::int64_t maximum = 0;
        const char* end = row.maximum.data() + row.maximum.size();
        const auto [at, ec] = std::from_chars(row.maximum.data(), end, maximum);
        // The whole text must be a number: "12a", "0" or an empty maximum skips the row, and later
        // rows still get their chance.
        if (ec != std::errc() || at != end || maximum <= 0)
            continue;
        if (PathMaskMatches(row.mask, path))
            return maximum;
    }
    return std::nullopt;
}

std::string CheckGroupLimit(std::optional<std::int64_t> count, std::int64_t limit)
{
    if (!count)
        return "Nie można odczytać liczby kandydatów i aktywnych słuchaczy grupy";
    // Under a limit of 20 a count of 19 passes and 20 is refused.
    if (*count < limit)
        return {};
    return "Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: " + std::to_string(*count) +
           "\nMaksymalna ilość: " + std::to_string(limit);
}
} // namespace szk::engine
