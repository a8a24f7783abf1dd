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

// Builds three groups with learners, moves them by requests, and compares the state before and
// after. SetUp supplies the ids, Save and Undo build the two main commands, and State turns
// groups, statuses and history into one text, so that equality means nothing was left behind. Most
// tests take State first, act, undo pupil by pupil and compare again. Undo works on one pupil
// while Save works on a whole group, so a group is restored only when each of its promoted pupils
// has been undone.
class PromotionTest : public HandlerFixture
{
protected:
    // The base SetUp must run first, because the requests below need the engine it prepares.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Groups 1A -> 2A (the promotion's transition), a group without a
        // transition (3A); in 1A three active pupils, one struck off and a
        // teacher's client.
        g1A_ = AddGroup("1", "1A");
        g2A_ = AddGroup("1", "2A");
        g3A_ = AddGroup("1", "3A");
        // This row gives 1A its target. 3A gets none on purpose, which the refusals and the rule
        // of the group's data depend on.
        Reply transition = Send("<PROMOCJA_PRZEJSCIE_NOWY ID_KATEGORIA=\"" + g1A_ +
                                "\" ID_KATEGORIA_DOCELOWA=\"" + g2A_ + "\"/>");
        ASSERT_TRUE(transition.ok()) << transition.raw;
        ewa_ = Pupil("UCZEN", "Nowak", "Ewa", "3", "2023-09-01");
        jan_ = Pupil("UCZEN", "Zając", "Jan", "3", "2023-09-01");
        // A learner from another window, with another TYP and a later admission, so that the
        // promotion is not tested on one kind of pupil only.
        ola_ = Pupil("SLUCHACZ", "Adamska", "Ola", "6", "2024-02-01");
        piotr_ = Pupil("UCZEN", "Bąk", "Piotr", "3", "2023-09-01");
        Reply struckOff = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + piotr_ +
                               "\" STATUS=\"4\" DATA2=\"2024-01-10\" STAT_OPIS=\"0\"/>");
        ASSERT_TRUE(struckOff.ok()) << struckOff.raw;
        // Has the same name as the pupil Ewa and sits in the same group with the same status, so
        // only the kind of client can keep this record out of the promotion.
        teacher_ = AddPerson("NAUCZYCIEL", "Nowak", "Ewa", "ID_KATEGORIA=\"" + g1A_ + "\" STATUS=\"1\"",
                             "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/>")
                       .client;
        // An older entry of the history, as its window adds it: Ewa came
        // from 3A.
        Reply older = Send("<KLIENT_KTG TYP_AKCJI=\"ZAPIS\"><KLIENT_KTG AKCJA=\"DODAJ\" DATA=\"2022-09-01\" "
                           "ID_KLIENT=\"" +
                           ewa_ + "\" ID_KATEGORIA=\"" + g3A_ + "\" STATUS=\"1\"/></KLIENT_KTG>");
        ASSERT_TRUE(older.ok()) << older.raw;
    }

    // An active learner of 1A admitted on that day.
    std::string Pupil(const char* window, const char* surname, const char* first, const char* kind,
                      const std::string& day)
    {
        return AddPerson(window, surname, first,
                         "ID_KATEGORIA=\"" + g1A_ + "\" TYP=\"" + kind + "\" STATUS=\"1\" DATA1=\"" + day +
                             "\" DATA2=\"" + day + "\"")
            .client;
    }

    std::string g1A_, g2A_, g3A_, ewa_, jan_, ola_, piotr_, teacher_;

    // The learners' groups and statuses and their whole group history.
    std::string State()
    {
        // The inner ORDER BY keeps the joined text in a steady order. The history part includes
        // the row ids, entry times and authors, so an undo that wrote similar new rows instead of
        // restoring the old ones would be noticed.
        return Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KLIENT || ':' || ID_KATEGORIA || ':' || "
                      "STATUS AS x FROM KLIENT ORDER BY ID_KLIENT)") +
               " # " +
               Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_OKRES || ':' || ID_KLIENT || ':' || "
                      "ID_KATEGORIA || ':' || STATUS || ':' || DATA_OD || ':' || DATA_WPISU || ':' || WPISAL "
                      "AS x FROM SZK_KLIENT_KTG ORDER BY ID_OKRES)");
    }

    std::string GroupOf(const std::string& client)
    {
        return Scalar("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + client);
    }

    // Without a day the attribute DATA_WSTECZ is left out altogether, which saves the promotion as
    // of today.
    static std::string Save(const std::string& group, const std::string& back = "")
    {
        return "<PROMOCJA TYP_AKCJI=\"ZAPIS\" ID_KATEGORIA=\"" + group + "\"" +
               (back.empty() ? "" : " DATA_WSTECZ=\"" + back + "\"") + "/>";
    }

    static std::string Undo(const std::string& client)
    {
        return "<PROMOCJA TYP_AKCJI=\"COFNIJ\" ID_UCZEN=\"" + client + "\"/>";
    }
};

