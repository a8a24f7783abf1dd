// The condition by which the person searches narrow a surname prefix to a
// seek on the surname index.
#pragma once

#include "core/EngineCore.h"

#include <string>
#include <vector>

namespace szk::engine
{
// " AND ..." on o.NAZWISKO for surnames starting with the upper-cased text,
// its values appended to binds (numbered ?n).
std::string SurnamePrefixNarrowing(const std::string& upperText, std::vector<Value>& binds);
// The same on o.PESEL for a PESEL whose digits start with the digits given
// (two or more).
std::string PeselDigitsNarrowing(Storage& db, const std::string& digits, std::vector<Value>& binds);
} // namespace szk::engine
