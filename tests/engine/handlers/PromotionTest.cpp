// Moves between groups and the promotion of a group: the save and its undo
// pupil by pupil give back exactly the state before, a stopped save leaves
// nothing, and the refusals.
#include "HandlerFixture.h"
#include "core/RightNumbers.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace szk::engine::test
{
namespace
{

class PromotionTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Groups 1A (12) -> 2A (13), a group without a transition (14); in 1A
        // three active pupils, one struck off (4) and a teacher (kind 0).
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(12, 1, 1, 2, 'GRUPA', '1A'), (13, 1, 1, 2, 'GRUPA', '2A'), (14, 1, 1, 2, 'GRUPA', '3A');"
            "INSERT INTO PROMOCJA_PRZEJSCIE (ID_KATEGORIA, ID_KATEGORIA_DOCELOWA) VALUES (12, 13);"
            "INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Ewa'), (2, 'Zając', 'Jan'),"
            "(3, 'Adamska', 'Ola'), (4, 'Bąk', 'Piotr');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1, DATA2) VALUES "
            "(101, 1, 3, 1, 12, '2023-09-01', '2023-09-01'), (102, 2, 3, 1, 12, '2023-09-01', '2023-09-01'),"
            "(103, 3, 6, 1, 12, '2024-02-01', '2024-02-01'), (104, 4, 3, 4, 12, '2023-09-01', '2024-01-10'),"
            "(105, 1, 0, 1, 12, '', '')");
        // An older entry of the history: 101 came from group 14.
        Sql("INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU, WPISAL) "
            "VALUES "
            "(101, 14, 1, '2022-09-01', '2022-09-01 08:00:00', 7)");
    }

    // The learners' groups and statuses and their whole group history.
    std::string State()
    {
        return Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KLIENT || ':' || ID_KATEGORIA || ':' || "
                      "STATUS AS x FROM KLIENT ORDER BY ID_KLIENT)") +
               " # " +
               Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KLIENT || ':' || "
                      "ID_KATEGORIA || ':' || STATUS || ':' || DATA_OD || ':' || DATA_WPISU || ':' || WPISAL "
                      "AS x FROM SZK_KLIENT_KTG ORDER BY ID_OKRES)");
    }

    std::string GroupOf(long long client)
    {
        return Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client));
    }

    static std::string Save(int group, const std::string& back = "")
    {
        return "<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"" + std::to_string(group) + "\"" +
               (back.empty() ? "" : " DATA_WSTECZ=\"" + back + "\"") + "/>";
    }

    static std::string Undo(long long client)
    {
        return "<PROMOCJA TYP_AKCJI=\"COFNIJ\" ID_UCZEN=\"" + std::to_string(client) + "\"/>";
    }
};

TEST_F(PromotionTest, SaveMovesActivePupilsAndUndoGivesBackTheStateBefore)
{
    // Backdated, and today: both leave their entry and both undo exactly.
    for (const char* back : {"", "01-06-2024"})
    {
        SCOPED_TRACE(back);
        const std::string before = State();
        Reply r = Send(Save(12, back));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(GroupOf(101), "13");
        EXPECT_EQ(GroupOf(103), "13");
        EXPECT_EQ(GroupOf(104), "12"); // struck off
        EXPECT_EQ(GroupOf(105), "12"); // not a learner
        if (*back)
        {
            EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM SZK_KLIENT_KTG WHERE ID_KLIENT = 102 AND DATA_OD = "
                             "'2024-06-01'"),
                      "13");
        }
        // Saved once a year: the group has nobody left to promote.
        EXPECT_EQ(Send(Save(12)).desc(), "W grupie nie ma uczniów do promocji");
        Reply history = Send("<PROMOCJA TYP_AKCJI=\"RAPORT_UCZEN\" ID_UCZEN=\"101\"/>");
        ASSERT_TRUE(history.ok());
        EXPECT_NE(history.raw.find("2A"), std::string::npos);
        for (long long pupil : {101, 102, 103})
            ASSERT_TRUE(Send(Undo(pupil)).ok()) << pupil;
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Send(Undo(101)).desc(), "Brak zapisu promocji ucznia w bieżącym okresie szkolnym");
    }
}

