// Exam result lists (matura and vocational exams): the save envelope of a
// new list with its own subject list tied by position, a stored list saved
// again after a pupil left the class (his results stay), one pupil's persons
// through the condition grammar, and the group's subject list found above.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the exam-list requests end to end: each test sends XML through `Send`, then reads back
// through other requests or direct SQL. The static helpers only build fragments, while the others
// touch the database or use ids stored by `SetUp`, so they depend on its order: group, pupils,
// class register, subjects.
class ExamGridsTest : public HandlerFixture
{
protected:
    // Zero stands for "none" throughout: `AddSubject` returns it on failure and `RegisterPart`
    // takes it as "make a new list".
    long long group = 0, registerList = 0, welding = 0, drawing = 0;
    // Kept as text because the ids are spliced into requests and compared with the strings that
    // `Column` yields.
    std::string p1, p2;
    static constexpr const char* kPeriod = "102025";

    // Each step feeds the next: `Pupil` puts the group id in its request, and the register names
    // both the group and the pupils. The fatal assertions stop the set-up, and Google Test then
    // skips the test body instead of running it with ids still at zero.
    void SetUp() override
    {
        HandlerFixture::SetUp();
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"3T\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        p1 = Pupil("Kowal");
        p2 = Pupil("Nowak");
        ASSERT_TRUE(WriteRegister("<KL_LISTA_NOWA ID_OKRES=\"102025\" ID_KATEGORIA=\"" +
                                  std::to_string(group) + "\" TYP=\"1\" STATUS=\"1\" OPIS=\"3T\"/>" +
                                  Person(p1, "1") + Person(p2, "2")));
        // Takes the highest id of type 1, so it has to follow the register write directly; another
        // type 1 list added in between would be picked up instead.
        registerList = std::stoll(Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE TYP = 1"));
        welding = AddSubject("Spawalnictwo");
        drawing = AddSubject("Rysunek techniczny");
    }

    // Uses a non-fatal check because Google Test's `ASSERT_*` macros need a function returning
    // void. The result is handed back so that callers can stop with `ASSERT_TRUE`.
    bool WriteRegister(const std::string& body)
    {
        Reply r = Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\">" + body + "</KL_LISTA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok();
    }

    // Needs `group` to be set already. Person and class membership go in one transaction, and the
    // id it returns is the one later sent as ID_KLIENT. On failure the result is "0", with the
    // failure already recorded.
    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    static std::string Person(const std::string& id, const std::string& position)
    {
        return "<KLIENT ID_KLIENT=\"" + id + "\" POZYCJA=\"" + position + "\" STATUS=\"1\"/>";
    }

    long long AddSubject(const std::string& name)
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // ANALIZA_EGZ_ZAWOD is set to 1 here because the vocational test lists subjects with that same
    // attribute as its condition.
    static std::string SubjectLine(long long id)
    {
        return "<PRZEDMIOT ID_PRZEDMIOT=\"" + std::to_string(id) +
               "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" ANALIZA_EGZ_ZAWOD=\"1\" "
               "ZALICZENIE=\"0\" ZAL_OCENA=\"1\" ZAL_PROMOCJA=\"0\" EGZAMIN=\"0\" EGZAMIN_OCENA=\"1\" "
               "EGZAMIN_PROMOCJA=\"0\" PRACA_KONCOWA=\"0\" PRACA_OCENA=\"1\" PRACA_PROMOCJA=\"0\" />\n";
    }

    // Carries no pupil id: a grade belongs to the `PupilList` line before it, so the order of
    // concatenation decides whose result it is. `code` is sent as ID_PRZEDMIOT, but the tests pass
    // fixed codes here, not ids from `AddSubject`.
    static std::string Grade(const std::string& code, const std::string& value, const std::string& type)
    {
        return "<OCENA ID_PRZEDMIOT=\"" + code + "\" PRZEDM_TYP=\"1\" OCENA=\"" + value + "\" TYP_OCENY=\"" +
               type + "\"/>\n";
    }

    // Opens one pupil's results. Its `kind` is numbered apart from that of the exam list: the
    // tests pair list kind 4 with pupil kind 3, and list kind 3 with pupil kind 2.
    static std::string PupilList(const std::string& pupil, const std::string& kind)
    {
        return "<OCENA_LISTA_NOWA ID_KLIENT=\"" + pupil + "\" ID_OKRES=\"102025\" TYP=\"" + kind +
               "\" STATUS=\"1\"/>\n";
    }

    // The register part of an exam list of the kind (3 matura, 4 vocational)
    // with the pupils given; `list` 0 makes a new one.
    std::string RegisterPart(long long list, const std::string& kind, const std::vector<std::string>& pupils)
    {
        std::string text = "<KL_LISTA TYP_AKCJI=\"ZAPIS\">\n";
        // Shared by both forms and closes the element itself, so anything specific to an edit must
        // come before it. NADRZEDNA points the exam list at the class register made in `SetUp`.
        const std::string tail = "TYP=\"" + kind + "\" ID_KATEGORIA=\"" + std::to_string(group) +
                                 "\" ID_OKRES=\"102025\" NADRZEDNA=\"" + std::to_string(registerList) +
                                 "\"/>\n";
        text += list == 0 ? "<KL_LISTA_NOWA " + tail
                          : "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + std::to_string(list) + "\"" +
                                ListCounter(list) + " " + tail;
        // Positions follow the order of the vector and start at 1, so {p1, p2} gives p1 position 1
        // and p2 position 2.
        int position = 0;
        for (const std::string& p : pupils)
            text += "<KLIENT ID_KLIENT=\"" + p + "\" POZYCJA=\"" + std::to_string(++position) +
                    "\" NAZWISKO=\"x\" IMIE=\"y\" STATUS=\"1\"/>\n";
        return text + "</KL_LISTA>\n";
    }

    // Returns the newest list of the kind. With no rows `max` is NULL, which `coalesce` turns into
    // 0, so `stoll` gets a number and the tests can check for "not found".
    long long ExamList(const std::string& kind)
    {
        return std::stoll(
            Scalar("SELECT coalesce(max(ID_KL_LISTA), 0) FROM SZK_KL_LISTA WHERE TYP = " + kind));
    }

    // The argument is pasted after FROM, so it may carry its own WHERE clause. The count comes
    // back as text, hence comparisons with "0" and not 0.
    std::string Count(const std::string& table) { return Scalar("SELECT count(*) FROM " + table); }
};

TEST_F(ExamGridsTest, VocationalListIsTiedByPositionAndReadBack)
{
    // The empty working table of a new list answers its columns.
    Reply columns = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"-1\"/>");
    ASSERT_TRUE(columns.ok()) << columns.raw;
    EXPECT_TRUE(Column(columns, "OCENA").empty());
    EXPECT_NE(columns.raw.find("TYP_OCENY"), std::string::npos);

