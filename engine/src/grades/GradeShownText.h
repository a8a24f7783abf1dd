// A stored grade as the grade grid shows it, by its grade type: the special
// codes by their names (100 "X", 101 "NK", 103 "TERMIN_DOD"), a pass "Z" or
// a fail "N", yes "T" or no "N", an attendance figure with two decimals.
#pragma once
#include <cstdint>
#include <string>

namespace szk::engine
{
std::string GradeShownText(std::int64_t typeOfGrade, const std::string& stored);
} // namespace szk::engine
