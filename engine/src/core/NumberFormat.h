// Document numbers from the operator's number formats ("KP/%d/2024",
// "Z-%05d"): the format's own tokens replaced, the rest kept as typed; the
// text never reaches a printf-style function.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace szk::engine
{
// "%d" the number, "%Nd" and "%0Nd" the number right-aligned in N places
// (blanks or zeros; N up to 20), "%%" a percent sign; any other "%" stays.
std::string ExpandNumberFormat(std::string_view format, std::int64_t number);
} // namespace szk::engine
