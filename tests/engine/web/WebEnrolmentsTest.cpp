// The site's enrolments and enquiries downloaded into the database and
// listed for the handling windows: overlapping downloads store each record
// once, the list keeps to the operator's cities and hides the contact data
// from an operator without its right.
#include "../../support/StandInSite.h"
#include "../handlers/HandlerFixture.h"

namespace szk::engine::test
{
namespace
{
class WebEnrolmentsTest : public HandlerFixture
{
protected:
    static void SetUpTestSuite() { site = new szk::test::StandInSite; }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    void SetUp() override
    {
        HandlerFixture::SetUp();
        ASSERT_TRUE(site->Started());
        OpenWithSite(site->Address());
    }
    // The database opened as the workstation's entry names the site.
    void OpenWithSite(const std::string& address)
    {
        ASSERT_TRUE(Send("<BAZA_OTWORZ " + Where() + " WWW_ADRES=\"" + address + "\" WWW_HASLO=\"" +
                         szk::test::StandInSite::Key() + "\" WWW_CA=\"" + site->File("ca.pem") + "\"/>")
                        .ok());
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
    }
    static Reply Download(const std::string& family, const std::string& from, const std::string& to)
    {
        return Send("<" + family + " TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"" + from + "\" DATA_KONIEC=\"" +
                    to + "\"/>");
    }
    static inline szk::test::StandInSite* site = nullptr;
};

TEST_F(WebEnrolmentsTest, OverlappingDownloadsStoreEachRecordOnce)
{
    Reply first = Download("ZAPIS", "2026-12-01", "2026-12-02");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_NE(first.raw.find("Pobrano nowych rekord"), std::string::npos) << first.raw;
    const std::string firstRows = Scalar("SELECT MAX(ID_ZAPIS) FROM ZAPIS");
    ASSERT_TRUE(Download("ZAPIS", "2026-12-02", "2026-12-31").ok());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS WHERE ID_WWW IN (501, 502) AND ID_ZAPIS <= " + firstRows),
              "2");
    ASSERT_TRUE(Download("KONTAKT", "", "").ok());
    EXPECT_EQ(Scalar("SELECT NAZWISKO_IMIE || '|' || TRESC FROM KONTAKT"),
              "Wiśniewski Piotr|Proszę o kontakt");
    // Refused cleanly: a bad day, a site refusing the key, no site set.
    EXPECT_FALSE(Download("ZAPIS", "1.12.2026", "").ok());
    OpenWithSite("");
    Reply unset = Download("ZAPIS", "2026-12-01", "2026-12-31");
    EXPECT_NE(unset.raw.find("Nie ustawiono adresu serwisu WWW"), std::string::npos) << unset.raw;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ZAPIS"), "3");
}

TEST_F(WebEnrolmentsTest, ListKeepsToCitiesDaysAndContactRights)
{
    ASSERT_TRUE(Download("ZAPIS", "2026-12-01", "2026-12-31").ok());
    auto list = [](const std::string& cities, const std::string& to = "2026-12-31")
    {
        return Send("<ZAPIS TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"1\" LISTA_MIAST=\"" + cities +
                    "\" DATA_OD=\"2026-12-01\" DATA_DO=\"" + to + "\"/>");
    };
    Reply all = list("");
    ASSERT_TRUE(all.ok()) << all.raw;
    EXPECT_EQ(all.rows(), 3);
    EXPECT_EQ(list("Krak&#243;w").rows(), 2);
    // The whole last day counts.
    EXPECT_EQ(list("", "2026-12-02").rows(), 2);
    EXPECT_FALSE(list("", "31-12-2026").ok());

    // An operator of Kraków without the contact right under rights control.
    const long long jan = AddOperator("jan", "haslo");
    Reply city = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Krak&#243;w\" PRZESTRZEN=\"GRUPA\"/>");
    ASSERT_TRUE(city.ok()) << city.raw;
    Sql("INSERT INTO KTG_LISTA (ID_KTG_LISTA, ID_ELEMENT, TYP) VALUES (900, " + std::to_string(jan) +
        ", 1); INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (900, " +
        std::to_string(city.id()) + ")");
    SwitchRightsControlOn();
    SaveOwnRights(jan, {68});
    ASSERT_TRUE(LogIn("jan", "haslo").ok());
    Reply own = list("");
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(own.rows(), 2);
    EXPECT_EQ(own.raw.find("E_MAIL"), std::string::npos) << own.raw;
    EXPECT_EQ(own.raw.find("600100"), std::string::npos) << own.raw;
    // Another city asked for gives nothing of it.
    EXPECT_EQ(list("Warszawa").rows(), 0);
    // Without the download's right the download is refused.
    EXPECT_FALSE(Download("ZAPIS", "2026-12-01", "2026-12-31").ok());
    EXPECT_FALSE(
        Send("<KONTAKT TYP_AKCJI=\"LISTA_ZAREJESTROWANI\" STATUS=\"1\" LISTA_MIAST=\"\" DATA_OD=\"\"/>")
            .ok());
}
} // namespace
} // namespace szk::engine::test
