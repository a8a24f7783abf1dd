/*
 * Converts amounts between text and whole grosze, writes them out in Polish words and divides them
 * with rounding. ParseMoney turns typed text into an integer, and the formatters turn the integer
 * back into text. Each formatter sets the sign aside and works on the absolute value, because -5
 * grosze has a whole part of 0, which cannot carry a minus. MoneySql builds the text of
 * MoneyToText inside a query.
 */
#include "core/Money.h"

#include <cstdio>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr Grosze kLimit = 100000000000000; // 10^12 zł

// Polish words of a number below 1000 ("" for 0).
std::string HundredsInWords(int n)
{
    static const char* const kUnits[] = {"",     "jeden", "dwa",    "trzy",  "cztery",
                                         "pięć", "sześć", "siedem", "osiem", "dziewięć"};
    static const char* const kTeens[] = {"dziesięć",    "jedenaście",    "dwanaście",  "trzynaście",
                                         "czternaście", "piętnaście",    "szesnaście", "siedemnaście",
                                         "osiemnaście", "dziewiętnaście"};
    static const char* const kTens[] = {"",
                                        "",
                                        "dwadzieścia",
                                        "trzydzieści",
                                        "czterdzieści",
                                        "pięćdziesiąt",
                                        "sześćdziesiąt",
                                        "siedemdziesiąt",
                                        "osiemdziesiąt",
                                        "dziewięćdziesiąt"};
    static const char* const kHundreds[] = {"",        "sto",      "dwieście",  "trzysta",  "czterysta",
                                            "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"};
    // n has to be 0 to 999, as n / 100 indexes a table of ten words.
    std::string out = kHundreds[n / 100];
    auto add = [&out](const char* word)
    {
        if (*word)
            out += (out.empty() ? "" : " ") + std::string(word);
    };
    int rest = n % 100;
    // 10 to 19 have words of their own: 115 gives "sto piętnaście", while 125 goes through tens
    // and units to "sto dwadzieścia pięć".
    if (rest >= 10 && rest < 20)
        add(kTeens[rest - 10]);
    else
    {
        add(kTens[rest / 10]);
        add(kUnits[rest % 10]);
    }
    return out;
}

// The form of a counted noun: one, a few (2-4 but not 12-14), many.
const char* CountedForm(Grosze n, const char* one, const char* few, const char* many)
{
    if (n == 1)
        return one;
    // 2, 23 and 104 take the few form; 0, 5, 12, 21 and 113 take the many form. The last two
    // digits are needed to tell 12 from 22.
    int last = int(n % 10), lastTwo = int(n % 100);
    return last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14) ? few : many;
}
} // namespace SZK_LOCAL
} // namespace

// Works in one pass: outer blanks, sign, whole digits, then decimals. Whatever is left unread at
// the end refuses the whole text.
std::optional<Grosze> ParseMoney(std::string_view text)
{
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Grosze whole = 0;
    int digits = 0;
    // A blank is passed over only between digits: "1 234" is read, but two blanks in a row stop
    // the loop and the text is refused below.
    for (; i < n; ++i)
    {
        char c = text[i];
        if (c >= '0' && c <= '9')
        {
            whole = whole * 10 + (c - '0');
            // Tested at each digit, so whole is at most 10^12 before the next multiplication and a
            // long run of digits cannot overflow the integer.
            if (whole * 100 > SZK_LOCAL::kLimit)
                return std::nullopt;
            ++digits;
        }
        else if (c == ' ' && digits > 0 && i + 1 < n && text[i + 1] >= '0' && text[i + 1] <= '9')
            continue;
        else
            break;
    }
    Grosze fraction = 0;
    int decimals = 0;
    if (i < n && (text[i] == ',' || text[i] == '.'))
    {
        for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        {
            if (++decimals > 2)
                return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
        if (decimals == 0 && digits == 0)
            return std::nullopt;
    }
    // "12," and ",5" pass, being short of digits on one side only; an empty text or a lone sign
    // does not.
    if (i != n || (digits == 0 && decimals == 0))
        return std::nullopt;
    // A single decimal counts tens of grosze: "12,5" has fraction 5, which becomes 50, and the
    // value is 1200 + 50 = 1250.
    if (decimals == 1)
        fraction *= 10;
    Grosze value = whole * 100 + fraction;
    return negative ? -value : value;
}

std::string MoneyToText(Grosze amount)
{
    char buf[40];
    Grosze a = amount < 0 ? -amount : amount;
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", amount < 0 ? "-" : "", (long long)(a / 100),
                  (long long)(a % 100));
    return buf;
}

