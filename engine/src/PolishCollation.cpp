/*
 * Orders and matches UTF-8 texts by the Polish alphabet without a system locale. Both public
 * functions decode with NextCodePoint and ignore case through FoldCase: PolishCompare goes through
 * Rank to get alphabetical places, while PolishLike only needs equality of folded characters.
 */
#include "PolishCollation.h"

#include <cstdint>
#include <vector>

namespace szk::engine
{

namespace
{

// Reads the character at i, which must be inside s, and moves i past it. A broken sequence gives
// its first byte as the value, so E2 82 41 yields 0xE2 and leaves i at 41. At least one byte is
// always taken, so the callers' loops end.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 3 ? (c & 0x07) : extra == 2 ? (c & 0x0F) : (c & 0x1F);
    if (extra == 0)
        return c;
    for (int k = 0; k < extra; ++k)
    {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Lower case of the ASCII and Polish capitals; other characters as they are.
std::uint32_t FoldCase(std::uint32_t cp)
{
    if (cp >= 'A' && cp <= 'Z')
        return cp + ('a' - 'A');
    switch (cp)
    {
    case 0x104:
    case 0x106:
    case 0x118:
    case 0x141:
    case 0x143:
    case 0x15A:
    case 0x179:
    case 0x17B:
        // These capitals stand directly before their small letters, as 0x104 before 0x105; only Ó
        // lies 0x20 away.
        return cp + 1;
    case 0xD3:
        return 0xF3;
    default:
        return cp;
    }
}

// Rank of one character: below 'a' as it stands, the 35 letters of the
// alphabet next (either case), every other character after them.
std::uint32_t Rank(std::uint32_t cp)
{
    cp = FoldCase(cp);
    // Position of each letter in "aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż".
    static constexpr std::uint32_t kBase = 'a';
    if (cp >= 'a' && cp <= 'z')
    {
        // The gaps are the places of the Polish letters: c is 3 and d is 5, leaving 4 for ć.
        static constexpr std::uint8_t kAscii[26] = {0,  2,  3,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16,
                                                    17, 19, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32};
        return kBase + kAscii[cp - 'a'];
    }
    switch (cp)
    {
    case 0x105:
        return kBase + 1; // ą
    case 0x107:
        return kBase + 4; // ć
    case 0x119:
        return kBase + 7; // ę
    case 0x142:
        return kBase + 15; // ł
    case 0x144:
        return kBase + 18; // ń
    case 0xF3:
        return kBase + 20; // ó
    case 0x15B:
        return kBase + 25; // ś
    case 0x17A:
        return kBase + 33; // ź
    case 0x17C:
        return kBase + 34; // ż
    default:
        break;
    }
    // Letter ranks run from 97 to 131, over codes such as '{' (123), which would otherwise tie
    // with t (97 + 26). The shift puts such characters after ż.
    return cp < kBase ? cp : cp + 0x1000;
}

// Whole characters rather than bytes, so that '_' takes one letter such as ł and the matcher can
// step back by index.
std::vector<std::uint32_t> CodePoints(std::string_view s)
{
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out.push_back(NextCodePoint(s, i));
    return out;
}

} // namespace

bool PolishLike(std::string_view patternText, std::string_view textText, char32_t escape)
{
    const std::vector<std::uint32_t> p = CodePoints(patternText);
    const std::vector<std::uint32_t> t = CodePoints(textText);
    std::size_t pi = 0, ti = 0;
    std::size_t starP = std::string_view::npos, starT = 0;
    while (ti < t.size())
    {
        if (pi < p.size())
        {
            std::uint32_t c = p[pi];
            // An escaped character that does not match goes to the retry below and is not tried as
            // a wildcard. An escape ending the pattern counts as an ordinary character.
            if (escape != 0 && c == escape && pi + 1 < p.size())
            {
                if (FoldCase(p[pi + 1]) == FoldCase(t[ti]))
                {
                    pi += 2;
                    ++ti;
                    continue;
                }
            }
            else if (c == '%')
            {
                starP = ++pi;
                starT = ti;
                continue;
            }
            else if (c == '_' || FoldCase(c) == FoldCase(t[ti]))
            {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        // Retries from the last '%', letting it take one character more. For "%ab" and "aab" the
        // first try fails at the second a, and the next, from index 1, succeeds.
        pi = starP;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

// Gives 0 for texts that differ only in case, so 0 does not mean equal bytes. "łódź" comes after
// "lot", as ł ranks 112 and l 111.
int PolishCompare(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
    {
        std::uint32_t ra = Rank(NextCodePoint(a, i));
        std::uint32_t rb = Rank(NextCodePoint(b, j));
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace szk::engine
