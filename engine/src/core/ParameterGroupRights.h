// The parameter groups a window of the program keeps under its right.
#pragma once

#include <string_view>

namespace szk::engine
{

// True for a group kept by one window (its right writes it) or shipped with
// the program for the administrator alone.
bool IsWindowParameterGroup(std::string_view group);

} // namespace szk::engine
