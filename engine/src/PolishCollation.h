// The Polish alphabetical order of texts: case-insensitive, letters in the
// order aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż, a prefix before the longer text.
#pragma once

#include <string_view>

namespace szk::engine
{

// Negative, 0 or positive, like strcmp; both texts are UTF-8.
int PolishCompare(std::string_view a, std::string_view b);

} // namespace szk::engine