// Both rounds run on the same data, so the second one starts from what the first undo restored.
TEST_F(PromotionTest, SaveMovesActivePupilsAndUndoGivesBackTheStateBefore)
{
    // Backdated, and today: both leave their entry and both undo exactly.
    for (const char* back : {"", "01-06-2024"})
    {
        SCOPED_TRACE(back);
        const std::string before = State();
        Reply r = Send(Save(g1A_, back));
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(GroupOf(ewa_), g2A_);
        EXPECT_EQ(GroupOf(ola_), g2A_);
        EXPECT_EQ(GroupOf(piotr_), g1A_);   // struck off
        EXPECT_EQ(GroupOf(teacher_), g1A_); // not a learner
        // An empty text begins with the terminating zero, so this block runs for the backdated
        // round only. The date sent as 01-06-2024 is stored as 2024-06-01.
        if (*back)
        {
            EXPECT_EQ(Scalar("SELECT ID_KATEGORIA FROM SZK_KLIENT_KTG WHERE ID_KLIENT = " + jan_ +
                             " AND DATA_OD = '2024-06-01'"),
                      g2A_);
        }
        // Saved once a year: the group has nobody left to promote.
        EXPECT_EQ(Send(Save(g1A_)).desc(), "W grupie nie ma uczniów do promocji");
        Reply history = Send("<PROMOCJA TYP_AKCJI=\"RAPORT_UCZEN\" ID_UCZEN=\"" + ewa_ + "\"/>");
        ASSERT_TRUE(history.ok());
        EXPECT_NE(history.raw.find("2A"), std::string::npos);
        for (const std::string& pupil : {ewa_, jan_, ola_})
            ASSERT_TRUE(Send(Undo(pupil)).ok()) << pupil;
        // Compared after the third undo, since the pupils are taken back one at a time.
        EXPECT_EQ(State(), before);
        // With the promotion already undone there is nothing left to take back, and a second undo
        // is an error.
        EXPECT_EQ(Send(Undo(ewa_)).desc(), "Brak zapisu promocji ucznia w bieżącym okresie szkolnym");
    }
}

TEST_F(PromotionTest, UndoRefusedAfterALaterChangeOfThePupil)
{
    ASSERT_TRUE(Send(Save(g1A_)).ok());
    // An ordinary move, PROMUJ="0", after the promotion. Undoing now would have to pass over this
    // later change.
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\"><KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                     ewa_ +
                     "\" "
                     "ID_KATEGORIA=\"" +
                     g3A_ + "\" PROMUJ=\"0\"/></TRANSAKCJA>")
                    .ok());
    EXPECT_EQ(Send(Undo(ewa_)).desc(),
              "Dane ucznia zmieniono po zapisie promocji - cofnięcie zapisu nie jest możliwe");
    // The refused undo leaves her where the later move put her.
    EXPECT_EQ(GroupOf(ewa_), g3A_);
}

