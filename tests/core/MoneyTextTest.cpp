/*
 * Checks that amounts are parsed strictly into whole grosze and written in two forms, one for
 * engine commands and one for people.
 */
#include "core/MoneyText.h"
#include <gtest/gtest.h>

using namespace szk;

TEST(MoneyTextTest, ReadsStrictlyAndWritesBothForms)
{
    // In "-0,05" the whole part is 0 and cannot carry the sign, yet the result must be -5.
    struct Case
    {
        const char* text;
        bool ok;
        Grosze grosze;
    } cases[] = {
        {"12", true, 1200},           {"12,5", true, 1250},    {"12.05", true, 1205}, {"-0,05", true, -5},
        {" 1 234,56 ", true, 123456}, {"150.00", true, 15000}, {"12,345", false, 0},  {"1e5", false, 0},
        {"12.345,67", false, 0},      {"", false, 0},          {"-", false, 0},       {"12zł", false, 0},
        {"99999999999999", false, 0},
    };
    for (const Case& c : cases)
    {
        // A refused text must leave this -1 untouched.
        Grosze value = -1;
        EXPECT_EQ(ParseGrosze(wxString::FromUTF8(c.text), value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.grosze : -1) << c.text;
    }
    EXPECT_EQ(GroszeForCommand(123450), "1234.50");
    EXPECT_EQ(GroszeForCommand(-5), "-0.05");
    EXPECT_EQ(GroszeForReader(123456789), "1 234 567,89");
    EXPECT_EQ(GroszeForReader(-100), "-1,00");
}
