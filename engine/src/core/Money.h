// Amounts of money as whole grosze. Commands carry amounts as decimal
// text; the engine stores and adds integers only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace szk::engine
{
using Grosze = std::int64_t;

// "12", "12,5", "-12.50", " 1 234,56 ": a sign, digits (blanks between
// them allowed), a comma or point and at most two decimals. Anything else,
// or more than 10^12 zł, gives nothing.
std::optional<Grosze> ParseMoney(std::string_view text);
// "1234.50", "-0.05": the form amounts take in answers.
std::string MoneyToText(Grosze amount);
// "1 234,50": the form amounts take on pages and printouts.
std::string MoneyForReader(Grosze amount);
// "jeden tysiąc dwieście trzydzieści cztery zł 50/100".
std::string MoneyInWords(Grosze amount);
// Half up to the grosz of a numerator over a positive denominator
// (an instalment's share of a sum).
Grosze DivideRoundHalfUp(Grosze numerator, std::int64_t denominator);

// The columns that hold whole grosze.
struct MoneyColumn
{
    const char* table;
    const char* column;
};
inline constexpr MoneyColumn kMoneyColumns[] = {
    {"STAN", "SALDO"},     {"TERMINARZ", "KWOTA"}, {"TERMINARZ", "ZAPLACONO"},
    {"OPERACJA", "KWOTA"}, {"DEKRET", "KWOTA"},
};
bool IsMoneyColumn(std::string_view table, std::string_view column);
// An SQL expression (both back ends) that reads an integer of grosze as
// "1234.50" / "-0.05", the form of MoneyToText.
std::string MoneySql(std::string_view expr);
} // namespace szk::engine
