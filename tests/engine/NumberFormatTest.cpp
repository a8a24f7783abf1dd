// Document numbers from the operator's formats: tokens replaced, any other
// text (printf's conversions included) kept as typed.
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

namespace szk::engine::test
{
namespace
{

TEST(NumberFormatTest, TokensExpandAndTheRestStaysAsTyped)
{
    const struct
    {
        const char* format;
        std::int64_t number;
        const char* expected;
    } cases[] = {
        {"%d", 7, "7"},
        {"KP/%d/2024", 12, "KP/12/2024"},
        {"Z-%05d", 42, "Z-00042"},
        {"%4d|", 42, "  42|"},
        {"%03d", -5, "-05"},
        {"%2d", 12345, "12345"},
        {"%d-%d", 3, "3-3"},
        {"100%% %d", 1, "100% 1"},
        {"%s %n %x %", 9, "%s %n %x %"},
        {"%99999999999d", 1, "%99999999999d"},
        {"%21d", 1, "%21d"},
        {"", 5, ""},
        {"bez numeru", 5, "bez numeru"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandNumberFormat(c.format, c.number), c.expected) << c.format;
}

} // namespace
} // namespace szk::engine::test