TEST_F(PromotionTest, RefusedSaves)
{
    // In turn: a group without a target, a day still to come, a day that the calendar does not
    // have, and a group that does not exist.
    const struct
    {
        std::string command, error;
    } cases[] = {
        {Save(g3A_), "Dla grupy nie określono grupy docelowej promocji. Określa się ją w danych grupy "
                     "(Edycja), na zakładce "
                     "„Promocja”."},
        {Save(g1A_, "01-01-2999"), "Data promocji nie może być późniejsza niż data bieżąca"},
        {Save(g1A_, "31-02-2024"), "Niepoprawna data promocji"},
        {Save("999999"), "Nie znaleziono danych"},
    };
    // Taken once for the whole table, so a refused save that changed something fails the
    // comparison at the end.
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
    // Puts Ewa and Ola into 3A, which has no transition row. PROMUJ="0" keeps these moves from
    // counting as promotions, so each undo below takes back the promotion alone.
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
                     "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                     ewa_ + "\" ID_KATEGORIA=\"" + g3A_ +
                     "\" PROMUJ=\"0\"/>"
                     "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                     ola_ + "\" ID_KATEGORIA=\"" + g3A_ + "\" PROMUJ=\"0\"/></TRANSAKCJA>")
                    .ok());
    const std::string before = State();
    // "after" is group and status joined, as the query below returns them. Kind 3 keeps the pupil
    // in 3A with status 7, while kind 4 gives 2A and status 7. A non-empty "error" marks a rule
    // under which the save is refused.
    const struct
    {
        int kind;
        std::string target, after, error;
    } cases[] = {
        {1, g2A_, g2A_ + ":1", ""},
        {2, g1A_, g1A_ + ":1", ""},
        {3, "0", g3A_ + ":7", ""},
        {4, g2A_, g2A_ + ":7", ""},
        {5, "0", "", "Dla grupy wybrano brak promocji - nie wykonywana jest żadna operacja"},
        {1, "0", "",
         "Dla grupy nie określono grupy docelowej promocji. Określa się ją w danych grupy (Edycja), na "
         "zakładce "
         "„Promocja”."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Each round overwrites the rule of the same group, so the order of the cases does not
        // matter as long as the pupils are back in 3A.
        Reply rule = SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + g3A_ + "\" TYP_POWIAZANIA=\"" +
                              std::to_string(c.kind) + "\" POWIAZANA=\"" + c.target + "\"></GRUPA>");
        ASSERT_TRUE(rule.ok()) << rule.raw;
        Reply saved = Send(Save(g3A_));
        // A refused save has nothing to undo, so the round ends after checking that the state is
        // unchanged.
        if (!c.error.empty())
        {
            EXPECT_EQ(saved.desc(), c.error);
            EXPECT_EQ(State(), before);
            continue;
        }
        ASSERT_TRUE(saved.ok()) << saved.raw;
        for (const std::string& pupil : {ewa_, ola_})
            EXPECT_EQ(Scalar("SELECT ID_KATEGORIA || ':' || STATUS FROM KLIENT WHERE ID_KLIENT = " + pupil),
                      c.after);
        // Without this the next round would find 3A empty.
        for (const std::string& pupil : {ewa_, ola_})
            ASSERT_TRUE(Send(Undo(pupil)).ok());
        EXPECT_EQ(State(), before);
    }

    // The table of transitions shows both kinds of rule; group 0 promotes
    // every group that has one.
    ASSERT_TRUE(SendEdit("<GRUPA TYP_AKCJI=\"EDYTUJ\" ID_KATEGORIA=\"" + g3A_ +
                         "\" TYP_POWIAZANIA=\"4\" POWIAZANA=\"" + g2A_ + "\"></GRUPA>")
                    .ok());
    // Group 0 asks for the whole table. The first text comes from the rule just saved for 3A, the
    // second from the transition row of 1A.
    Reply table = Send("<RAPORT TYP=\"TAB_PROMOCJI\" ID_KATEGORIA=\"0\"/>");
    ASSERT_TRUE(table.ok()) << table.raw;
    EXPECT_NE(table.raw.find("Zmiana statusu na: Absolwent z przeniesieniem do innej grupy"),
              std::string::npos);
    EXPECT_NE(table.raw.find("Przeniesienie do dowolnej innej grupy"), std::string::npos);
    ASSERT_TRUE(Send(Save("0")).ok());
    // Ewa and Ola go from 3A as graduates, status 7. Jan is still in 1A and moves by the
    // transition row with status 1, which gives 7, 1, 7 in the order of their ids.
    EXPECT_EQ(
        Scalar("SELECT group_concat(x, ' ') FROM (SELECT ID_KATEGORIA || ':' || STATUS AS x FROM KLIENT "
               "WHERE ID_KLIENT IN (" +
               ewa_ + ", " + jan_ + ", " + ola_ + ") ORDER BY ID_KLIENT)"),
        g2A_ + ":7 " + g2A_ + ":1 " + g2A_ + ":7");
}

