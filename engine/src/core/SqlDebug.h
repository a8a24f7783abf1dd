// The engine's SQL log switch: while on, every statement prepared is written
// to the engine's log (its text only, never the bound values).
#pragma once

namespace szk::engine
{
bool SqlDebugOn();
// Switches the log over; the new state.
bool ToggleSqlDebug();
} // namespace szk::engine
