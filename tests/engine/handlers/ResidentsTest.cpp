// Boarding-house residents: admission of candidates into their group, the
// residents' status changes and the undo of an admission, and refusals.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class ResidentsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A house (30) with room 31; a school group 12. Candidates 201 (in
        // room 31), 202 (no group); active resident 203; a pupil candidate 204.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(30, 0, 3, 1, 'ZAKWATER', 'Bursa'), (31, 30, 3, 2, 'ZAKWATER', 'Pokój 1'),"
            "(32, 30, 3, 2, 'ZAKWATER', 'Pokój 2'), (12, 1, 1, 2, 'GRUPA', '1A');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Zając', 'Jan'), "
            "(3, 'Kos', 'Adam'), (4, 'Wrona', 'Iza');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1, DATA2, INDEKS3, OPIS) "
            "VALUES (201, 1, 16, 11, 31, '2024-05-01', '2024-05-01', 'K/1', 'z naboru'),"
            "(202, 2, 16, 11, 0, '', '', '', ''), (203, 3, 16, 1, 31, '2023-09-01', '2023-09-01', '', ''),"
            "(204, 4, 3, 11, 12, '', '', '', '');"
            "INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) VALUES "
            "(900, 'ST_SKRESL', 1, 'EL_LISTY', 'Nieobecności')");
    }

    static std::string Admit(long long client, const std::string& date, const std::string& book = "",
                             long long category = 0)
    {
        return "<TRANSAKCJA TYP=\"MIESZKANIEC_PRZYJECIE\" ID_KLIENT=\"" + std::to_string(client) +
               "\" DATA2=\"" + date + "\" INDEKS3=\"" + book + "\" ID_KATEGORIA=\"" +
               std::to_string(category) + "\"/>";
    }

    // STATUS|DATA1|DATA2|OPIS|INDEKS3|ID_KATEGORIA
    std::string State(long long client)
    {
        return Scalar(
            "SELECT STATUS || '|' || DATA1 || '|' || DATA2 || '|' || OPIS || '|' || INDEKS3 || '|' || "
            "ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " +
            std::to_string(client));
    }

    std::string StatusEntries(long long client)
    {
        return Scalar("SELECT group_concat(OPIS_D, ' # ') FROM (SELECT OPIS_D FROM HISTORIA WHERE TABELA = "
                      "'KLIENT' AND OPIS = 'Status' AND STATUS = 1 AND ID_ELEMENT = " +
                      std::to_string(client) + " ORDER BY ID_HISTORIA)");
    }
};

TEST_F(ResidentsTest, CandidatesAreListedAndAdmittedIntoTheirGroup)
{
    Reply list = Send("<TRANSAKCJA TYP=\"MIESZKANIEC_LISTA\" WARIANT=\"KTG\" RODZAJ_LISTY=\"3\" >"
                      "<ID_KATEGORIA WARTOSC=\"30\"/><STATUS WARTOSC=\"11\"/></TRANSAKCJA>");
    ASSERT_TRUE(list.ok()) << list.raw;
    EXPECT_EQ(Column(list, "ID_KLIENT"), std::vector<std::string>{"201"})
        << "candidates under the house only";
    EXPECT_EQ(Column(list, "KTG_NAZWA"), std::vector<std::string>{"Pokój 1"});

    Reply r = Send(Admit(201, "05-09-2024"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(r.desc(), "Przyjęto do: Bursa/Pokój 1");
    EXPECT_EQ(State(201), "1|2024-09-05|2024-09-05||K/1|31");
    EXPECT_EQ(StatusEntries(201),
              "Aktywny od 05-09-2024 (poprzednio: Kandydat od 01-05-2024), przyjęcie do: Bursa/Pokój 1");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM HISTORIA WHERE ID_ELEMENT = 201"), "31");

    // A second admission is refused: the person is a resident now.
    Reply again = Send(Admit(201, "2024-09-06"));
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(again.desc(), "Osoba nie jest kandydatem");
}

TEST_F(ResidentsTest, AdmissionIntoAGivenPlaceWithABookNumberIsUndoneWhole)
{
    ASSERT_TRUE(Send(Admit(201, "2024-09-05", "M/7", 32)).ok());
    EXPECT_EQ(State(201), "1|2024-09-05|2024-09-05||M/7|32");

    // The residents' window takes the admission back as the latest status change.
    Reply undo = Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"201\" />");
    ASSERT_TRUE(undo.ok()) << undo.raw;
    EXPECT_EQ(State(201), "11|2024-05-01|2024-05-01|z naboru|K/1|31");
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE ID_ELEMENT = 201 AND STATUS = 2"), "1");

    // Admitted again after the undo, and then struck off; undoing the
    // strike-off leaves the admission's data alone.
    ASSERT_TRUE(Send(Admit(201, "2024-09-06")).ok());
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"201\" STATUS=\"4\" DATA2=\"2024-10-01\" "
                     "STAT_OPIS=\"900\"/>")
                    .ok());
    EXPECT_EQ(State(201), "4|2024-09-06|2024-10-01|Nieobecności|K/1|31");
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"201\" />").ok());
    EXPECT_EQ(State(201), "1|2024-09-06|2024-09-06||K/1|31");
}

