/*
 * Checks how stored booking dates are rewritten for display and how the operator type marks an
 * administrator. The conversion reads the global SessionDateFormat, which the fixture saves when
 * it is built and restores afterwards.
 */
#include "core/TSessionOperator.h"
#include <gtest/gtest.h>

using namespace szk;

namespace
{
class SessionOperatorTest : public ::testing::Test
{
protected:
    void TearDown() override { SessionDateFormat = saved; }
    wxString saved = SessionDateFormat;
};
} // namespace

TEST_F(SessionOperatorTest, BookingDateIsRewrittenOnlyForTheDayFirstFormat)
{
    struct Case
    {
        const char* format;
        const char* stored;
        const char* expected;
    } cases[] = {
        {"dd-mm-yyyy", "2024-11-05", "05-11-2024"}, {"dd-mm-yyyy", "05-11-2024", "05-11-2024"},
        {"dd-mm-yyyy", "not a date", "not a date"}, {"dd-mm-yyyy", "", ""},
        {"yyyy-mm-dd", "2024-11-05", "2024-11-05"}, {"yyyy-mm-dd", "05-11-2024", "05-11-2024"},
    };
    for (const Case& c : cases)
    {
        SessionDateFormat = c.format;
        EXPECT_EQ(c.expected, ConvertBookingDate(c.stored)) << c.format << " " << c.stored;
    }
}

TEST(SessionOperatorRecordTest, AdministratorIsTypeBitTwo)
{
    TSessionOperator op;
    EXPECT_EQ(0, op.id);
    EXPECT_FALSE(op.IsAdministrator());
    // 3 is 1 + 2 and contains bit two; 5 is 4 + 1 and does not.
    op.type = 3;
    EXPECT_TRUE(op.IsAdministrator());
    op.type = 5;
    EXPECT_FALSE(op.IsAdministrator());
}
