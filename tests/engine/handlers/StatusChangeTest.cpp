// Status changes of learners: a change with date and reason, a date move, the
// undo of the latest change, refusals, and the "Status" history entries.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class StatusChangeTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A candidate (11) and an active pupil (1) of group 12, and a teacher
        // (kind 0) tied to the group.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(12, 1, 1, 2, 'GRUPA', '1A');"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Zając', 'Jan');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA2, OPIS) VALUES "
            "(101, 1, 3, 11, 12, '2024-06-01', 'z naboru'), (102, 2, 3, 1, 12, '2023-09-01', ''),"
            "(103, 1, 0, 1, 12, '', '');"
            "INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) VALUES "
            "(900, 'ST_SKRESL', 1, 'EL_LISTY', 'Nieobecności'), (901, 'ST_UKON', 1, 'EL_LISTY', 'Matura')");
    }

    static std::string Change(long long client, int status, const std::string& date, long long reason = 0)
    {
        return "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + std::to_string(client) + "\" STATUS=\"" +
               std::to_string(status) + "\" DATA2=\"" + date + "\" STAT_OPIS=\"" + std::to_string(reason) +
               "\"/>";
    }

    static std::string Undo(long long client)
    {
        return "<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + std::to_string(client) + "\" />";
    }

    std::string State(long long client)
    {
        return Scalar("SELECT STATUS || '|' || DATA2 || '|' || OPIS FROM KLIENT WHERE ID_KLIENT = " +
                      std::to_string(client));
    }

    // Valid "Status" entries of a client, oldest first, as their comments.
    std::string StatusEntries(long long client)
    {
        return Scalar("SELECT group_concat(OPIS_D, ' # ') FROM (SELECT OPIS_D FROM HISTORIA WHERE TABELA = "
                      "'KLIENT' AND OPIS = 'Status' AND STATUS = 1 AND ID_ELEMENT = " +
                      std::to_string(client) + " ORDER BY ID_HISTORIA)");
    }
};

