/*
 * Pins down the conversions between text and amounts held as whole grosze: strict parsing, three
 * ways of writing an amount out, and the rounding division. The cases are independent and share no
 * state.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

namespace
{
using szk::engine::Grosze;

TEST(MoneyTest, ParsesStrictlyToGrosze)
{
    // The fraction is padded to two digits, so "12,5" gives 1250 and "12," gives 1200, while three
    // digits give no value instead of being rounded.
    struct Case
    {
        const char* text;
        std::optional<Grosze> grosze;
    } cases[] = {
        {"12", 1200},
        {"12,5", 1250},
        {"12.50", 1250},
        {"-0,05", -5},
        {" 1 234,56 ", 123456},
        {",5", 50},
        {"0", 0},
        {"12,345", std::nullopt},
        {"12.345,67", std::nullopt},
        {"1,2,3", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12,", 1200},
        {"1e5", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(szk::engine::ParseMoney(c.text), c.grosze) << c.text;
}

TEST(MoneyTest, FormatsAndSpells)
{
    EXPECT_EQ(szk::engine::MoneyToText(123450), "1234.50");
    EXPECT_EQ(szk::engine::MoneyToText(-5), "-0.05");
    EXPECT_EQ(szk::engine::MoneyForReader(123456789), "1 234 567,89");
    // The noun follows the number: 1234 takes "złote", 12 "złotych" and 1 "złoty". Grosze stay as
    // digits over 100, even when zero.
    EXPECT_EQ(szk::engine::MoneyInWords(123450), "jeden tysiąc dwieście trzydzieści cztery złote 50/100");
    EXPECT_EQ(szk::engine::MoneyInWords(1200), "dwanaście złotych 00/100");
    EXPECT_EQ(szk::engine::MoneyInWords(100), "jeden złoty 00/100");
}

TEST(MoneyTest, ThirdsRoundHalfUp)
{
    // 10000 / 3 is 3333.33 and goes down, 5 / 2 is exactly 2.5 and goes up to 3.
    EXPECT_EQ(szk::engine::DivideRoundHalfUp(10000, 3), 3333);
    EXPECT_EQ(szk::engine::DivideRoundHalfUp(5, 2), 3);
    EXPECT_EQ(szk::engine::DivideRoundHalfUp(4, 3), 1);
}
} // namespace
