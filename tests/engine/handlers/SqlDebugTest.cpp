// "Debugowanie SQL": the administrator switches the engine's SQL log on and
// off again; nobody else may.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
class SqlDebugTest : public HandlerFixture
{
};

TEST_F(SqlDebugTest, TheAdministratorSwitchesTheLogOver)
{
    const Reply on = Send("<DEBUG_SQL/>");
    ASSERT_TRUE(on.ok()) << on.raw;
    EXPECT_EQ(on.desc(), "Rejestracja zapytań SQL została włączona");
    // Statements keep running with the log on.
    EXPECT_TRUE(Send("<OPERATOR_HLISTA/>").ok());
    const Reply off = Send("<DEBUG_SQL/>");
    ASSERT_TRUE(off.ok()) << off.raw;
    EXPECT_EQ(off.desc(), "Rejestracja zapytań SQL została wyłączona");

    AddOperator("ewa", "haslo1");
    ASSERT_TRUE(LogIn("ewa", "haslo1").ok());
    EXPECT_EQ(Send("<DEBUG_SQL/>").desc(), kMsgNoRight);
}
} // namespace
} // namespace szk::engine::test