TEST_F(PromotionTest, UndoRefusedAfterALaterChangeOfThePupil)
{
    ASSERT_TRUE(Send(Save(12)).ok());
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"101\" "
                     "ID_KATEGORIA=\"14\" PROMUJ=\"0\"/></TRANSAKCJA>")
                    .ok());
    EXPECT_EQ(Send(Undo(101)).desc(),
              "Dane ucznia zmieniono po zapisie promocji - cofnięcie zapisu nie jest możliwe");
    EXPECT_EQ(GroupOf(101), "14");
}

TEST_F(PromotionTest, RefusedSaves)
{
    const struct
    {
        std::string command, error;
    } cases[] = {
        {Save(14), "Dla grupy nie określono grupy docelowej promocji. Określa się ją w danych grupy "
                   "(Edycja), na zakładce "
                   "„Promocja”."},
        {Save(12, "01-01-2999"), "Data promocji nie może być późniejsza niż data bieżąca"},
        {Save(12, "31-02-2024"), "Niepoprawna data promocji"},
        {Save(99), "Nie znaleziono danych"},
    };
    const std::string before = State();
    for (const auto& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_EQ(r.status(), "ERR") << c.command;
        EXPECT_EQ(r.desc(), c.error) << c.command;
    }
    EXPECT_EQ(State(), before);
}

// Without a transition row the rule the group dialog saved decides: move,
// graduate staying or moving, or no promotion; each undone to the state
// before, the status included.
TEST_F(PromotionTest, GroupDataRuleDecidesWithoutATransitionRow)
{
    ASSERT_TRUE(
        Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"101\" ID_KATEGORIA=\"14\" PROMUJ=\"0\"/>"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"103\" ID_KATEGORIA=\"14\" PROMUJ=\"0\"/></TRANSAKCJA>")
            .ok());
    const std::string before = State();
    const struct
    {
        int kind, target;
        std::string after, error;
    } cases[] = {
        {1, 13, "13:1", ""},
        {2, 12, "12:1", ""},
        {3, 0, "14:7", ""},
        {4, 13, "13:7", ""},
        {5, 0, "", "Dla grupy wybrano brak promocji - nie wykonywana jest żadna operacja"},
        {1, 0, "",
         "Dla grupy nie określono grupy docelowej promocji. Określa się ją w danych grupy (Edycja), na "
         "zakładce "
         "„Promocja”."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Reply rule =
            SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"14\" TYP_POWIAZANIA=\"" +
                     std::to_string(c.kind) + "\" POWIAZANA=\"" + std::to_string(c.target) + "\"></GRUPA>");
        ASSERT_TRUE(rule.ok()) << rule.raw;
        Reply saved = Send(Save(14));
        if (!c.error.empty())
        {
            EXPECT_EQ(saved.desc(), c.error);
            EXPECT_EQ(State(), before);
            continue;
        }
        ASSERT_TRUE(saved.ok()) << saved.raw;
        for (long long pupil : {101, 103})
            EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || ':' || STATUS FROM KLIENT WHERE ID_KLIENT = " +
                             std::to_string(pupil)),
                      c.after);
        for (long long pupil : {101, 103})
            ASSERT_TRUE(Send(Undo(pupil)).ok());
        EXPECT_EQ(State(), before);
    }

    // The table of transitions shows both kinds of rule; group 0 promotes
    // every group that has one.
    ASSERT_TRUE(SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"14\" TYP_POWIAZANIA=\"4\" "
                         "POWIAZANA=\"13\"></GRUPA>")
                    .ok());
    Reply table = Send("<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"0\"/>");
    ASSERT_TRUE(table.ok()) << table.raw;
    EXPECT_NE(table.raw.find("Zmiana statusu na: Absolwent z przeniesieniem do innej grupy"),
              std::string::npos);
    EXPECT_NE(table.raw.find("Przeniesienie do dowolnej innej grupy"), std::string::npos);
    ASSERT_TRUE(Send(Save(0)).ok());
    EXPECT_EQ(Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KLIENT || ':' || ID_KATEGORIA || ':' || "
                     "STATUS AS x FROM KLIENT WHERE ID_KLIENT IN (101, 102, 103) ORDER BY ID_KLIENT)"),
              "101:13:7 102:13:1 103:13:7");
}