TEST_F(ResidentsTest, ResidentsChangeStatusAndDateLikeLearners)
{
    ASSERT_TRUE(
        Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"203\" STATUS=\"1\" DATA2=\"2023-09-02\" STAT_OPIS=\"0\"/>")
            .ok());
    ASSERT_TRUE(
        Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"203\" STATUS=\"6\" DATA2=\"2024-09-02\" STAT_OPIS=\"0\"/>")
            .ok());
    EXPECT_EQ(State(203), "6|2023-09-01|2024-09-02|||31");
    ASSERT_TRUE(Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"203\" />").ok());
    EXPECT_EQ(State(203), "1|2023-09-01|2023-09-02|||31");
}

TEST_F(ResidentsTest, ChangesReportFindsAdmissionsAndStatusChangesByKind)
{
    ASSERT_TRUE(Send(Admit(201, "2024-09-05")).ok());
    ASSERT_TRUE(
        Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"203\" STATUS=\"4\" DATA2=\"2024-10-01\" STAT_OPIS=\"900\"/>")
            .ok());
    const std::string today =
        Scalar("SELECT substr(DATA_WPISU, 1, 10) FROM HISTORIA ORDER BY ID_HISTORIA LIMIT 1");
    // The residents whose entries a report of one kind lists.
    const auto found = [&](const std::string& kind)
    {
        const std::string page = Send("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"" + today +
                                      "\" ID_KATEGORIA=\"30\" WPISAL=\"0\" NR_SZABLONU=\"1\"><OPISY>" +
                                      (kind.empty() ? "" : "<OPIS WARTOSC=\"" + kind + "\" />") +
                                      "</OPISY><TYPY><TYP ID=\"16\"/></TYPY>"
                                      "</HISTORIA_HLISTA_KLIENT>")
                                     .data()
                                     .child_value();
        return std::string(page.find("Nowak") != std::string::npos ? "N" : "") +
               (page.find("Kos") != std::string::npos ? "K" : "");
    };
    EXPECT_EQ(found("Przyjęcie - status początkowy: AKTYWNY"), "N");
    EXPECT_EQ(found("Zmiana statusu: SKREŚLONY"), "K");
    EXPECT_EQ(found("Zmiana statusu: AKTYWNY"), "");
    EXPECT_EQ(found(""), "NK");
}

TEST_F(ResidentsTest, BadAdmissionsAreRefusedWithoutWriting)
{
    struct Case
    {
        std::string command;
        const char* desc;
    };
    const Case cases[] = {
        {Admit(201, ""), "Nie określona data"},
        {Admit(201, "2024-02-30"), "Niepoprawna data"},
        {Admit(201, "2024-09-05", "", 12), "Nie znaleziono miejsca zakwaterowania"},
        {Admit(201, "2024-09-05", "", 999), "Nie znaleziono miejsca zakwaterowania"},
        {Admit(202, "2024-09-05"), "Kandydat nie jest przypisany do grupy"},
        {Admit(203, "2024-09-05"), "Osoba nie jest kandydatem"},
        {Admit(204, "2024-09-05"), "Przyjęcie dotyczy tylko kandydatów do internatu"},
        {Admit(999, "2024-09-05"), "Nie znaleziono danych"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(State(201), "11|2024-05-01|2024-05-01|z naboru|K/1|31");
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PRZYJECIE_MIESZKANCA"), "0");
}

TEST_F(ResidentsTest, WritesOffAndMissingRightsRefuseTheAdmission)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    Reply blocked = Send(Admit(201, "2024-09-05"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long id = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(id, "jnowak", "haslo1", {});
    Reply refused = Send(Admit(201, "2024-09-05"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(State(201), "11|2024-05-01|2024-05-01|z naboru|K/1|31");

    LogInWithOwnRights(id, "jnowak", "haslo1", {1815});
    EXPECT_TRUE(Send(Admit(201, "2024-09-05")).ok());
    EXPECT_EQ(Scalar("SELECT WPISAL FROM HISTORIA WHERE ID_ELEMENT = 201"), std::to_string(id));
}

} // namespace
} // namespace szk::engine::test
