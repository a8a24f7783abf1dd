/*
 * Converts between text and whole grosze in integer arithmetic alone, so no amount is rounded
 * through floating point. ParseGrosze is the one reader, and GroszeOrZero wraps it. The two
 * writers split the absolute value into whole and hundredth parts and put the sign in front
 * themselves.
 */
#include "core/MoneyText.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr Grosze kLimit = 100000000000000; // 10^12 zł

bool IsDigit(wxUniChar c)
{
    // ASCII digits only, so that subtracting '0' gives the digit's value.
    return c >= '0' && c <= '9';
}
} // namespace SZK_LOCAL
} // namespace

bool ParseGrosze(const wxString& typed, Grosze& out)
{
    wxString text = typed;
    text.Trim(true).Trim(false);
    std::size_t i = 0;
    const std::size_t n = text.length();
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Grosze whole = 0;
    int digits = 0;
    for (; i < n; ++i)
    {
        const wxUniChar c = text[i];
        if (SZK_LOCAL::IsDigit(c))
        {
            whole = whole * 10 + (c.GetValue() - '0');
            // Checked after each digit: whole is at most 10^12 before the next one, so neither the
            // times ten nor the times 100 can overflow 64 bits.
            if (whole * 100 > SZK_LOCAL::kLimit)
                return false;
            ++digits;
        }
        else if (c == ' ' && digits > 0 && i + 1 < n && SZK_LOCAL::IsDigit(text[i + 1]))
            continue;
        else
            break;
    }
    Grosze fraction = 0;
    int decimals = 0;
    if (i < n && (text[i] == ',' || text[i] == '.'))
    {
        for (++i; i < n && SZK_LOCAL::IsDigit(text[i]); ++i)
        {
            if (++decimals > 2)
                return false;
            fraction = fraction * 10 + (text[i].GetValue() - '0');
        }
    }
    // Refuses leftover characters and a text without a single digit; ",5" passes and gives 50,
    // "12," gives 1200.
    if (i != n || (digits == 0 && decimals == 0))
        return false;
    // A lone decimal means tenths: "12,5" leaves fraction 5, made 50, so the value is 1250.
    if (decimals == 1)
        fraction *= 10;
    const Grosze value = whole * 100 + fraction;
    out = negative ? -value : value;
    return true;
}

Grosze GroszeOrZero(const wxString& text)
{
    Grosze value = 0;
    return ParseGrosze(text, value) ? value : 0;
}

wxString GroszeForCommand(Grosze amount)
{
    // The sign is written apart because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
    const Grosze a = amount < 0 ? -amount : amount;
    return wxString::Format("%s%lld.%02lld", amount < 0 ? "-" : "", static_cast<long long>(a / 100),
                            static_cast<long long>(a % 100));
}

wxString GroszeForReader(Grosze amount)
{
    const Grosze a = amount < 0 ? -amount : amount;
    const wxString whole = wxString::Format("%lld", static_cast<long long>(a / 100));
    wxString grouped;
    for (std::size_t i = 0; i < whole.length(); ++i)
    {
        // A blank goes in where the digits left are a multiple of three: in "1234" at i = 1,
        // giving "1 234".
        if (i > 0 && (whole.length() - i) % 3 == 0)
            grouped += ' ';
        grouped += whole[i];
    }
    return wxString(amount < 0 ? "-" : "") + grouped +
           wxString::Format(",%02lld", static_cast<long long>(a % 100));
}
} // namespace szk