    // No part of this envelope names the list id, since the list does not exist yet. Five grades
    // are sent, but the one with code 41 is empty and the read-back below expects four.
    const std::string save =
        "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">" + RegisterPart(0, "4", {p1, p2}) +
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n<PRZEDM_LISTA_NOWA TYP=\"8\" ID_OKRES=\"102025\"/>\n" +
        SubjectLine(welding) + SubjectLine(drawing) + "</PRZEDM_LISTA>\n" + PupilList(p1, "3") +
        Grade("45", "1", "8") + Grade("1", "100", "1") + Grade("2", "101", "1") + Grade("41", "", "1") +
        PupilList(p2, "3") + Grade("1", "5", "1") + "</OCENA_LISTA>";
    Reply saved = Send(save);
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const long long list = ExamList("4");
    ASSERT_NE(list, 0);
    // The subject list is the new exam list's own, found by its owner.
    Reply own = Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + std::to_string(list) + "\" TYP=\"8\"/>");
    ASSERT_TRUE(own.ok()) << own.raw;
    ASSERT_NE(own.id(), 0);
    Reply subjects = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" +
                          std::to_string(own.id()) + "\" ANALIZA_EGZ_ZAWOD=\"1\"/>");
    EXPECT_EQ(Column(subjects, "NAZWA"), (std::vector<std::string>{"Spawalnictwo", "Rysunek techniczny"}));

    Reply grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + std::to_string(list) + "\"/>");
    EXPECT_EQ(Column(grades, "ID_KLIENT"), (std::vector<std::string>{p1, p1, p1, p2}));
    EXPECT_EQ(Column(grades, "ID_PRZEDMIOT"), (std::vector<std::string>{"45", "1", "2", "1"}));
    EXPECT_EQ(Column(grades, "OCENA"), (std::vector<std::string>{"1", "100", "101", "5"}));

    // One pupil's persons through the condition grammar, its value bound.
    Reply one = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + std::to_string(list) +
                     "\" FILTR=\"p.ID_KLIENT=" + p2 + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(Column(one, "ID_KLIENT"), (std::vector<std::string>{p2}));
    // Three conditions that must be refused: one closes the bracket to add an always-true clause,
    // one appends a second statement, and one names a different column.
    for (const std::string& bad : std::vector<std::string>{
             "p.ID_KLIENT=" + p2 + ") OR (1=1", "p.ID_KLIENT=" + p2 + "; DELETE FROM KLIENT", "o.HASLO=1"})
    {
        Reply refused = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + std::to_string(list) +
                             "\" FILTR=\"" + bad + "\"/>");
        EXPECT_FALSE(refused.ok()) << bad;
    }

    // The deletion of the list takes its own subject list too.
    Reply gone = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ ID_KL_LISTA=\"" +
                      std::to_string(list) + "\"/></OCENA_LISTA>");
    ASSERT_TRUE(gone.ok()) << gone.raw;
    EXPECT_EQ(Count("PRZEDM_LISTA WHERE TYP = 8"), "0");
    // Counts the whole table, so it holds only while this list's grades are the only ones stored.
    EXPECT_EQ(Count("SZK_OCENA"), "0");
}

