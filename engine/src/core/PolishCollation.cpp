#include "core/PolishCollation.h"

#include "core/EngineCore.h"
#include "core/IcuLibrary.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <unordered_map>
#include <vector>

namespace szk::engine
{

namespace
{

// Shared by every thread: ICU's compare does not change the collator.
const UCollator* Collator()
{
    static UCollator* const collator = []
    {
        const IcuApi* icu = IcuLibrary();
        if (!icu)
            return static_cast<UCollator*>(nullptr);
        // Named by the plain locale, with the strength set after: a name
        // with a Unicode keyword ("pl-PL-u-ks-level2", the same collator)
        // makes ICU load and index its whole keyword table first, twenty
        // times the work of opening the collator itself.
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = icu->ucol_open("pl_PL", &status);
        if (U_SUCCESS(status))
            icu->ucol_setStrength(c, UCOL_SECONDARY);
        if (U_FAILURE(status))
        {
            EngineLog("ICU: no Polish collator, texts kept in byte order");
            icu->ucol_close(c);
            return static_cast<UCollator*>(nullptr);
        }
        return c;
    }();
    return collator;
}

// The collator's order of the printable ASCII characters (rank from 1; 0
// for the others): space, punctuation, digits, then the letters with either
// case alike. Texts that differ first in these characters (codes, names of
// the dictionaries, settings and forms: all a log-in compares) are ordered
// by the table, and the collator, a few megabytes of ICU's code and
// data, is opened at the first other text. tests/engine/PolishOrderTest.cpp
// holds the table to ICU.
constexpr std::string_view kAsciiOrder =
    " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

struct AsciiRanks
{
    unsigned char rank[128] = {};
    constexpr AsciiRanks()
    {
        for (std::size_t i = 0; i < kAsciiOrder.size(); ++i)
        {
            const auto c = static_cast<unsigned char>(kAsciiOrder[i]);
            rank[c] = static_cast<unsigned char>(i + 1);
            if (c >= 'a' && c <= 'z')
                rank[c - 'a' + 'A'] = static_cast<unsigned char>(i + 1);
        }
    }
};
constexpr AsciiRanks kAsciiRanks;

// Negative or positive when, past what is the same in both texts (byte for
// byte, or but for the case of ASCII letters), the first difference is
// between two printable ASCII characters that nothing after them joins (as
// a combining mark joins its letter); 0 when the texts are the same but for
// the case of ASCII letters; kUnknown otherwise.
constexpr int kUnknown = 2;
int AsciiCompare(std::string_view a, std::string_view b)
{
    auto rank = [](char c)
    { return static_cast<unsigned char>(c) < 128 ? kAsciiRanks.rank[static_cast<unsigned char>(c)] : 0; };
    auto joinsNext = [](std::string_view s, std::size_t i)
    { return i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 128; };
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i)
    {
        if (a[i] == b[i])
            continue;
        const int ra = rank(a[i]);
        const int rb = rank(b[i]);
        if (ra == 0 || rb == 0)
            return kUnknown;
        if (ra != rb)
            return joinsNext(a, i) || joinsNext(b, i) ? kUnknown : ra < rb ? -1 : 1;
    }
    // The longer text's rest in the table: it comes after.
    for (char c : (a.size() > b.size() ? a : b).substr(common))
        if (rank(c) == 0)
            return kUnknown;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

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
        return cp + 1;
    case 0xD3:
        return 0xF3;
    default:
        return cp;
    }
}

std::vector<std::uint32_t> CodePoints(std::string_view s)
{
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();)
        out.push_back(NextCodePoint(s, i));
    return out;
}

} // namespace

