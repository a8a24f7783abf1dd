// Pupil limits per group path: masks over whole paths in any letter case,
// the first usable row winning, and the check of one more learner.
#include "leavers/GroupLimitRules.h"

#include <gtest/gtest.h>

namespace szk::engine
{
namespace
{
TEST(GroupLimitRules, MasksMatchWholePathsInAnyCase)
{
    struct Case
    {
        const char* mask;
        const char* path;
        bool matches;
    };
    // "*" stands for any run of characters and "?" for exactly one, so "?A" fits "1A" but not
    // "12A". The SQL wildcards "%" and "_" and the backslash are plain characters. Case is
    // ignored, but Polish letters are not reduced to their base letters.
    const Case cases[] = {
        {"*", "SZKOŁA/LO/1A", true},
        {"", "SZKOŁA", false},
        {"SZKOŁA/LO/1A", "SZKOŁA/LO/1A", true},
        {"SZKOŁA/LO", "SZKOŁA/LO/1A", false},
        {"szkoła/lo/*", "SZKOŁA/LO/1A", true},
        {"ŁÓDŹ*", "łódź/technikum", true},
        {"łódź*", "ŁÓDŹ/TECHNIKUM", true},
        {"ŁODZ*", "ŁÓDŹ/TECHNIKUM", false},
        {"SZKOŁA/LO/?A", "SZKOŁA/LO/1A", true},
        {"SZKOŁA/LO/?A", "SZKOŁA/LO/12A", false},
        {"100%", "100X", false},
        {"100%", "100%", true},
        {"A_B", "AXB", false},
        {"A\\B", "A\\B", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathMaskMatches(c.mask, c.path), c.matches) << c.mask << " / " << c.path;
}

TEST(GroupLimitRules, FirstUsableRowGivesTheLimit)
{
    // For "łódź/lo/1a" the first three rows fit, but "0" and "x" give no limit, so "25" counts
    // before "*" is reached. The TECHNIKUM path fits the first row and then only "*", hence 40.
    const PathLimit rows[] = {
        {"ŁÓDŹ/*", "0"},
        {"ŁÓDŹ/LO*", "x"},
        {"ŁÓDŹ/LO*", "25"},
        {"*", "40"},
    };
    EXPECT_EQ(LimitOfPath(rows, "łódź/lo/1a"), 25);
    EXPECT_EQ(LimitOfPath(rows, "ŁÓDŹ/TECHNIKUM"), 40);
    EXPECT_EQ(LimitOfPath(std::span<const PathLimit>(rows, 3), "KRAKÓW/LO"), std::nullopt);
}

TEST(GroupLimitRules, OneMoreLearnerFitsBelowTheLimitOnly)
{
    // An empty text means the learner may join: 24 and one more make 25, which is still allowed.
    EXPECT_EQ(CheckGroupLimit(24, 25), "");
    EXPECT_EQ(CheckGroupLimit(25, 25),
              "Ilość kandydatów i aktywnych słuchaczy w wybranej grupie: 25\nMaksymalna ilość: 25");
    EXPECT_NE(CheckGroupLimit(26, 25), "");
    EXPECT_NE(CheckGroupLimit(std::nullopt, 25), "") << "a count not read refuses";
}
} // namespace
} // namespace szk::engine
