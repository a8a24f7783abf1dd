// windows-1250 <-> UTF-8: every byte both ways, characters without a byte
// and broken UTF-8.
#include "core/Charset.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace szk::engine
{

namespace
{

// The reference conversion of one byte; empty when iconv has no character.
std::string IconvByte(unsigned char b)
{
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    char in = static_cast<char>(b);
    char out[8] = {};
    char* src = &in;
    char* dst = out;
    std::size_t srcLeft = 1, dstLeft = sizeof out;
    std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    return r == static_cast<std::size_t>(-1) ? std::string() : std::string(out, dst);
}

} // namespace

TEST(CharsetTest, EveryByteBothWays)
{
    for (int b = 1; b < 256; ++b)
    {
        const std::string byte(1, static_cast<char>(b));
        const std::string expected = IconvByte(static_cast<unsigned char>(b));
        const std::string utf8 = Cp1250ToUtf8(byte);
        if (expected.empty())
        {
            EXPECT_EQ(utf8, "?") << b;
            continue;
        }
        EXPECT_EQ(utf8, expected) << b;
        EXPECT_EQ(Utf8ToCp1250(utf8), byte) << b;
        std::string inPlace = "ab" + utf8 + "c";
        Utf8ToCp1250InPlace(inPlace, 1);
        EXPECT_EQ(inPlace, "ab" + byte + "c") << b;
    }
    EXPECT_EQ(Cp1250ToUtf8("Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1"), "Zażółć gęślą jaźń");
}

TEST(CharsetTest, CharactersWithoutByteAndBrokenUtf8)
{
    struct Case
    {
        std::string utf8, cp1250;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"}, // euro sign
        {"\xE2\x80\x94 \xE2\x84\xA2", "\x97 \x99"},
        {"\xE4\xB8\xAD", "?"},       // no byte for it
        {"\xF0\x9F\x98\x80x", "?x"}, // outside the basic plane
        {"a\xC5", "a?"},             // cut short at the end
        {"\xC5"
         "b",
         "?b"},                // lead without its continuation
        {"\x80\x80z", "??z"},  // stray continuation bytes
        {"\xC1\x81", "?"},     // overlong form of 'A'
        {"\xE0\x80\xB1", "?"}, // overlong form of '1'
        {"\xED\xA0\x80", "?"}, // a surrogate
        {"\xFF", "?"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.utf8;
        std::string inPlace = "<" + c.utf8;
        Utf8ToCp1250InPlace(inPlace, 1);
        EXPECT_EQ(inPlace, "<" + c.cp1250) << c.utf8;
    }
}

// The ASCII run after each letter moves down in place by the letters' spare
// bytes: runs of every length (each byte different, so that a piece moved
// to the wrong place shows) around two-byte and three-byte characters.
TEST(CharsetTest, AsciiRunsAfterLettersOfEveryLength)
{
    for (std::size_t run = 0; run <= 40; ++run)
    {
        std::string ascii;
        for (std::size_t k = 0; k < run; ++k)
            ascii += static_cast<char>('!' + k % 90);
        const std::string utf8 = "\xC5\x82" + ascii + "\xE2\x82\xAC" + ascii + "\xC5\xBC" + ascii;
        const std::string cp1250 = "\xB3" + ascii + "\x80" + ascii + "\xBF" + ascii;
        EXPECT_EQ(Utf8ToCp1250(utf8), cp1250) << run;
        std::string inPlace = "<" + utf8;
        Utf8ToCp1250InPlace(inPlace, 1);
        EXPECT_EQ(inPlace, "<" + cp1250) << run;
    }
}

// A command is run as it was sent only when every byte of it is ASCII,
// wherever the first other byte stands (the blocks of 32 and 8 bytes
// and the bytes after them).
TEST(CharsetTest, AsciiOnlyAnywhere)
{
    EXPECT_TRUE(IsAscii(""));
    for (std::size_t size : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 40u, 71u})
    {
        const std::string plain(size, 'a');
        EXPECT_TRUE(IsAscii(plain)) << size;
        for (std::size_t at = 0; at < size; ++at)
        {
            std::string text = plain;
            text[at] = '\xB3'; // windows-1250 for U+0142
            EXPECT_FALSE(IsAscii(text)) << size << " " << at;
        }
    }
    EXPECT_TRUE(IsAscii(std::string_view("\x7F\x01\t", 3)));
}

} // namespace szk::engine
