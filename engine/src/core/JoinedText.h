// Texts of several parts of which some may be empty (names, addresses).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace szk::engine
{

// The non-empty parts in their order, the separator between each two.
std::string JoinFilled(std::initializer_list<std::string_view> parts, std::string_view separator);

} // namespace szk::engine
