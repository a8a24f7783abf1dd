// Columns that hold a day (or a moment) and the check of what a write
// stores in them.
#pragma once
#include <string_view>

namespace szk::engine
{
// The years a stored day may name: those the engine reads as days elsewhere
// (a day before 1900 is none to it).
inline constexpr int kFirstDayYear = 1900;
inline constexpr int kLastDayYear = 2999;

// A day as stored: "YYYY-MM-DD" or "DD-MM-YYYY" naming a real day of the
// years above, alone or followed by a time ("HH:MM", "HH:MM:SS", fractions
// of a second) after a blank or "T".
bool IsStoredDay(std::string_view text);

// The caption of a day column of the table, nullptr when the column holds
// no day.
const char* DayColumnCaption(std::string_view table, std::string_view column);

// Refuses, naming the caption, a text that is neither empty ("no date")
// nor a stored day.
void RequireStoredDay(const char* caption, std::string_view text);
} // namespace szk::engine