// Sends two moves in one request, first with a second element that must fail, then with one move
// marked as a promotion and one not.
TEST_F(PromotionTest, MoveIsOneTransaction)
{
    const std::string before = State();
    // The second element names a teacher: nothing of the first stays.
    Reply r = Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
                   "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                   ewa_ + "\" ID_KATEGORIA=\"" + g3A_ +
                   "\" PROMUJ=\"0\"/>"
                   "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                   teacher_ + "\" ID_KATEGORIA=\"" + g3A_ + "\" PROMUJ=\"0\"/></TRANSAKCJA>");
    EXPECT_EQ(r.status(), "ERR");
    // The first element alone would have been accepted, so an unchanged state shows that it was
    // rolled back with the second.
    EXPECT_EQ(State(), before);
    // A move marked as the promotion is undone like the promotion.
    ASSERT_TRUE(Send("<TRANSAKCJA TYP=\"KLIENT_ZMIANA_KATEGORII\">"
                     "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                     ewa_ + "\" ID_KATEGORIA=\"" + g3A_ +
                     "\" PROMUJ=\"1\"/>"
                     "<KLIENT_ZMIANA_KATEGORII ID_KLIENT=\"" +
                     jan_ + "\" ID_KATEGORIA=\"" + g3A_ + "\" PROMUJ=\"0\"/></TRANSAKCJA>")
                    .ok());
    EXPECT_EQ(GroupOf(ewa_), g3A_);
    EXPECT_EQ(GroupOf(jan_), g3A_);
    ASSERT_TRUE(Send(Undo(ewa_)).ok());
    EXPECT_EQ(GroupOf(ewa_), g1A_);
    // Jan moved in the same request but with PROMUJ="0", so there is no promotion of his to undo.
    EXPECT_EQ(Send(Undo(jan_)).status(), "ERR");
}

TEST_F(PromotionTest, PeriodBeginsAndReportListsTheGroup)
{
    // Id 0 means that the period has not begun.
    EXPECT_EQ(Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id(), 0);
    ASSERT_TRUE(Send("<PROMOCJA TYP_AKCJI=\"INICJALIZACJA\"/>").ok());
    EXPECT_NE(Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id(), 0);
    // Once begun, the id is the year in which the school year starts: an id of 2025 must go with
    // the description "2025/2026".
    const long long year = Send("<PROMOCJA TYP_AKCJI=\"CZY_ZAINICJOWANA\"/>").id();
    EXPECT_EQ(Send("<PROMOCJA TYP_AKCJI=\"OKRES\" RODZAJ=\"1\"/>").field("OPIS"),
              std::to_string(year) + "/" + std::to_string(year + 1));
    ASSERT_TRUE(Send(Save(g1A_)).ok());
    // With ZRODLOWA the group is taken as the source, so it lists those promoted out of 1A,
    // Adamska among them.
    Reply source = Send("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"" + g1A_ +
                        "\" ZAKRES_DAT_OD=\"0\" "
                        "ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"1\" DOCELOWA=\"0\"/>");
    ASSERT_TRUE(source.ok()) << source.raw;
    EXPECT_NE(source.raw.find("Adamska"), std::string::npos);
    // With DOCELOWA the same group is taken as the target. Nobody was promoted into 1A, so her
    // name must be absent.
    Reply target = Send("<PROMOCJA TYP_AKCJI=\"RAPORT\" ID_OKRES=\"0\" ID_GRUPA=\"" + g1A_ +
                        "\" ZAKRES_DAT_OD=\"0\" "
                        "ZAKRES_DAT_DO=\"0\" ZRODLOWA=\"0\" DOCELOWA=\"1\"/>");
    EXPECT_EQ(target.raw.find("Adamska"), std::string::npos);
    Reply periods = Send("<PROMOCJA TYP_AKCJI=\"LISTA_OKRESOW\" />");
    EXPECT_EQ(periods.rows(), 1);
}

