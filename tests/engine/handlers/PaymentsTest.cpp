// Money of pupils and cash desks: amounts in grosze, payments booked on a
// schedule oldest first, arrears, write-offs and the cash desk's income and
// payout, on both back ends.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class PaymentsTest : public HandlerFixture
{
};

// A database whose amounts were decimal złote is converted on opening,
// exactly once.
TEST_F(PaymentsTest, OlderDecimalAmountsBecomeGroszeOnce)
{
    Send("<BAZA_ZAMKNIJ/>");
    if (OnServer())
    {
        Sql("ALTER TABLE STAN ALTER COLUMN SALDO TYPE NUMERIC; "
            "ALTER TABLE TERMINARZ ALTER COLUMN KWOTA TYPE NUMERIC, ALTER COLUMN ZAPLACONO TYPE NUMERIC; "
            "ALTER TABLE OPERACJA ALTER COLUMN KWOTA TYPE NUMERIC; "
            "ALTER TABLE DEKRET ALTER COLUMN KWOTA TYPE NUMERIC");
    }
    Sql("DELETE FROM SZK_SCHEMAT WHERE ID_SZK_SCHEMAT = 2;"
        "INSERT INTO STAN (ID_STAN, RACHUNEK, KONTO, UWAGA, SALDO) VALUES (5, '0001', '200', '2026', 12.5);"
        "INSERT INTO TERMINARZ (ID_STAN, TERMIN, KWOTA, ZAPLACONO) VALUES (5, '2026-10-10', 33.33, 0.1);"
        "INSERT INTO OPERACJA (ID_OPERACJA, TYP, KWOTA) VALUES (4, 'Wpłata', 1234.56);"
        "INSERT INTO DEKRET (ID_DEKRET, ID_OPERACJA, KWOTA) VALUES (3, 4, 0.07)");
    for (int opening = 0; opening < 2; ++opening)
    {
        if (OnServer())
            Sql("COMMENT ON TABLE SZK_SCHEMAT IS '1'");
        else
            Sql("PRAGMA user_version=1");
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
        EXPECT_EQ(Scalar("SELECT SALDO FROM STAN WHERE ID_STAN = 5"), "1250") << opening;
        EXPECT_EQ(Scalar("SELECT KWOTA || '/' || ZAPLACONO FROM TERMINARZ WHERE ID_STAN = 5"), "3333/10");
        EXPECT_EQ(Scalar("SELECT KWOTA FROM OPERACJA WHERE ID_OPERACJA = 4"), "123456");
        EXPECT_EQ(Scalar("SELECT KWOTA FROM DEKRET WHERE ID_DEKRET = 3"), "7");
        Send("<BAZA_ZAMKNIJ/>");
    }
    ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + "/>").ok());
}

} // namespace
} // namespace szk::engine::test
