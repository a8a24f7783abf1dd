/*
 * Joins the filled parts in order; "a", "", "b" with the separator ", " give "a, b".
 */
#include "core/JoinedText.h"

namespace szk::engine
{

std::string JoinFilled(std::initializer_list<std::string_view> parts, std::string_view separator)
{
    std::string out;
    for (std::string_view part : parts)
    {
        if (part.empty())
            continue;
        if (!out.empty())
            out += separator;
        out += part;
    }
    return out;
}

} // namespace szk::engine
