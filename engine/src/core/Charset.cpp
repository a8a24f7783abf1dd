#include "core/Charset.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace szk::engine
{

namespace
{

// The code page's upper half as code points, and the way back, taken once
// from iconv; the conversions themselves are a table look-up per character.
struct Tables
{
    static constexpr char32_t kNone = 0;
    static constexpr char32_t kLastMapped = 0x2200; // past U+2122, the code page's highest
    std::array<char32_t, 128> toUnicode{};
    std::array<unsigned char, kLastMapped> fromUnicode{};

    Tables()
    {
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv");
        for (int b = 0x80; b < 0x100; ++b)
        {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* src = &in;
            char* dst = reinterpret_cast<char*>(out);
            std::size_t srcLeft = 1, dstLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) || dstLeft != 0)
                continue;
            char32_t cp = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
            toUnicode[b - 0x80] = cp;
            if (cp >= 0x80 && cp < kLastMapped)
                fromUnicode[cp] = static_cast<unsigned char>(b);
        }
        iconv_close(cd);
    }
};

const Tables& Table()
{
    static const Tables tables;
    return tables;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One character of UTF-8 at p (n bytes left, the first not ASCII) as a
// windows-1250 byte, '?' when it has none or is broken; the bytes it took
// go to used (a broken sequence takes its lead and the continuation bytes
// that follow it, up to its length).
char FromUtf8(const unsigned char* p, std::size_t n, std::size_t& used)
{
    const unsigned char c = p[0];
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    std::size_t k = 1;
    while (k < len && k < n && (p[k] & 0xC0) == 0x80)
        ++k;
    used = k;
    if (k < len || len == 1)
        return '?';
    char32_t cp;
    char32_t least;
    if (len == 2)
        cp = (c & 0x1F) << 6 | (p[1] & 0x3F), least = 0x80;
    else if (len == 3)
        cp = (c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F), least = 0x800;
    else
        cp = (c & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F), least = 0x10000;
    if (cp < least || cp >= Tables::kLastMapped)
        return '?';
    const unsigned char b = Table().fromUnicode[cp];
    return b ? static_cast<char>(b) : '?';
}

// Where the run of ASCII bytes from r on ends (32, then eight bytes at a
// time).
std::size_t AsciiEnd(const unsigned char* p, std::size_t r, std::size_t n)
{
    while (r + 32 <= n)
    {
        std::uint64_t w[4];
        std::memcpy(w, p + r, 32);
        if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull)
            break;
        r += 32;
    }
    while (r + 8 <= n)
    {
        std::uint64_t word;
        std::memcpy(&word, p + r, 8);
        if (word & 0x8080808080808080ull)
            break;
        r += 8;
    }
    while (r < n && p[r] < 0x80)
        ++r;
    return r;
}

// Moves n bytes to `to`, at or before `from` (the two may overlap): a short
// run as two overlapping words, each read before anything is written.
void MoveDown(char* to, const unsigned char* from, std::size_t n)
{
    if (n > 16)
        std::memmove(to, from, n);
    else if (n >= 8)
    {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    }
    else if (n >= 4)
    {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    }
    else
        for (std::size_t k = 0; k < n; ++k)
            to[k] = static_cast<char>(from[k]);
}

// Converts text into dst (which may be text's own bytes: the result never
// takes more bytes than the UTF-8); returns the bytes written.
std::size_t ConvertUtf8(std::string_view text, char* dst)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // The first ASCII run stays where it is when converting in place.
    std::size_t r = AsciiEnd(p, 0, n), w = r;
    if (dst != text.data())
        std::memmove(dst, p, r);
    while (r < n)
    {
        std::size_t used = 1;
        dst[w++] = FromUtf8(p + r, n - r, used);
        r += used;
        // The ASCII run after the character found first, then moved down
        // in one piece (the bytes may overlap when converting in place).
        const std::size_t end = AsciiEnd(p, r, n);
        MoveDown(dst + w, p + r, end - r);
        w += end - r;
        r = end;
    }
    return w;
}

} // namespace

bool IsAscii(std::string_view text)
{
    return AsciiEnd(reinterpret_cast<const unsigned char*>(text.data()), 0, text.size()) == text.size();
}

std::string Cp1250ToUtf8(std::string_view text)
{
    std::string out;
    Cp1250ToUtf8(text, out);
    return out;
}

void Cp1250ToUtf8(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    const Tables& t = Table();
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t j = AsciiEnd(reinterpret_cast<const unsigned char*>(text.data()), i, text.size());
        out.append(text.data() + i, j - i);
        if (j == text.size())
            break;
        if (char32_t cp = t.toUnicode[static_cast<unsigned char>(text[j]) - 0x80]; cp != Tables::kNone)
            AppendUtf8(out, cp);
        else
            out += '?';
        i = j + 1;
    }
}

void AppendUtf8ToCp1250(std::string_view text, std::string& out)
{
    const std::size_t base = out.size();
    out.resize(base + text.size());
    out.resize(base + ConvertUtf8(text, out.data() + base));
}

void Utf8ToCp1250InPlace(std::string& text, std::size_t offset)
{
    if (offset >= text.size())
        return;
    std::string_view rest(text.data() + offset, text.size() - offset);
    text.resize(offset + ConvertUtf8(rest, text.data() + offset));
}

std::string Utf8ToCp1250(std::string_view text)
{
    std::string out;
    AppendUtf8ToCp1250(text, out);
    return out;
}

} // namespace szk::engine