std::string MoneyForReader(Grosze amount)
{
    Grosze a = amount < 0 ? -amount : amount;
    std::string whole = std::to_string(a / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        // A blank goes in where the digits still to come are a multiple of three: "1234" gets it
        // before the 2, "123" gets none.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += whole[i];
    }
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02d", int(a % 100));
    return (amount < 0 ? "-" : "") + grouped + "," + cents;
}

std::string MoneyInWords(Grosze amount)
{
    Grosze a = amount < 0 ? -amount : amount;
    Grosze whole = a / 100;
    struct Group
    {
        Grosze size;
        const char *one, *few, *many;
    };
    static const Group kGroups[] = {{1000000000, "miliard", "miliardy", "miliardów"},
                                    {1000000, "milion", "miliony", "milionów"},
                                    {1000, "tysiąc", "tysiące", "tysięcy"}};
    std::string words;
    Grosze rest = whole;
    // Largest group first, each taking its count and leaving the remainder: for 123450 grosze
    // whole is 1234, thousands take 1 and 234 is left, giving "jeden tysiąc dwieście trzydzieści
    // cztery złote 50/100".
    for (const Group& g : kGroups)
    {
        Grosze count = rest / g.size;
        rest %= g.size;
        if (count == 0)
            continue;
        words += (words.empty() ? "" : " ") + SZK_LOCAL::HundredsInWords(int(count % 1000)) + " " +
                 SZK_LOCAL::CountedForm(count, g.one, g.few, g.many);
    }
    if (rest != 0)
        words += (words.empty() ? "" : " ") + SZK_LOCAL::HundredsInWords(int(rest));
    // Amounts below one złoty have no words yet: 5 grosze read "zero złotych 05/100".
    if (words.empty())
        words = "zero";
    char cents[8];
    std::snprintf(cents, sizeof cents, "%02d", int(a % 100));
    return (amount < 0 ? "minus " : "") + words + " " +
           SZK_LOCAL::CountedForm(whole, "złoty", "złote", "złotych") + " " + cents + "/100";
}

bool IsMoneyColumn(std::string_view table, std::string_view column)
{
    for (const MoneyColumn& m : kMoneyColumns)
    {
        if (table == m.table && column == m.column)
            return true;
    }
    return false;
}

std::string MoneySql(std::string_view expr)
{
    // sum() of integers is numeric on a server: the cast keeps division whole.
    const std::string e = "CAST((" + std::string(expr) + ") AS BIGINT)";
    // The expression is repeated four times, so it has to give the same value each time it is
    // evaluated. For -5 the parts are "-", "0", ".", "0" and "5"; without the padding zero it
    // would read "-0.5". A null expression gives null.
    return "(CASE WHEN " + e + " < 0 THEN '-' ELSE '' END || CAST(abs(" + e + ") / 100 AS TEXT) || '.' || " +
           "CASE WHEN abs(" + e + ") % 100 < 10 THEN '0' ELSE '' END || CAST(abs(" + e + ") % 100 AS TEXT))";
}

Grosze DivideRoundHalfUp(Grosze numerator, std::int64_t denominator)
{
    // A denominator of zero or less gives 0 instead of a division by zero, so callers cannot tell
    // it from a true zero result.
    if (denominator <= 0)
        return 0;
    // Integer division cuts toward zero and the remainder takes the numerator's sign. An exact
    // half then moves away from zero: 5 / 2 gives 3 and -5 / 2 gives -3, while 100 / 3 stays 33.
    Grosze q = numerator / denominator, r = numerator % denominator;
    if (r < 0)
    {
        if (-2 * r >= denominator)
            --q;
    }
    else if (2 * r >= denominator)
        ++q;
    return q;
}
} // namespace szk::engine
