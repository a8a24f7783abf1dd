// Company records: the NIP check, a school unit written by its transaction
// with its dates and read back, dated versions of its company data, and
// the refusals (bad NIP, current version purged, rights, another client).
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class CompaniesTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 0, 10, 1, 'GRUPA', 'Warszawa'), (11, 10, 10, 2, 'GRUPA', 'Liceum');"
            "INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) VALUES "
            "(50, 'SZKOLA_TYP', 1, 'LO', 'Liceum ogólnokształcące')");
    }

    static std::string NewUnit(const std::string& nip = "5260250274")
    {
        return "<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" />"
               "<FIRMA_NOWA SKROT=\"LO1\" NAZWA1=\"Liceum &lt;Nr 1&gt;\" NIP=\"" +
               nip +
               "\" A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Prosta 1\"/>"
               "<KLIENT_NOWY ID_KATEGORIA=\"11\" PARINT1=\"0\" PARINT2=\"50\" PARTXT1=\"E-12\" SKROT=\"LO1\" "
               "/>"
               "<POLACZENIE TYP_AKCJI=\"ZAPIS\">"
               "<DODAJ ID_ELEMENT1=\"0\" ID_ELEMENT2=\"1\" TYP=\"6\" CZAS1=\"01-09-2020\" CZAS2=\"\" />"
               "<DODAJ ID_ELEMENT1=\"0\" ID_ELEMENT2=\"2\" TYP=\"6\" CZAS1=\"2021-09-01\" CZAS2=\"\" />"
               "</POLACZENIE></TRANSAKCJA>";
    }

    static std::string Edit(const std::string& client, const std::string& data, int editKind,
                            const std::string& day, const std::string& name)
    {
        return "<TRANSAKCJA TYP=\"JEDNOSTKA\"><TYP_EDYCJI WARTOSC=\"" + std::to_string(editKind) +
               "\" DATA=\"" + day + "\" /><FIRMA_EDYTUJ ID_DANE=\"" + data + "\" SKROT=\"LO1\" NAZWA1=\"" +
               name + "\" A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Prosta 1\"/><KLIENT_EDYTUJ ID_KLIENT=\"" +
               client + "\" ID_DANE=\"" + data +
               "\" ID_KATEGORIA=\"11\" PARINT2=\"50\" /><POLACZENIE TYP_AKCJI=\"ZAPIS\"><SKASUJ_LISTE "
               "ID_ELEMENT1=\"" +
               client + "\" TYP=\"6\"/></POLACZENIE></TRANSAKCJA>";
    }
};

TEST_F(CompaniesTest, NipChecksumFollowsTheOfficialRule)
{
    const struct
    {
        const char* nip;
        const char* valid;
    } cases[] = {
        {"5260250274", "1"}, {"526-025-02-74", "1"}, {"1111111111", "1"},
        {"7770000005", "1"}, {"5260250275", "0"},    {"1234567890", "0"},
        {"526025027", "0"},  {"52602502740", "0"},   {"52602502x4", "0"},
        {"", "0"},           {"PL5260250274", "0"},
    };
    for (const auto& c : cases)
    {
        Reply r = Send(std::string("<NIP_SPRAWDZ NIP=\"") + c.nip + "\"/>");
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(std::to_string(r.id()), c.valid) << c.nip;
    }
}

TEST_F(CompaniesTest, CompanyDataRefusesABadNipAndKeepsItsKind)
{
    EXPECT_EQ(Send("<DANE_FIRMA_NOWE TYP=\"1\" SKROT=\"A\" NIP=\"5260250275\"/>").desc(),
              "Niepoprawny numer NIP");
    EXPECT_EQ(Scalar("SELECT count(*) FROM DANE_FIRMA"), "0");
    // The school's own record is made by its first save.
    Reply first = Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"1\" SKROT=\"ZS\" NIP=\"5260250274\" "
                       "A_WOJEWODZTWO=\"7\" AK_MIEJSCOWOSC=\"Radom\"/>");
    ASSERT_TRUE(first.ok()) << first.raw;
    EXPECT_EQ(first.id(), 1);
    Reply again = Send("<DANE_FIRMA_EDYTUJ ID_DANE_FIRMA=\"1\" TYP=\"7\" SKROT=\"ZS2\"/>");
    ASSERT_TRUE(again.ok()) << again.raw;
    Reply other = Send("<DANE_FIRMA_NOWE TYP=\"3\" SKROT=\"B\"/>");
    ASSERT_TRUE(other.ok()) << other.raw;
    EXPECT_EQ(other.id(), 2);
    EXPECT_EQ(Send("<DANE_FIRMA_USUN ID_DANE_FIRMA=\"1\"/>").desc(), "Danych szkoły nie można usunąć");
    EXPECT_TRUE(Send("<DANE_FIRMA_USUN ID_DANE_FIRMA=\"2\"/>").ok());
    EXPECT_EQ(Scalar("SELECT TYP || '|' || SKROT || '|' || A_WOJEWODZTWO || '|' || AK_MIEJSCOWOSC FROM "
                     "DANE_FIRMA WHERE ID_DANE_FIRMA = 1"),
              "1|ZS2|7|Radom");
}

