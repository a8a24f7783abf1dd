// A learner moved to another recruitment period: within the pupil limit of
// the group's path (the engine counts the group itself), refused over it.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Fills an autumn period to a limit of one learner and then tries to move a second learner into it
// from spring. The move is refused while the system option that enforces limits is on and goes
// through once it is off. Refusals are also checked in the stored record, not by the reply alone.
class RecruitmentChangeTest : public HandlerFixture
{
protected:
    std::string AddPeriod(const std::string& description)
    {
        EXPECT_TRUE(
            Send("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-03-01\" DATA2=\"2026-08-31\" OPIS=\"" +
                 description + "\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>")
                .ok());
        // Highest id in the table, so it is the new period's just after the insert.
        return Scalar("SELECT max(ID_OKRES) FROM NABOR");
    }

    static std::string AddPupil(long long group, const std::string& period, const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" ID_OKRES=\"" + period + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    static Reply Move(const std::string& client, const std::string& period)
    {
        return Send("<KLIENT_ZMIEN_OKRES ID_KLIENT=\"" + client + "\" ID_OKRES=\"" + period + "\"/>");
    }
};

TEST_F(RecruitmentChangeTest, MoveOverTheLimitOfTheGroupsPathIsRefused)
{
    Reply g =
        Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź technikum\" PRZESTRZEN=\"GRUPA\"></GRUPA>");
    ASSERT_TRUE(g.ok()) << g.raw;
    // Each declarator is finished before the next starts, so either call reads the id of its own
    // period.
    const std::string spring = AddPeriod("Wiosna"), autumn = AddPeriod("Jesień");
    const std::string moved = AddPupil(g.id(), spring, "Nowak");
    // Takes the one place autumn will have.
    AddPupil(g.id(), autumn, "Kowal");
    // The pattern is in capitals and the group's name is not, so the match must ignore case for
    // Polish letters too: ŁÓDŹ* has to cover "Łódź technikum".
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"MAX_IL_UCZ\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"ŁÓDŹ*\" "
                     "WARTOSC_INT=\"1\" OPIS=\"\"/>")
                    .ok());
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE "
                     "KontrolaIlosciKandydatow=\"1\"/></OPCJE>")
                    .ok());

    Reply over = Move(moved, autumn);
    EXPECT_FALSE(over.ok());
    EXPECT_NE(over.desc().find("Maksymalna ilość: 1"), std::string::npos) << over.desc();
    // A refused move leaves the learner in the old period.
    EXPECT_EQ(Scalar("SELECT ID_OKRES FROM KLIENT WHERE ID_KLIENT = " + moved), spring);

    EXPECT_FALSE(Move(moved, spring).ok()) << "the same period";
    EXPECT_FALSE(Move(moved, "999").ok()) << "no such period";
    EXPECT_FALSE(Move("999999", autumn).ok()) << "no such learner";

    // Without the option the limit does not count.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"0\"><SYSTEM_OPCJE "
                     "KontrolaIlosciKandydatow=\"0\"/></OPCJE>")
                    .ok());
    // The same request as the refused one. The limit of 1 is still stored, yet autumn now takes a
    // second learner.
    Reply r = Move(moved, autumn);
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Scalar("SELECT ID_OKRES FROM KLIENT WHERE ID_KLIENT = " + moved), autumn);
}

} // namespace
} // namespace szk::engine::test
