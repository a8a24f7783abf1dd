// TRANSAKCJA: one SQL transaction; id 0 or no id refers to the record made
// earlier in the same write.
#include "EngineFixture.h"

namespace szk::engine::test
{

class TransactionTest : public EngineFixture
{
};

TEST_F(TransactionTest, NewRecordAndItsLinkInOneWrite)
{
    Send("<PROBA_NOWY NAZWISKO=\"Inny\"/>");
    Reply r = Send("<TRANSAKCJA TYP=\"PROBNA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\"/>"
                   "<PROBA_NOWA NAZWISKO=\"Kowal\"/><PROBA_KONTO_NOWE NUMER=\"200\"/>"
                   "<PROBA_KONTO_NOWE ID_PROBA=\"0\" NUMER=\"300\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT group_concat(ID_PROBA || ':' || NUMER) FROM PROBA_KONTO"), "2:200,2:300");
    EXPECT_EQ(r.id(), 2); // the latest insert
}

TEST_F(TransactionTest, FailureHalfWayLeavesNothing)
{
    std::string before = Snapshot();
    Reply r = Send("<TRANSAKCJA TYP=\"PROBNA\"><PROBA_NOWA NAZWISKO=\"Kowal\"/>"
                   "<PROBA_KONTO_NOWE NUMER=\"200\"/><PROBA_EDYTUJ ID_PROBA=\"999\" IMIE=\"X\"/>"
                   "<PROBA_NOWA NAZWISKO=\"Potem\"/></TRANSAKCJA>");
    EXPECT_EQ(r.status(), "ERR");
    EXPECT_EQ(r.desc(), kMsgNotFound);
    EXPECT_EQ(Snapshot(), before);

    // A database error half-way (NOT NULL) too.
    r = Send("<TRANSAKCJA TYP=\"PROBNA\"><PROBA_NOWA NAZWISKO=\"Kowal\"/>"
             "<PROBA_KONTO_NOWE ID_PROBA=\"1\"/></TRANSAKCJA>");
    EXPECT_EQ(r.status(), "ERR");
    EXPECT_EQ(Snapshot(), before);

    // An unknown element inside is a failure of the whole unit.
    r = Send("<TRANSAKCJA TYP=\"PROBNA\"><PROBA_NOWA NAZWISKO=\"Kowal\"/><COS_INNEGO/></TRANSAKCJA>");
    EXPECT_EQ(r.status(), "ERR");
    EXPECT_EQ(Snapshot(), before);

    // The connection goes on: the next write is kept whole.
    r = Send("<TRANSAKCJA TYP=\"PROBNA\"><PROBA_NOWA NAZWISKO=\"Kowal\"/>"
             "<PROBA_KONTO_NOWE NUMER=\"200\"/></TRANSAKCJA>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT count(*) FROM PROBA_KONTO WHERE NUMER = '200'"), "1");
}

} // namespace szk::engine::test
