// Amounts of money as whole grosze: read strictly from what the user typed
// or the engine answered, written for commands and for readers.
#pragma once
#include <cstdint>
#include <wx/string.h>

namespace szk
{
using Grosze = std::int64_t;

// "12", "12,5", "-12.50", "1 234,56": a sign, digits (single blanks between
// them), a comma or point and at most two decimals. False for anything else
// ("12,345", "1e5", "") or above 10^12 zł; out is then unchanged.
bool ParseGrosze(const wxString& text, Grosze& out);
// The same, 0 for a text that is no amount.
Grosze GroszeOrZero(const wxString& text);
// "1234.50", "-0.05": the form amounts take in commands.
wxString GroszeForCommand(Grosze amount);
// "1 234,50": the form amounts take for readers.
wxString GroszeForReader(Grosze amount);
} // namespace szk
