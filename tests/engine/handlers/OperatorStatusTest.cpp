// An operator removed and made active again by an administrator: the cash
// that blocks a removal and the own record.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// The helpers are static and send commands as whichever operator logged in last, so the LogIn
// calls in the tests decide whose rights apply to each Remove, Restore, Balance and Book.
class OperatorStatusTest : public HandlerFixture
{
protected:
    static Reply Remove(long long op)
    {
        return Send("<OPERATOR_USUN ID_OPERATOR=\"" + std::to_string(op) + "\"/>");
    }
    static Reply Restore(long long op, int status = 1)
    {
        return Send("<OPERATOR_ZMIEN_STATUS ID_OPERATOR=\"" + std::to_string(op) + "\" STATUS=\"" +
                    std::to_string(status) + "\"/>");
    }
    static std::string Balance(long long op)
    {
        // A refusal is reported with EXPECT because gtest's ASSERT macros cannot be used in a
        // function that returns a value; the raw reply goes into the failure message.
        Reply r = Send("<OPERATOR_KASA_XSTAN ID_OPERATOR=\"" + std::to_string(op) + "\" TRYB=\"2\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.field("SALDO_BIEZACE");
    }
    static std::string Status(long long op)
    {
        return Send("<OPERATOR_DANE ID_OPERATOR=\"" + std::to_string(op) + "\"/>").field("STATUS");
    }
    static Reply Book(const char* kind, const char* amount)
    {
        // The kind serves twice: as TYP and to pick the child element, so KASA_WPLATA gets WPLATA
        // and anything else gets WYPLATA. The std::string around it makes the comparison one of
        // text, not of pointers.
        const std::string element = std::string(kind) == "KASA_WPLATA" ? "WPLATA" : "WYPLATA";
        return Send(std::string("<TRANSAKCJA TYP=\"") + kind + "\"><KASA_OPERATORA/><" + element +
                    " KWOTA=\"" + amount +
                    "\" OPIS=\"x\" ZLECENIODAWCA=\"\" BENEFICJENT=\"\" INFO1=\"\"/></TRANSAKCJA>");
    }
};

// Cash in the operator's desk blocks the removal until it is paid out; a
// removed operator cannot log in until he is made active again.
TEST_F(OperatorStatusTest, RemovalWaitsForAnEmptyCashAndRestoreLetsHimInAgain)
{
    const long long anna = AddOperator("anna", "haslo1");
    EXPECT_EQ(Balance(anna), "0.00") << "no desk yet";
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    // The booking names no operator: it lands in the desk of the one logged in, so anna has to
    // book it herself. The amount is sent with a comma and read back with a dot, as 120.50.
    ASSERT_TRUE(Book("KASA_WPLATA", "120,50").ok());
    EXPECT_FALSE(Remove(anna).ok()) << "only an administrator";
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Balance(anna), "120.50");
    Reply refused = Remove(anna);
    EXPECT_EQ(refused.desc(), "Stan kasy operatora jest różny od zera") << refused.raw;
    EXPECT_EQ(Status(anna), "1");

    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    ASSERT_TRUE(Book("KASA_WYPLATA", "120,50").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_EQ(Balance(anna), "0.00");
    Reply removed = Remove(anna);
    ASSERT_TRUE(removed.ok()) << removed.raw;
    EXPECT_EQ(Status(anna), "2");
    EXPECT_FALSE(Remove(anna).ok()) << "already removed";
    EXPECT_FALSE(LogIn("anna", "haslo1").ok());

    // A refused log-in came just before, so the administrator logs in again before restoring
    // anyone.
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    EXPECT_FALSE(Restore(anna, 3).ok()) << "only back to active";
    Reply restored = Restore(anna);
    ASSERT_TRUE(restored.ok()) << restored.raw;
    EXPECT_EQ(Status(anna), "1");
    EXPECT_FALSE(Restore(anna).ok()) << "already active";
    EXPECT_TRUE(LogIn("anna", "haslo1").ok());
}

TEST_F(OperatorStatusTest, RefusedOnHimselfOnAnUnknownOperatorAndForNonAdministrators)
{
    // The fixture starts as operator 1, which makes this a removal of oneself.
    EXPECT_EQ(Remove(1).desc(), "Operator nie może zmieniać swojego statusu");
    EXPECT_FALSE(Remove(999).ok());
    EXPECT_FALSE(Send("<OPERATOR_KASA_XSTAN ID_OPERATOR=\"999\" TRYB=\"2\"/>").ok());

    const long long anna = AddOperator("anna", "haslo1");
    const long long piotr = AddOperator("piotr", "haslo2");
    ASSERT_TRUE(LogIn("anna", "haslo1").ok());
    EXPECT_FALSE(Remove(piotr).ok());
    EXPECT_FALSE(Restore(piotr).ok());
    EXPECT_FALSE(
        Send("<OPERATOR_KASA_XSTAN ID_OPERATOR=\"" + std::to_string(piotr) + "\" TRYB=\"2\"/>").ok());
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // Read back as the administrator, to show that the refused commands changed neither status.
    EXPECT_EQ(Status(piotr), "1");
    EXPECT_EQ(Status(anna), "1");
}

} // namespace
} // namespace szk::engine::test
