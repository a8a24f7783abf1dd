// A web enrolment saved as a new learner: the link is kept in the learner's
// own transaction, once per enrolment of a site.
#include "../handlers/HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
class WebImportTest : public HandlerFixture
{
protected:
    Reply SaveLearner(const std::string& surname, const std::string& webId, const std::string& site = "2")
    {
        return Send("<TRANSAKCJA TYP=\"SLUCHACZ\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                    "\" IMIE=\"Anna\"/><KLIENT_NOWY ID_KATEGORIA=\"1\" TYP=\"6\" ID_DANE=\"0\" STATUS=\"1\"/>"
                    "<ZAPIS_WWW ID_ZAPIS=\"" +
                    webId + "\" SRW_ADRES=\"" + site + "\" NAZWISKO=\"" + surname +
                    "\" IMIE=\"Anna\" E_MAIL=\"anna@example.org\" "
                    "TELEFON1=\"600100101\" TELEFON2=\"\" KIERUNEK=\"Technik &quot;IT&quot;\" "
                    "MIASTO=\"Krak&#243;w\"/>"
                    "</TRANSAKCJA>");
    }
};

TEST_F(WebImportTest, OneEnrolmentMakesOneLearner)
{
    Reply first = SaveLearner("Kowalska", "101");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(Scalar("SELECT ID_KLIENT || '|' || KIERUNEK || '|' || MIASTO FROM SZK_WWW_ZAPIS_IMPORT"),
              std::to_string(first.id()) + "|Technik \"IT\"|Kraków");
    EXPECT_EQ(Send("<ZAPIS_WWW_KLIENT ID_ZAPIS=\"101\" SRW_ADRES=\"2\"/>").id(), first.id());

    // The same enrolment again: refused, and the whole learner with it.
    const std::string clients = Scalar("SELECT COUNT(*) FROM KLIENT");
    Reply again = SaveLearner("Kowalska", "101");
    EXPECT_FALSE(again.ok());
    EXPECT_NE(again.raw.find("zosta"), std::string::npos) << again.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KLIENT"), clients);

    // The old site's enrolment of the same number is another enrolment.
    EXPECT_TRUE(SaveLearner("Nowak", "101", "1").ok());
    for (const auto& [id, site] : {std::pair{"0", "2"}, std::pair{"-4", "2"}, std::pair{"102", "3"}})
        EXPECT_FALSE(SaveLearner("Zieli", id, site).ok()) << id << " " << site;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "2");
}

TEST_F(WebImportTest, RightsControlAsksForTheRightsOfTheNewLearner)
{
    const long long jan = AddOperator("jan", "haslo");
    const long long ewa = AddOperator("ewa", "haslo");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {1});
    SaveOwnRights(ewa, {1008});
    ASSERT_TRUE(LogIn("ewa", "haslo").ok());
    EXPECT_FALSE(Send("<ZAPIS_WWW_KLIENT ID_ZAPIS=\"101\"/>").ok());
    EXPECT_FALSE(SaveLearner("Kowalska", "101").ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "0");
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply saved = SaveLearner("Kowalska", "101");
    EXPECT_TRUE(saved.ok()) << saved.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"), "1");
}
} // namespace
} // namespace szk::engine::test
