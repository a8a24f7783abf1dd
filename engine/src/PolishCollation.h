// The Polish alphabetical order of texts: case-insensitive, letters in the
// order aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż, a prefix before the longer text.
#pragma once

#include <string_view>

namespace szk::engine
{

// Negative, 0 or positive, like strcmp; both texts are UTF-8.
int PolishCompare(std::string_view a, std::string_view b);

// SQL LIKE ('%' any run, '_' one character, the escape character, when not
// 0, takes the next one literally) without regard to the case of the ASCII
// and Polish letters, as the server's case-insensitive LIKE does.
bool PolishLike(std::string_view pattern, std::string_view text, char32_t escape);

} // namespace szk::engine