TEST_F(StatusChangeTest, ChangeSetsStatusDateAndReasonAndLeavesAnEntry)
{
    Reply r = Send(Change(102, 4, "05-09-2024", 900));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(State(102), "4|2024-09-05|Nieobecności");
    EXPECT_EQ(StatusEntries(102),
              "Skreślony z listy od 05-09-2024 (poprzednio: Aktywny od 01-09-2023), powód: Nieobecności");
    EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || '|' || WPISAL FROM HISTORIA WHERE ID_ELEMENT = 102"), "12|1");

    // Without a reason the old reason goes; the status-history page lists both changes.
    ASSERT_TRUE(Send(Change(102, 7, "2024-09-06")).ok());
    EXPECT_EQ(State(102), "7|2024-09-06|");
    Reply page =
        Send("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"102\" TYP=\"Status\" STATUS=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    std::string html = page.data().child_value();
    EXPECT_NE(html.find("Skreślony z listy od"), std::string::npos);
    EXPECT_NE(html.find("Absolwent od"), std::string::npos);
}

TEST_F(StatusChangeTest, SameStatusOnlyMovesTheDate)
{
    ASSERT_TRUE(Send(Change(101, 1, "2024-09-01")).ok());
    Reply r = Send(Change(101, 1, "2024-09-02"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(State(101), "1|2024-09-02|");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = 101"), "1");
    EXPECT_EQ(Scalar("SELECT DATA2 FROM SZK_ZMIANA_STATUSU WHERE ID_KLIENT = 101"), "2024-09-02");
    EXPECT_NE(StatusEntries(101).find("Zmiana daty statusu Aktywny: 01-09-2024 na 02-09-2024"),
              std::string::npos);

    // The same date again changes nothing and writes no entry.
    std::string entries = StatusEntries(101);
    ASSERT_TRUE(Send(Change(101, 1, "02-09-2024")).ok());
    EXPECT_EQ(StatusEntries(101), entries);

    // After the date move the undo still puts back the state before the admission.
    ASSERT_TRUE(Send(Undo(101)).ok());
    EXPECT_EQ(State(101), "11|2024-06-01|z naboru");
}

TEST_F(StatusChangeTest, UndoPutsBackTheStateBeforeTheLatestChange)
{
    ASSERT_TRUE(Send(Change(101, 1, "2024-09-01")).ok());
    ASSERT_TRUE(Send(Change(101, 4, "2024-10-01", 900)).ok());

    ASSERT_TRUE(Send(Undo(101)).ok());
    EXPECT_EQ(State(101), "1|2024-09-01|");
    ASSERT_TRUE(Send(Undo(101)).ok());
    EXPECT_EQ(State(101), "11|2024-06-01|z naboru");

    // History comments show days in the operator's format (day first by default).
    // The undone changes' entries are taken back; the undos leave entries of their own.
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA WHERE ID_ELEMENT = 101 AND STATUS = 2"), "2");
    EXPECT_EQ(StatusEntries(101),
              "Cofnięcie zmiany statusu na Skreślony z listy od 01-10-2024, przywrócono: "
              "Aktywny od 01-09-2024 # Cofnięcie zmiany statusu na Aktywny od 01-09-2024, "
              "przywrócono: Kandydat od 01-06-2024");

    // The status-history page lists the changes themselves with their undos.
    Reply page =
        Send("<HISTORIA_HLISTA_DATA TABELA=\"KLIENT\" ID_ELEMENT=\"101\" TYP=\"Status\" STATUS=\"1\"/>");
    ASSERT_TRUE(page.ok()) << page.raw;
    const std::string html = page.data().child_value();
    EXPECT_NE(html.find("Skreślony z listy od 01-10-2024 (poprzednio"), std::string::npos) << html;
    EXPECT_NE(html.find("Cofnięcie zmiany statusu na Skreślony z listy"), std::string::npos);

    Reply none = Send(Undo(101));
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.desc(), "Brak zmiany statusu do cofnięcia");
    EXPECT_EQ(State(101), "11|2024-06-01|z naboru");
}

TEST_F(StatusChangeTest, UndoPutsTheGroupHistoryBackExactly)
{
    // The pupil is active in 1A since 2023-09-01; a strike-off from a later
    // day adds a period, one from that very day changes the period itself.
    Sql("UPDATE SZK_KLIENT_KTG SET DATA_OD = '2023-09-01' WHERE ID_KLIENT = 102");
    auto history = [&]
    {
        return Scalar(
            "SELECT group_concat(p, ' ') FROM (SELECT ID_OKRES || ':' || ID_KATEGORIA || ':' || STATUS "
            "|| ':' || DATA_OD AS p FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 102 ORDER BY DATA_OD)");
    };
    const std::string before = history();
    ASSERT_NE(before.find(":12:1:2023-09-01"), std::string::npos) << before;
    for (const char* day : {"2024-10-01", "2023-09-01"})
    {
        ASSERT_TRUE(Send(Change(102, 4, day, 900)).ok());
        EXPECT_NE(history().find(std::string(":12:4:") + day), std::string::npos) << history();
        ASSERT_TRUE(Send(Undo(102)).ok());
        EXPECT_EQ(history(), before) << "no second active period after undoing the change of " << day;
        EXPECT_EQ(State(102), "1|2023-09-01|");
    }
}

TEST_F(StatusChangeTest, UndoRefusesAStatusSetSomeOtherWay)
{
    ASSERT_TRUE(Send(Change(102, 4, "2024-09-05")).ok());
    // The status set in the pupil's record.
    Reply edited =
        SendEdit("<TRANSAKCJA TYP=\"UCZEN\"><KLIENT_EDYTUJ ID_KLIENT=\"102\" STATUS=\"6\"/></TRANSAKCJA>");
    ASSERT_TRUE(edited.ok()) << edited.raw;
    Reply r = Send(Undo(102));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.desc(), "Status osoby zmieniono poza zmianą statusu - cofnięcie nie jest możliwe");
    EXPECT_EQ(State(102), "6|2024-09-05|");
}

TEST_F(StatusChangeTest, BadRequestsAreRefusedWithoutWriting)
{
    struct Case
    {
        std::string command;
        const char* desc;
    };
    const Case cases[] = {
        {Change(102, 4, ""), "Nie określona data"},
        {Change(102, 4, "2024-02-30"), "Niepoprawna data"},
        {Change(102, 12, "2024-09-05"), "Niepoprawny status"},
        {"<KLIENT_ZMIEN_STATUS ID_KLIENT=\"102\" DATA2=\"2024-09-05\"/>", "Niepoprawny status"},
        // A parameter of another group is no status reason.
        {Change(102, 4, "2024-09-05", 100), "Niepoprawny opis statusu"},
        {Change(999, 4, "2024-09-05"), "Nie znaleziono danych"},
        {Undo(999), "Nie znaleziono danych"},
        {Undo(102), "Brak zmiany statusu do cofnięcia"},
        {Change(103, 4, "2024-09-05"), "Zmiana statusu dotyczy tylko uczniów, wychowanków i mieszkańców"},
        {Undo(103), "Zmiana statusu dotyczy tylko uczniów, wychowanków i mieszkańców"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(State(102), "1|2023-09-01|");
    EXPECT_EQ(State(103), "1||");
    EXPECT_EQ(Scalar("SELECT count(*) FROM HISTORIA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_ZMIANA_STATUSU"), "0");
}

TEST_F(StatusChangeTest, WritesOffAndMissingRightsRefuse)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    Reply blocked = Send(Change(102, 4, "2024-09-05"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    long long id = AddOperator("jnowak", "haslo1");
    AddCommandRule("KLIENT_ZMIEN_STATUS", 1363);
    AddCommandRule("KLIENT_COFNIJ_ZMIEN_STATUS", 1363);
    SwitchRightsControlOn();
    LogInWithOwnRights(id, "jnowak", "haslo1", {});
    for (const std::string& command : {Change(102, 4, "2024-09-05"), Undo(102)})
    {
        Reply refused = Send(command);
        EXPECT_FALSE(refused.ok()) << command;
        EXPECT_EQ(refused.desc(), "Brak uprawnień do wykonania tej operacji");
    }
    EXPECT_EQ(State(102), "1|2023-09-01|");

    LogInWithOwnRights(id, "jnowak", "haslo1", {1363});
    EXPECT_TRUE(Send(Change(102, 4, "2024-09-05")).ok());
    EXPECT_EQ(Scalar("SELECT WPISAL FROM HISTORIA WHERE ID_ELEMENT = 102"), std::to_string(id));
}

} // namespace
} // namespace szk::engine::test
