// The school year a log-in works in: the one chosen for the session by
// ZMIANA_ROKU, else the operator's own, else the system's.
#pragma once

#include <string>

namespace szk::engine
{
class Context;

// "2026" or "2026_1"; empty when none is set anywhere.
std::string WorkingSchoolYear(Context& ctx);

// The start year of the working school year ("2026" of "2026_1").
std::string WorkingStartYear(Context& ctx);
} // namespace szk::engine