TEST_F(PromotionTest, StoppedSaveLeavesNothing)
{
    // A big group, so that the stop comes while the save runs: its pupils
    // saved one by one as the new-pupil window saves them.
    const std::string pupil = "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\" "
                              "STATUS=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"" +
                              g1A_ + "\" TYP=\"3\" STATUS=\"1\" DATA1=\"2023-09-01\"/></TRANSAKCJA>";
    // The number only has to make the save last longer than it takes the loop below to notice it
    // and ask for the stop.
    for (int i = 0; i < 4000; ++i)
        ASSERT_TRUE(Send(pupil).ok()) << i;
    const std::string before = State();
    // Written by the worker and read by this thread, hence atomic. The reply is a plain object and
    // is read only after join, when the worker has finished with it.
    std::atomic<bool> done{false};
    Reply reply;
    std::thread worker(
        [&]
        {
            reply = Send(Save(g1A_));
            done = true;
        });
    // Keeps asking until the worker is done, because a single request could come at a moment when
    // the save is not listening.
    while (!done)
    {
        // An empty argument only asks for the current message. "STOP" is sent once there is one,
        // that is, when work is being reported.
        if (!Cp1250ToUtf8(InformacjaZwrotna("")).empty())
            InformacjaZwrotna("STOP");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    EXPECT_EQ(reply.desc(), "Przerwano na żądanie użytkownika");
    EXPECT_EQ(State(), before);
    // No promotion was saved before in this test, so an empty table shows that the record of the
    // stopped save is gone as well.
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
    // The promotion is saved before the session changes, so that there is something to read and
    // the first refusal is not caused by missing data.
    ASSERT_TRUE(Send(Save(g1A_)).ok());
    const std::string read = "<PROMOCJA TYP_AKCJI=\"DANE\" ID_KLIENT=\"" + ewa_ + "\"/>";
    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    // The operator starts with an empty set of rights, and the login after it opens the session
    // under that set.
    SaveOwnRights(op, {});
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply refused = Send(read);
    EXPECT_FALSE(refused.ok());
    // Not even the name of the target group may slip into the refusal.
    EXPECT_EQ(refused.raw.find("2A"), std::string::npos) << refused.raw;
    SaveOwnRights(op, {kRightPupilOperations});
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    Reply answered = Send(read);
    // The same request now succeeds, with the pupil operations right as the only difference.
    EXPECT_EQ(answered.field("PROMOWANY"), "1") << answered.raw;
}

TEST_F(PromotionTest, StatusUndoTakesThePromotionBackWhenAsked)
{
    const std::string before = State();
    ASSERT_TRUE(Send(Save(g1A_)).ok());
    // Strikes Ewa off after the promotion, which makes the change of status the latest one.
    ASSERT_TRUE(Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + ewa_ + "\" STATUS=\"4\" DATA2=\"" +
                     std::string("01-01-2025") + "\" STAT_OPIS=\"0\"/>")
                    .ok());
    // The promotion cannot be undone alone from beneath the later change of status.
    EXPECT_EQ(Send(Undo(ewa_)).status(), "ERR");
    // COFNIJ_PROMOCJE="1" asks for both steps back in one request: first the status, then the
    // promotion under it.
    Reply undone = Send("<KLIENT_COFNIJ_ZMIEN_STATUS ID_KLIENT=\"" + ewa_ + "\" COFNIJ_PROMOCJE=\"1\"/>");
    ASSERT_TRUE(undone.ok()) << undone.raw;
    // Jan and Ola were promoted by the same save and are not touched by Ewa's undo, so they need
    // their own before the state can match.
    for (const std::string& pupil : {jan_, ola_})
        ASSERT_TRUE(Send(Undo(pupil)).ok());
    EXPECT_EQ(State(), before);
}
} // namespace
} // namespace szk::engine::test