TEST_F(PromotionTest, MoveIsOneTransaction)
{
    const std::string before = State();
    // The second element names a teacher: nothing of the first stays.
    Reply r =
        Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"101\" ID_KATEGORIA=\"14\" PROMUJ=\"0\"/>"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"105\" ID_KATEGORIA=\"14\" PROMUJ=\"0\"/></TRANSAKCJA>");
    EXPECT_EQ(r.status(), "ERR");
    EXPECT_EQ(State(), before);
    // A move marked as the promotion is undone like the promotion.
    ASSERT_TRUE(
        Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"101\" ID_KATEGORIA=\"14\" PROMUJ=\"1\"/>"
             "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"102\" ID_KATEGORIA=\"14\" PROMUJ=\"0\"/></TRANSAKCJA>")
            .ok());
    EXPECT_EQ(GroupOf(101), "14");
    EXPECT_EQ(GroupOf(102), "14");
    ASSERT_TRUE(Send(Undo(101)).ok());
    EXPECT_EQ(GroupOf(101), "12");
    EXPECT_EQ(Send(Undo(102)).status(), "ERR");
}

TEST_F(PromotionTest, PeriodBeginsAndReportListsTheGroup)
{
    EXPECT_EQ(Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id(), 0);
    ASSERT_TRUE(Send("<PROMOCJA TYP_AKCJI=\"INICJALIZACJA\"/>").ok());
    EXPECT_NE(Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id(), 0);
    const long long year = Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id();
    EXPECT_EQ(Send("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"1\"/>").field("OPIS"),
              std::to_string(year) + "/" + std::to_string(year + 1));
    ASSERT_TRUE(Send(Save(12)).ok());
    Reply source = Send("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"12\" ZAKRES_DAT_OD=\"0\" "
                        "ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"1\" DOCELOWA=\"0\"/>");
    ASSERT_TRUE(source.ok()) << source.raw;
    EXPECT_NE(source.raw.find("Adamska"), std::string::npos);
    Reply target = Send("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"12\" ZAKRES_DAT_OD=\"0\" "
                        "ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"0\" DOCELOWA=\"1\"/>");
    EXPECT_EQ(target.raw.find("Adamska"), std::string::npos);
    Reply periods = Send("<PROMOCJA TYP_AKCJI=\"LISTA_OKRESOW\" />");
    EXPECT_EQ(periods.rows(), 1);
}

TEST_F(PromotionTest, StoppedSaveLeavesNothing)
{
    // A big group, so that the stop comes while the save runs.
    Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, DATA1) SELECT 1000 + x, 1, 3, 1, "
        "12, '2023-09-01' "
        "FROM "
        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 4000) SELECT x FROM c) AS "
        "w");
    const std::string before = State();
    std::atomic<bool> done{false};
    Reply reply;
    std::thread worker(
        [&]
        {
            reply = Send(Save(12));
            done = true;
        });
    while (!done)
    {
        if (!Cp1250ToUtf8(InformacjaZwrotna("")).empty())
            InformacjaZwrotna("STOP");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    EXPECT_EQ(reply.desc(), "Przerwano na żądanie użytkownika");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_PROMOCJA"), "0");
}

} // namespace
} // namespace szk::engine::test

namespace szk::engine::test
{
namespace
{
// The undo of a later status change takes the promotion back as well when
// asked to: the state before both.
// A pupil's promotion is his record's: an operator without the pupil lists
// does not read it.
TEST_F(PromotionTest, PromotionOfAPupilIsReadWithThePupilLists)
{
    ASSERT_TRUE(Send(Save(12)).ok());
    const std::string read = "<PROMOCJA TYP_AKCJI=\"DANE\" ID_KLIENT=\"101\"/>";
    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply refused = Send(read);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.raw.find("2A"), std::string::npos) << refused.raw;
    SaveOwnRights(op, {kRightPupilOperations});
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply answered = Send(read);
    EXPECT_EQ(answered.field("PROMOWANY"), "1") << answered.raw;
}

TEST_F(PromotionTest, StatusUndoTakesThePromotionBackWhenAsked)
{
    const std::string before = State();
    ASSERT_TRUE(Send(Save(12)).ok());
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"101\" STATUS=\"4\" DATA2=\"" +
                     std::string("01-01-2025") + "\" STAT_OPIS=\"0\"/>")
                    .ok());
    EXPECT_EQ(Send(Undo(101)).status(), "ERR");
    Reply undone = Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"101\" COFNIJ_PROMOCJE=\"1\"/>");
    ASSERT_TRUE(undone.ok()) << undone.raw;
    for (long long pupil : {102, 103})
        ASSERT_TRUE(Send(Undo(pupil)).ok());
    EXPECT_EQ(State(), before);
}
} // namespace
} // namespace szk::engine::test
