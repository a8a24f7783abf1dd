// Captions of the number columns and the checks of what a write stores in
// them: a number of the column's kind, not below zero where that is no
// value.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace szk::engine
{
// The caption a message names the column by: the table's own caption of the
// column, else its name as words ("LICZBA_GODZIN": "Liczba godzin").
std::string NumberColumnCaption(std::string_view table, std::string_view column);

// Refuses, naming the caption, a text that is no number (whole: of an
// integer column; money: an amount).
[[noreturn]] void RefuseNumber(const std::string& caption, bool whole, bool money);

// Whether the column holds a count, an amount or hours that are never below
// zero.
bool RefusesNegative(std::string_view table, std::string_view column);

// Refuses, naming the caption, a value below zero.
void RequireNotNegative(const std::string& caption, double value);

// A whole number a handler stores in the column, def for an empty text;
// another text is refused naming the column's caption (and, where the
// column holds none, a value below zero).
std::int64_t WholeValue(std::string_view table, std::string_view column, std::string_view text,
                        std::int64_t def);

// A count a handler stores in the column (copies, hours): a whole number
// not below zero, def for an empty text; another text is refused naming the
// column's caption.
std::int64_t CountValue(std::string_view table, std::string_view column, std::string_view text,
                        std::int64_t def);
} // namespace szk::engine
