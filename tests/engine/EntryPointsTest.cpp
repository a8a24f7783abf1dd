// The small entry points and the Polish order.
#include "EngineApi.h"
#include "core/PolishCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace szk::engine
{

TEST(EntryPointsTest, Md5DigestIsLowerCaseHex)
{
    EXPECT_STREQ(Md5Digest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_STREQ(Md5Digest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The bytes as given (windows-1250 "ż" is 0xBF).
    EXPECT_EQ(std::string(Md5Digest("\xBF")).size(), 32u);
}

TEST(EntryPointsTest, BlowfishRoundTrip)
{
    const char* key = "klucz programu";
    for (std::string text :
         {std::string(""), std::string("hasło\xB3"), std::string(57, 'x'), std::string("a\"<&>")})
    {
        std::string enc = BlowfishEncode(text.c_str(), key);
        EXPECT_TRUE(std::all_of(enc.begin(), enc.end(),
                                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            << enc;
        EXPECT_EQ(BlowfishDecode(enc.c_str(), key), text);
        EXPECT_NE(enc, std::string(BlowfishEncode(text.c_str(), key))) << "a fresh IV each time";
    }
    std::string enc = BlowfishEncode("sekret", key);
    EXPECT_NE(std::string(BlowfishDecode(enc.c_str(), "inny klucz")), "sekret");
    EXPECT_STREQ(BlowfishDecode("zzzz", key), "");
    EXPECT_STREQ(BlowfishDecode("", key), "");
}

TEST(EntryPointsTest, EmailCheck)
{
    for (const char* good : {"jan.kowalski@szkola.edu.pl", "a+b@x-y.com", "A_B@SZKOLA.PL"})
        EXPECT_EQ(SprawdzEmail(good), 1) << good;
    for (const char* bad : {"", "jan", "@szkola.pl", "jan@", "jan@szkola", "jan..k@szkola.pl",
                            ".jan@szkola.pl", "jan@-szkola.pl", "jan@szkola.p", "jan kowalski@szkola.pl",
                            "jan@szkola..pl", "jan@szkola.pl ", "jan@@szkola.pl"})
        EXPECT_EQ(SprawdzEmail(bad), 0) << bad;
}

// A peer gone from a pipe or socket the engine writes to (a mail or SMS
// server, a program fed its input) fails that write; the process goes on.
TEST(EntryPointsTest, AWriteToAClosedPeerFailsInsteadOfEndingTheProcess)
{
    ASSERT_NE(Akcja("<BAZA_ZAMKNIJ/>"), nullptr);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
}

TEST(EntryPointsTest, PolishOrder)
{
    std::vector<std::string> words = {"żaba", "Zebra", "źle", "ósmy", "Oko", "łąka", "Lato", "ćma",
                                      "Cel",  "ąb",    "Ab",  "a",    "Ala", "ńa",   "Nowy"};
    std::sort(words.begin(), words.end(),
              [](const std::string& x, const std::string& y) { return PolishCompare(x, y) < 0; });
    EXPECT_EQ(words, (std::vector<std::string>{"a", "Ab", "Ala", "ąb", "Cel", "ćma", "Lato", "łąka", "Nowy",
                                               "ńa", "Oko", "ósmy", "Zebra", "źle", "żaba"}));
    // Alike but for the case: capitals first, as the server orders them.
    EXPECT_LT(PolishCompare("KOWAL", "kowal"), 0);
    EXPECT_LT(PolishCompare("ŁÓDŹ", "łódź"), 0);
    EXPECT_EQ(PolishCompare("łódź", "łódź"), 0);
    EXPECT_LT(PolishCompare("Kow", "Kowal"), 0);
}

} // namespace szk::engine