TEST_F(ExamGridsTest, PupilWhoLeftKeepsHisStoredResults)
{
    // Stores three grades, one for p1 and two for p2, so that the second save can show which of
    // them change.
    Reply first = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">" + RegisterPart(0, "3", {p1, p2}) +
                       PupilList(p1, "2") + Grade("3", "7550", "5") + PupilList(p2, "2") +
                       Grade("3", "4000", "5") + Grade("101", "1", "8") + "</OCENA_LISTA>");
    ASSERT_TRUE(first.ok()) << first.raw;
    const long long list = ExamList("3");
    ASSERT_NE(list, 0);

    // The second pupil leaves the class register.
    ASSERT_TRUE(WriteRegister("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + std::to_string(registerList) + "\"" +
                              ListCounter(registerList) + " ID_OKRES=\"102025\" ID_KATEGORIA=\"" +
                              std::to_string(group) + "\" TYP=\"1\" STATUS=\"1\" OPIS=\"3T\"/>" +
                              Person(p1, "1")));
    // The grid refreshed from the register saves the remaining pupil only.
    Reply again = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\">" + RegisterPart(list, "3", {p1}) +
                       "<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"" + std::to_string(list) + "\"" + ListCounter(list) +
                       "/>\n" + PupilList(p1, "2") + Grade("3", "8000", "5") + "</OCENA_LISTA>");
    ASSERT_TRUE(again.ok()) << again.raw;
    // An edit must keep the id; a higher one would mean that a second list had been created.
    EXPECT_EQ(ExamList("3"), list);

    Reply grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + std::to_string(list) + "\"/>");
    std::vector<std::string> pupils = Column(grades, "ID_KLIENT"), values = Column(grades, "OCENA");
    // One resaved grade plus two kept ones. Losing p2's results would give 1, and leaving the old
    // 7550 beside 8000 would give 4.
    ASSERT_EQ(pupils.size(), 3u);
    EXPECT_EQ(Count("SZK_OCENA_LISTA WHERE ID_KL_LISTA = " + std::to_string(list)), "2");
    std::vector<std::string> kept, resaved;
    // Splitting by pupil keeps the check independent of which pupil comes first; only the order
    // within each pupil's grades matters.
    for (std::size_t i = 0; i < pupils.size(); ++i)
        (pupils[i] == p1 ? resaved : kept).push_back(values[i]);
    EXPECT_EQ(resaved, (std::vector<std::string>{"8000"}));
    EXPECT_EQ(kept, (std::vector<std::string>{"4000", "1"}));
    // The pupil who left still has the list in his history.
    Reply history = Send("<OCENA_LISTA TYP_AKCJI=\"LISTA_DLA_UCZNIA\" ID_KLIENT=\"" + p2 + "\"/>");
    // This is the kind given to `PupilList`, 2, not the exam list's own kind, 3.
    EXPECT_EQ(Column(history, "TYP"), (std::vector<std::string>{"2"}));
    // Only the remaining pupil stands on the exam list.
    Reply persons = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + std::to_string(list) + "\"/>");
    EXPECT_EQ(Column(persons, "ID_KLIENT"), (std::vector<std::string>{p1}));
}

TEST_F(ExamGridsTest, GroupSubjectListIsFoundAboveTheGroup)
{
    Reply sub = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(group) +
                     "\" NAZWA=\"3Ta\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
    ASSERT_TRUE(sub.ok()) << sub.raw;
    Reply none =
        Send("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"" + std::to_string(sub.id()) + "\"/>");
    ASSERT_TRUE(none.ok()) << none.raw;
    // Asked before any list exists, the request succeeds with id 0. This shows that the id found
    // later comes from the list saved next.
    EXPECT_EQ(none.id(), 0);
    // The list is attached to the parent group only, so the subgroup can get its id only by a
    // search upwards.
    Reply list = Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><GRUPA ID_GRUPA=\"" + std::to_string(group) +
                      "\"/><PRZEDM_LISTA_NOWA TYP=\"3\" ID_OKRES=\"102025\"/>" + SubjectLine(welding) +
                      "</PRZEDM_LISTA>");
    ASSERT_TRUE(list.ok()) << list.raw;
    Reply found =
        Send("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"" + std::to_string(sub.id()) + "\"/>");
    EXPECT_EQ(found.id(), list.id());
}

} // namespace
} // namespace szk::engine::test
