// The check of an e-mail address's form (at most 254 characters): a local
// part of at most 64 of the characters RFC 5322 allows unquoted (no dot at
// its ends, none doubled), '@' and a domain of two labels or more whose last
// is letters only. No address is looked up.
#pragma once

#include <string_view>

namespace szk::engine
{

bool EmailValid(std::string_view address);

} // namespace szk::engine