TEST_F(CompaniesTest, UnitIsBuiltWithItsDatesAndVersionsAreReadBack)
{
    Reply made = Send(NewUnit());
    ASSERT_TRUE(made.ok()) << made.raw;
    std::string client = std::to_string(made.id());
    Reply unit = Send("<KLIENT_DANE ID_KLIENT=\"" + client + "\"/>");
    ASSERT_TRUE(unit.ok()) << unit.raw;
    std::string data = unit.field("ID_DANE");
    EXPECT_EQ(unit.field("TYP"), "7");
    EXPECT_EQ(unit.field("ID_KATEGORIA"), "11");
    EXPECT_EQ(unit.field("PARTXT1"), "E-12");

    Reply list = Send("<JEDNOSTKA_LISTA STATUS=\"1\" TYP=\"7\"/>");
    EXPECT_EQ(Column(list, "NAZWA1"), std::vector<std::string>{"Liceum <Nr 1>"});
    EXPECT_EQ(Column(list, "GRUPA_SCIEZKA"), std::vector<std::string>{"Warszawa/Liceum"});
    EXPECT_EQ(Column(list, "TYP_SZKOLY"), std::vector<std::string>{"Liceum ogólnokształcące"});
    Reply dates =
        Send("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"6\" ID_ELEMENT1=\"" + client + "\" STATUS=\"1\"/>");
    EXPECT_EQ(Column(dates, "CZAS1"), (std::vector<std::string>{"2020-09-01", "2021-09-01"}));

    // A correction changes the record alone; a dated change keeps the old version.
    ASSERT_TRUE(Send(Edit(client, data, 1, "", "Liceum A")).ok());
    Reply changed = Send(Edit(client, data, 2, "01-02-2024", "Liceum B"));
    ASSERT_TRUE(changed.ok()) << changed.raw;
    EXPECT_EQ(std::to_string(changed.id()), client);
    EXPECT_EQ(Scalar("SELECT count(*) FROM POLACZENIE WHERE ID_ELEMENT1 = " + client), "0");

    // A historical version added by hand, then the list of versions.
    Reply hist = Send("<TRANSAKCJA TYP=\"JEDNOSTKA\"><FIRMA_NOWA SKROT=\"LO\" NAZWA1=\"Liceum dawne\" "
                      "A_MIEJSCOWOSC=\"Warszawa\" A_ULICA=\"Krzywa\" ID_DANE_HIST=\"" +
                      data + "\" STATUS=\"-1\" DATA_AKT=\"01-09-1990\"/></TRANSAKCJA>");
    ASSERT_TRUE(hist.ok()) << hist.raw;
    Reply versions = Send("<DANE_FIRMA_LISTA ID_DANE_HIST=\"" + data + "\" />");
    EXPECT_EQ(Column(versions, "NAZWA1"), (std::vector<std::string>{"Liceum B", "Liceum dawne", "Liceum A"}));
    EXPECT_EQ(Column(versions, "STATUS"), (std::vector<std::string>{"1", "-1", "-1"}));
    EXPECT_EQ(Column(versions, "DATA_AKT")[0], "01-02-2024");

    // The current version is neither purged nor edited as a historical one.
    EXPECT_EQ(Send("<DANE_FIRMA_SKASUJ ID_DANE_FIRMA=\"" + data + "\"/>").desc(),
              "Usunięcie bieżącego rekordu danych nie jest możliwe");
    EXPECT_FALSE(Send("<TRANSAKCJA TYP=\"JEDNOSTKA\"><FIRMA_EDYTUJ ID_DANE=\"" + data +
                      "\" SKROT=\"X\" ID_DANE_HIST=\"" + data +
                      "\" STATUS=\"-1\" DATA_AKT=\"\"/></TRANSAKCJA>")
                     .ok());
    EXPECT_TRUE(Send("<DANE_FIRMA_SKASUJ ID_DANE_FIRMA=\"" + std::to_string(hist.id()) + "\"/>").ok());
    EXPECT_EQ(Column(Send("<DANE_FIRMA_LISTA ID_DANE_HIST=\"" + data + "\" />"), "NAZWA1").size(), 2u);
}

TEST_F(CompaniesTest, UnitTransactionIsRefusedWholeAndOnlyForUnits)
{
    // A bad NIP leaves nothing behind.
    EXPECT_EQ(Send(NewUnit("1234567890")).desc(), "Niepoprawny numer NIP");
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT") + Scalar("SELECT count(*) FROM DANE_FIRMA"), "00");

    // A pupil's client record is not changed through a unit's transaction.
    Sql("INSERT INTO DANE_FIRMA (ID_DANE_FIRMA, TYP) VALUES (40, 7);"
        "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS) VALUES (41, 40, 3, 1)");
    EXPECT_FALSE(Send(Edit("41", "40", 1, "", "X")).ok());
    EXPECT_EQ(Scalar("SELECT TYP FROM KLIENT WHERE ID_KLIENT = 41"), "3");

    // With rights control on, adding a unit needs the right 15001.
    long long op = AddOperator("sekretarka", "haslo");
    Sql("INSERT INTO OPCJA (ZAKRES, ID_OPERATOR, NAZWA, WARTOSC) VALUES ('S', 0, 'BezpKontrolaPraw', '1')");
    ASSERT_TRUE(LogIn("sekretarka", "haslo").ok());
    EXPECT_EQ(Send(NewUnit()).desc(), "Brak uprawnień do wykonania tej operacji");
    Sql("INSERT INTO PRAWA (ID_PRAWA, TYP, ID_OPERATOR) VALUES (10, 1, " + std::to_string(op) +
        "); INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (10, 15001, 1)");
    EXPECT_TRUE(Send(NewUnit()).ok());
}

} // namespace
} // namespace szk::engine::test