namespace
{
// LIKE over a text's characters (code points, or bytes of an ASCII text).
template <class Char> bool LikeOf(std::span<const Char> p, std::span<const Char> t, char32_t escape)
{
    std::size_t pi = 0, ti = 0;
    std::size_t starP = std::string_view::npos, starT = 0;
    while (ti < t.size())
    {
        if (pi < p.size())
        {
            std::uint32_t c = p[pi];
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
        pi = starP;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::span<const unsigned char> Bytes(std::string_view s)
{
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}
} // namespace

bool PolishLike(std::string_view patternText, std::string_view textText, char32_t escape)
{
    // An ASCII text's characters are its bytes: compared without decoding.
    if (IsAscii(patternText) && IsAscii(textText))
        return LikeOf(Bytes(patternText), Bytes(textText), escape);
    const std::vector<std::uint32_t> p = CodePoints(patternText);
    const std::vector<std::uint32_t> t = CodePoints(textText);
    return LikeOf(std::span<const std::uint32_t>(p), std::span<const std::uint32_t>(t), escape);
}

bool LoadPolishCollation()
{
    // The collator opens at the first text the ASCII table cannot order
    // (PolishCompare); its failure is logged once and leaves byte order.
    return true;
}

bool PolishCollatorOpened()
{
    return Collator() != nullptr;
}

int PolishCompare(std::string_view a, std::string_view b)
{
    int order = AsciiCompare(a, b);
    if (order == kUnknown)
    {
        // Called from SQLite's C callback: never throw. Without ICU's Polish
        // data the texts keep byte order, one order still.
        order = 0;
        if (const UCollator* collator = Collator())
        {
            UErrorCode status = U_ZERO_ERROR;
            order = IcuLibrary()->ucol_strcollUTF8(collator, a.data(), static_cast<std::int32_t>(a.size()),
                                                   b.data(), static_cast<std::int32_t>(b.size()), &status);
        }
    }
    // Texts the collator finds alike ("Nowak", "NOWAK") in byte order, as the
    // server's deterministic collation does: one order on both back ends, and
    // equal only when the same.
    return order != 0 ? order : a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

namespace
{
// The upper case of ASCII letters and the Polish ones (ICU's Polish mapping
// of them: one letter for another, the same length in UTF-8), in place;
// false at any other character beyond ASCII, the text then unfinished.
bool UpperOfPolishLetters(std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            if (c >= 'a' && c <= 'z')
                text[i] = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 == text.size())
            return false;
        const auto next = static_cast<unsigned char>(text[i + 1]);
        switch (c << 8 | next)
        {
        case 0xC485: // ą ć ę
        case 0xC487:
        case 0xC499:
        case 0xC582: // ł ń ś ź ż
        case 0xC584:
        case 0xC59B:
        case 0xC5BA:
        case 0xC5BC:
            text[i + 1] = static_cast<char>(next - 1);
            break;
        case 0xC3B3: // ó
            text[i + 1] = static_cast<char>(0x93);
            break;
        case 0xC484: // the capitals
        case 0xC486:
        case 0xC498:
        case 0xC581:
        case 0xC583:
        case 0xC59A:
        case 0xC5B9:
        case 0xC5BB:
        case 0xC393:
            break;
        default:
            return false;
        }
        ++i;
    }
    return true;
}
} // namespace

std::string PolishUpper(std::string_view text)
{
    std::string out;
    PolishUpper(text, out);
    return out;
}

void PolishUpper(std::string_view text, std::string& out)
{
    // ASCII and the Polish letters have no case rules beyond one letter for
    // another (the codes and names a log-in upper-cases, most names): ICU is
    // not needed for them.
    out.assign(text);
    if (UpperOfPolishLetters(out))
        return;
    const IcuApi* icu = IcuLibrary();
    static thread_local UCaseMap* const map = [icu]
    {
        if (!icu)
            return static_cast<UCaseMap*>(nullptr);
        UErrorCode status = U_ZERO_ERROR;
        UCaseMap* m = icu->ucasemap_open("pl", 0, &status);
        return U_FAILURE(status) ? static_cast<UCaseMap*>(nullptr) : m;
    }();
    out.assign(text);
    if (!map || text.size() > (1u << 26))
        return;
    out.resize(text.size() + 16);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        UErrorCode status = U_ZERO_ERROR;
        int32_t n = icu->ucasemap_utf8ToUpper(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                              static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            out.assign(static_cast<std::size_t>(n) + 1, '\0');
            continue;
        }
        if (U_FAILURE(status))
            break;
        out.resize(static_cast<std::size_t>(n));
        return;
    }
    out.assign(text);
}

std::vector<std::uint32_t> PolishRanks(const std::vector<std::string_view>& texts)
{
    std::unordered_map<std::string_view, std::uint32_t> distinct;
    std::vector<std::string_view> unique;
    std::vector<std::uint32_t> out(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        const auto [at, added] = distinct.try_emplace(texts[i], static_cast<std::uint32_t>(unique.size()));
        if (added)
            unique.push_back(texts[i]);
        out[i] = at->second;
    }
    std::vector<std::uint32_t> sorted(unique.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    std::sort(sorted.begin(), sorted.end(),
              [&](std::uint32_t a, std::uint32_t b) { return PolishCompare(unique[a], unique[b]) < 0; });
    std::vector<std::uint32_t> rank(unique.size());
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k)
    {
        if (k > 0 && PolishCompare(unique[sorted[k - 1]], unique[sorted[k]]) != 0)
            ++r;
        rank[sorted[k]] = r;
    }
    for (std::uint32_t& slot : out)
        slot = rank[slot];
    return out;
}

} // namespace szk::engine
