// Grade lists: the compound save (grade list, its own subject list, the
// persons' rows and their grades in one transaction), reading them back, a
// stored list saved again, the deletion, and the refusals that leave
// nothing written.
#include "HandlerFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

// Save composes the text of a whole grade list, Run puts the real ids into it and sends it, and
// Count checks what reached the tables. The faulty cases are made by altering that text, so the
// wording of Save, NewHead and NewSubjects is part of what the tests rely on. SetUp leaves one
// register with two persons, which is included in the expected counts.
class GradeListsTest : public HandlerFixture
{
protected:
    long long maths = 0, physics = 0, group = 0, registerList = 0;
    std::string p1, p2;

    void SetUp() override
    {
        HandlerFixture::SetUp();
        maths = AddSubject("Matematyka");
        physics = AddSubject("Fizyka");
        Reply g = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(g.ok()) << g.raw;
        group = g.id();
        p1 = Pupil("Kowal");
        p2 = Pupil("Nowak");
        // This register accounts for one row of SZK_KL_LISTA and two of SZK_KL_LISTA_OSOBA before
        // any grade list exists. The counts in the tests start from there.
        Reply r = Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"102025\" ID_KATEGORIA=\"" +
                       std::to_string(group) + "\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>" + Person(p1, "1") +
                       Person(p2, "2") + "</KL_LISTA>");
        ASSERT_TRUE(r.ok()) << r.raw;
        registerList = std::stoll(Scalar("SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE TYP = 1"));
    }

    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // The texts below name the pupils 501 and 502 and the group 10: the
    // fixture's own ids go in their place.
    Reply Run(std::string text)
    {
        // The group is matched together with its attribute name, because a bare "10" also occurs
        // as a value elsewhere: the hours test sends GODZ_OPUSZCZONE="10", which must not turn
        // into a group id. A text that already holds real ids can go to Send directly.
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"\"501\"", "\"" + p1 + "\""},
              {"\"502\"", "\"" + p2 + "\""},
              {"ID_KATEGORIA=\"10\"", "ID_KATEGORIA=\"" + std::to_string(group) + "\""}})
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        return Send(text);
    }

    static std::string Person(const std::string& id, const std::string& status)
    {
        return "<KLIENT ID_KLIENT=\"" + id + "\" POZYCJA=\"1\" STATUS=\"" + status +
               "\" NAZWISKO=\"x\" IMIE=\"y\"/>";
    }

    long long AddSubject(const std::string& name)
    {
        Reply r = Send("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" + name + "\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A refused
        // subject gives id 0.
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    std::string SubjectLine(long long id, const std::string& more = "")
    {
        return "<PRZEDMIOT ID_PRZEDMIOT=\"" + std::to_string(id) +
               "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" OCENA_PROMOCJA=\"1\" ZALICZENIE=\"0\" ZAL_OCENA=\"1\" "
               "ZAL_PROMOCJA=\"0\" EGZAMIN=\"0\" EGZAMIN_OCENA=\"1\" EGZAMIN_PROMOCJA=\"0\" "
               "EGZAMIN_PISEMNY=\"0\" "
               "EGZ_PISEMNY_OCENA=\"1\" EGZ_PISEMNY_PROMOCJA=\"0\" EGZAMIN_LACZNA=\"0\" "
               "EGZ_LACZNA_OCENA=\"1\" "
               "EGZ_LACZNA_PROMOCJA=\"0\" PRACA_KONCOWA=\"0\" PRACA_OCENA=\"1\" PRACA_PROMOCJA=\"0\" " +
               more + "FREKWENCJA=\"1\"/>\n";
    }

    // A grade list of two persons (501 and 502) with grades in both subjects
    // and a per-subject attendance figure; `head` is the KL_LISTA header
    // line, `subjectHead` the subject-list header and `replace` what stands
    // between the subject list and the rows.
    std::string Save(const std::string& head, const std::string& subjectHead, const std::string& replace = "",
                     const std::string& grade502 = "4")
    {
        // A successful save leaves two persons' rows, one subject list and three grades: two for
        // 501, whose physics cell is empty, and one for 502. The expected counts of 2, 1 and 3 in
        // the tests come from here. The entry under the maths id plus 100000 is the attendance
        // figure. Escaped characters and the decimal comma are there to be checked on reading
        // back.
        return "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA TYP_AKCJI=\"ZAPIS\">\n" + head +
               "<KLIENT ID_KLIENT=\"501\" POZYCJA=\"1\" NAZWISKO=\"Kowal &amp; Syn\" IMIE=\"Jan\" "
               "STATUS=\"1\"/>\n"
               "<KLIENT ID_KLIENT=\"502\" POZYCJA=\"2\" NAZWISKO=\"Nowak\" IMIE=\"Anna\" STATUS=\"2\"/>\n"
               "</KL_LISTA>\n<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\">\n" +
               subjectHead + SubjectLine(maths) + SubjectLine(physics) + "</PRZEDM_LISTA>\n" + replace +
               "<OCENA_LISTA_NOWA ID_KLIENT=\"501\" ID_OKRES=\"102025\" TYP=\"1\" STATUS=\"1\" "
               "FREKWENCJA=\"87,5\" "
               "SPRAWOWANIE=\"2\" ID_PRZEDM_ROZSZ1=\"" +
               std::to_string(physics) +
               "\" OSIAGNIECIA1=\"1 &lt; 2 &amp; &quot;olimpiada&quot;\" EGZAMIN_DATA=\"15-06-2026\" />\n"
               "<OCENA ID_PRZEDMIOT=\"" +
               std::to_string(maths) +
               "\" PRZEDM_TYP=\"1\" OCENA=\"100\" TYP_OCENY=\"1\" OCENA_OPIS=\"zwolniony &amp; "
               "&quot;inne&quot;\"/>\n"
               "<OCENA ID_PRZEDMIOT=\"" +
               std::to_string(maths + 100000) +
               "\" PRZEDM_TYP=\"1\" OCENA=\"9550\" TYP_OCENY=\"5\" OCENA_OPIS=\"\"/>\n"
               "<OCENA ID_PRZEDMIOT=\"" +
               std::to_string(physics) +
               "\" PRZEDM_TYP=\"1\" OCENA=\"\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>\n"
               "<OCENA_LISTA_NOWA ID_KLIENT=\"502\" ID_OKRES=\"102025\" TYP=\"1\" STATUS=\"2\" "
               "FREKWENCJA=\"-1\" />\n"
               "<OCENA ID_PRZEDMIOT=\"" +
               std::to_string(maths) + "\" PRZEDM_TYP=\"1\" OCENA=\"" + grade502 +
               "\" TYP_OCENY=\"1\" OCENA_OPIS=\"\"/>\n</OCENA_LISTA>";
    }

    static std::string NewHead()
    {
        // Tests replace parts of this line by exact match. NADRZEDNA directly followed by ID_ZAWOD
        // occurs here but not in the subject list header, which is how they hit the right one of
        // the two.
        return "<KL_LISTA_NOWA TYP=\"2\" ID_KATEGORIA=\"10\" ID_OKRES=\"102025\" NADRZEDNA=\"0\" "
               "ID_ZAWOD=\"0\"/>\n";
    }
    static std::string NewSubjects()
    {
        // PARINT1 starts as 1, so a later save that sends 0 can be seen to have changed the
        // subject list's header.
        return "<PRZEDM_LISTA_NOWA TYP=\"5\" ID_OKRES=\"102025\" PARINT1=\"1\" NADRZEDNA=\"0\" />\n";
    }

    // The argument is pasted behind FROM, so it may carry a WHERE clause along with the table
    // name.
    std::string Count(const std::string& table) { return Scalar("SELECT count(*) FROM " + table); }
};

// A certificate's exam day must exist: the whole list is refused.
TEST_F(GradeListsTest, ExamDayThatDoesNotExistIsRefused)
{
    std::string command = Save(NewHead(), NewSubjects());
    // Both dates are ten characters long, and only the day and month differ, so the refusal comes
    // from 31 February and not from the form of the date.
    command.replace(command.find("15-06-2026"), 10, "31-02-2026");
    Reply refused = Run(command);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.desc(), "Niepoprawna data w danych dodatkowych świadectwa: 31-02-2026");
    EXPECT_EQ(Count("SZK_OCENA_LISTA"), "0");
    EXPECT_EQ(Count("SZK_KL_LISTA"), "1") << "the register list alone";
}

// Hours of absence on a certificate are whole and never below zero, the
// unexcused ones not above all: the whole list is refused naming the field.
TEST_F(GradeListsTest, HoursOfAbsenceAreWholeAndNotNegative)
{
    const std::string total = "Liczba godzin opuszczonych", unexcused = total + " nieusprawiedliwionych";
    const std::string above = unexcused + " nie może być większa niż łączna ilość godzin opuszczonych";
    // An empty refusal marks the case that must be saved. It has to stay last, because it writes
    // two rows and each case before it expects an empty table. Unexcused hours sent without a
    // total are refused just like 5 against a total of 4, while a blank unexcused field beside a
    // total is accepted.
    const struct
    {
        std::string hours, refusal;
    } cases[] = {
        {"GODZ_OPUSZCZONE=\"-3\"", "Wartość w polu „" + total + "” nie może być ujemna"},
        {"GODZ_OPUSZCZONE=\"12abc\"", "Niepoprawna liczba w polu „" + total + "”: podaj liczbę całkowitą"},
        {"GODZ_OPUSZCZONE=\"10\" GODZ_OPUSZONE_NIEUSPRAW=\"-1\"",
         "Wartość w polu „" + unexcused + "” nie może być ujemna"},
        {"GODZ_OPUSZCZONE=\"4\" GODZ_OPUSZONE_NIEUSPRAW=\"5\"", above},
        {"GODZ_OPUSZONE_NIEUSPRAW=\"5\"", above},
        {"GODZ_OPUSZCZONE=\"10\" GODZ_OPUSZONE_NIEUSPRAW=\"\"", ""},
    };
    for (const auto& c : cases)
    {
        std::string command = Save(NewHead(), NewSubjects());
        // EGZAMIN_DATA occurs once in the text, in the row of 501, so the hours land in that
        // person's row. The added space separates them from the attribute that follows.
        command.insert(command.find("EGZAMIN_DATA="), c.hours + " ");
        Reply r = Run(command);
        // An accepted save has no description, so one comparison serves both the refused cases and
        // the accepted one.
        EXPECT_EQ(r.desc(), c.refusal) << c.hours;
        EXPECT_EQ(Count("SZK_OCENA_LISTA"), c.refusal.empty() ? "2" : "0") << c.hours;
    }
    // The bar with nothing behind it shows that the blank field was stored as empty text: in
    // standard SQL a NULL would have made the whole joined value NULL.
    EXPECT_EQ(Scalar("SELECT GODZ_OPUSZCZONE || '|' || GODZ_OPUSZONE_NIEUSPRAW FROM SZK_OCENA_LISTA WHERE "
                     "ID_KLIENT = " +
                     p1),
              "10|");
}

TEST_F(GradeListsTest, NewListIsWrittenWholeAndReadBack)
{
    Reply saved = Run(Save(NewHead(), NewSubjects()));
    ASSERT_TRUE(saved.ok()) << saved.raw;
    const long long list = saved.id();
    // The header sent no STATUS, yet the list is stored with status 1.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || ID_OKRES || '|' || STATUS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = " +
                     std::to_string(list)),
              "2|102025|1");

    // The subject list belongs to the grade list and keeps the sent order.
    const std::string own =
        Scalar("SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = " + std::to_string(list) +
               " AND TYP = 5");
    // For a subject list of TYP 5 the ID_KLIENT column holds the id of the grade list that owns
    // it, not a person. The tests find the list's own subjects through this link.
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(Scalar("SELECT PARINT1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = " + own), "1");
    // KOLEJNOSC counts from 1: maths was sent first and physics second, so position 2 must be
    // physics.
    EXPECT_EQ(Scalar("SELECT ID_PRZEDMIOT FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = " + own +
                     " AND KOLEJNOSC = 2"),
              std::to_string(physics));

    Reply grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + std::to_string(list) + "\"/>");
    ASSERT_TRUE(grades.ok()) << grades.raw;
    // The empty cell is no grade.
    EXPECT_EQ(Column(grades, "ID_KLIENT"), (std::vector<std::string>{p1, p1, p2}));
    // In the order sent: the maths grade and attendance figure of 501, then the maths grade of
    // 502. The later checks by index, [0] and [1], depend on this order.
    EXPECT_EQ(Column(grades, "OCENA"), (std::vector<std::string>{"100", "9550", "4"}));
    EXPECT_EQ(Column(grades, "OCENA_OPIS")[0], "zwolniony & \"inne\"");
    EXPECT_EQ(Column(grades, "TYP_OCENY")[1], "5");

    Reply rows = Send("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"" + std::to_string(list) + "\"/>");
    ASSERT_TRUE(rows.ok()) << rows.raw;
    EXPECT_EQ(Column(rows, "ID_KLIENT"), (std::vector<std::string>{p1, p2}));
    // Sent with a comma, as older clients wrote it: kept with a point.
    EXPECT_EQ(Column(rows, "FREKWENCJA"), (std::vector<std::string>{"87.5", "-1"}));
    EXPECT_EQ(Column(rows, "OSIAGNIECIA1")[0], "1 < 2 & \"olimpiada\"");
    // The subject was sent as an id and comes back as a name. 502 sent none, and gets an empty
    // cell rather than a missing one.
    EXPECT_EQ(Column(rows, "PRZEDM_ROZSZ1"), (std::vector<std::string>{"Fizyka", ""}));
    EXPECT_EQ(Column(rows, "EGZAMIN_DATA")[0], "15-06-2026");

    // One person's row alone, with its subject list.
    const std::string personRow = Column(grades, "ID_OCENA_LISTA")[0];
    Reply one = Send("<OCENA_LISTA TYP_AKCJI=\"DANE\" ID_OCENA_LISTA=\"" + personRow + "\"/>");
    ASSERT_TRUE(one.ok()) << one.raw;
    EXPECT_EQ(one.field("ID_KLIENT"), p1);
    // The row itself does not name a subject list in the save: the answer has to find it through
    // the grade list the row belongs to.
    EXPECT_EQ(one.field("ID_PRZEDM_LISTA"), own);
    EXPECT_EQ(one.field("SPRAWOWANIE"), "2");
    Reply byPerson = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_OCENA_LISTA=\"" + personRow + "\"/>");
    // Two of the three stored grades, since the one of 502 must be left out.
    EXPECT_EQ(byPerson.rows(), 2) << byPerson.raw;

    // -1: the columns without rows, for a new list.
    for (const char* form : {"OCENY", "LISTA_ROZW"})
    {
        Reply empty = Send(std::string("<OCENA_LISTA TYP_AKCJI=\"") + form + "\" ID_KL_LISTA=\"-1\"/>");
        ASSERT_TRUE(empty.ok()) << empty.raw;
        EXPECT_EQ(empty.rows(), 0) << form;
        // Checks that the column names are still there, beginning with ID_KLIENT, although there
        // are no rows.
        EXPECT_EQ(std::string(empty.data().child("DESC").first_child().child_value()), "ID_KLIENT") << form;
    }
}

TEST_F(GradeListsTest, StoredListSavedAgainReplacesItsRows)
{
    Reply first = Run(Save(NewHead(), NewSubjects()));
    ASSERT_TRUE(first.ok()) << first.raw;
    const std::string list = std::to_string(first.id());
    const std::string own =
        Scalar("SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = " + list + " AND TYP = 5");

    // An edit names the stored list twice, in the KL_LISTA header and in LISTA_OCEN_EDYTUJ, and
    // both carry its change counter. Both counters are read while the text is being built, before
    // anything is saved, so they agree. PARINT1 and the grade of 502 are the values that change.
    Reply again =
        Run(Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + list + "\"" + ListCounter(list) +
                     " TYP=\"2\" ID_KATEGORIA=\"10\" ID_OKRES=\"102025\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>\n",
                 "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + own + "\" TYP=\"5\" ID_KLIENT=\"" + list +
                     "\" ID_OKRES=\"102025\" PARINT1=\"0\" NADRZEDNA=\"0\" />\n",
                 "<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"" + list + "\"" + ListCounter(list) + "/>\n", "2"));
    ASSERT_TRUE(again.ok()) << again.raw;
    EXPECT_EQ(std::to_string(again.id()), list);
    // The register and the one grade list: a second save under the same id must not add a list,
    // and the rows and the subject list counted below must not double either.
    EXPECT_EQ(Count("SZK_KL_LISTA"), "2");
    EXPECT_EQ(Count("SZK_OCENA_LISTA"), "2");
    EXPECT_EQ(Count("PRZEDM_LISTA WHERE TYP = 5"), "1");
    EXPECT_EQ(Scalar("SELECT PARINT1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = " + own), "0");
    Reply grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + list + "\"/>");
    // The grade of 502 goes from 4 to 2, and there are still three grades, so the old ones were
    // replaced and not added to.
    EXPECT_EQ(Column(grades, "OCENA"), (std::vector<std::string>{"100", "9550", "2"}));

    // The deletion takes the list with its rows, grades and subject list.
    Reply gone = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ  ID_KL_LISTA=\"" + list +
                      "\" /></OCENA_LISTA>");
    ASSERT_TRUE(gone.ok()) << gone.raw;
    EXPECT_EQ(Count("SZK_KL_LISTA"), "1");
    // These two are the persons of the register from SetUp. The grade list's own two persons are
    // gone, and the register it stood beside is untouched.
    EXPECT_EQ(Count("SZK_KL_LISTA_OSOBA"), "2");
    // Some entries bring their own WHERE clause, which Count pastes in unchanged. Positions that
    // belong to a TYP 6 subject list are left out, so what is counted is anything the deletion
    // left behind.
    for (const char* table : {"SZK_OCENA_LISTA", "SZK_OCENA", "PRZEDM_LISTA WHERE TYP = 5",
                              "PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA NOT IN (SELECT ID_PRZEDM_LISTA FROM "
                              "PRZEDM_LISTA WHERE TYP = 6)"})
        EXPECT_EQ(Count(table), "0") << table;
}

// Two workstations (processes of their own) read one stored list; the first
// save is kept, the second, naming the counter it read, is refused whole;
// a save naming no counter is refused too.
TEST_F(GradeListsTest, SecondSaveOfAStaleListIsRefusedAndTheFirstKept)
{
    Reply first = Run(Save(NewHead(), NewSubjects()));
    ASSERT_TRUE(first.ok()) << first.raw;
    const std::string list = std::to_string(first.id());
    const std::string own =
        Scalar("SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = " + list + " AND TYP = 5");
    // The counter is passed as ready attribute text and goes into both elements that name the
    // grade list, so an empty string leaves it out of both. The subject list sent inside the
    // compound save names no counter of its own.
    const auto saveWith = [&](const std::string& counter, const std::string& grade)
    {
        return Run(
            Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + list + "\"" + counter +
                     " TYP=\"2\" ID_KATEGORIA=\"10\" ID_OKRES=\"102025\" NADRZEDNA=\"0\" ID_ZAWOD=\"0\"/>\n",
                 "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + own + "\" TYP=\"5\" ID_KLIENT=\"" + list +
                     "\" ID_OKRES=\"102025\" PARINT1=\"1\" NADRZEDNA=\"0\" />\n",
                 "<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"" + list + "\"" + counter + "/>\n", grade));
    };
    // Taken before any of the saves, so it stands for the copy both workstations read.
    const std::string read = ListCounter(list);
    EXPECT_EQ(saveWith("", "3").desc(), kMsgNoChangeCounter);
    // Its own subject list sent on its own, as no window sends it: it names
    // the subject list's counter.
    const auto alone = [&](const std::string& counter)
    {
        // Sends one subject where two are stored. If such a save got through, the position count
        // checked below would drop from 2 to 1.
        return Send("<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + own + "\"" +
                    counter + " PARINT1=\"0\"/>" + SubjectLine(physics) + "</PRZEDM_LISTA>");
    };
    // Read before the other workstation saves, so that it is out of date afterwards. It is built
    // with its leading space, ready to follow the id attribute.
    const std::string ownRead =
        " ZMIANA_NR=\"" +
        Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + own + "\"/>").field("ZMIANA_NR") + "\"";

    // The other process saves the grade 5 with the counter that is still current. If that fails
    // the test stops here, as the refusals below would prove nothing.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation([&] { return saveWith(read, "5").ok(); }));

    EXPECT_EQ(alone("").desc(), kMsgNoChangeCounter);
    // The other workstation saved the whole grade list and not the subject list by itself, yet the
    // subject list's counter must have moved with it.
    EXPECT_EQ(alone(ownRead).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Count("PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = " + own), "2");

    EXPECT_EQ(saveWith(read, "2").desc(), kMsgChangedByAnother);
    Reply grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + list + "\"/>");
    // The 5 of the other workstation stands: the refused save tried to write 2 and must not have
    // changed any of the grades.
    EXPECT_EQ(Column(grades, "OCENA"), (std::vector<std::string>{"100", "9550", "5"}));
    // Read again, the second workstation's save goes through.
    EXPECT_TRUE(saveWith(ListCounter(list), "2").ok());
    grades = Send("<OCENA_LISTA TYP_AKCJI=\"OCENY\" ID_KL_LISTA=\"" + list + "\"/>");
    EXPECT_EQ(Column(grades, "OCENA"), (std::vector<std::string>{"100", "9550", "2"}));
}

TEST_F(GradeListsTest, WritesNeedAGradeListRight)
{
    // The check of rights has to be switched on first, since the refusal expected for the first
    // operator depends on it.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    struct Case
    {
        const char* user;
        const char* right;
        bool allowed;
    };
    // All three operators are set up before anyone logs in, because after LogIn the commands are
    // sent as the operator under test. Each gets a single right, so the result shows that 1441 or
    // 1442 is enough alone and that 1256 is not.
    for (const Case& c :
         {Case{"bez", "1256", false}, Case{"biezace", "1441", true}, Case{"historia", "1442", true}})
    {
        const long long op = AddOperator(c.user, "haslo");
        ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"" + std::to_string(op) +
                         "\" TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"" + c.right +
                         "\" WARTOSC=\"1\"/></PRAWA>")
                        .ok());
    }
    for (const Case& c :
         {Case{"bez", "1256", false}, Case{"biezace", "1441", true}, Case{"historia", "1442", true}})
    {
        ASSERT_TRUE(LogIn(c.user, "haslo").ok());
        Reply r = Run(Save(NewHead(), NewSubjects()));
        EXPECT_EQ(r.ok(), c.allowed) << c.user << " " << r.raw;
        if (r.ok())
        {
            // Deleting needs the right as well, so the operator who could save must be able to
            // delete. It also clears the table for the next operator.
            Reply gone = Send("<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ ID_KL_LISTA=\"" +
                              std::to_string(r.id()) + "\"/></OCENA_LISTA>");
            EXPECT_TRUE(gone.ok()) << gone.raw;
        }
        else
            EXPECT_EQ(r.desc(), "Brak uprawnień do wykonania tej operacji");
    }
}

TEST_F(GradeListsTest, FaultySavesAreRefusedWithNothingWritten)
{
    // One good list is stored first. It supplies a real foreign list and subject list for the
    // faulty cases, and it is the baseline of 2 lists, 2 rows, 3 grades and 1 subject list that no
    // case may change.
    Reply other = Run(Save(NewHead(), NewSubjects()));
    ASSERT_TRUE(other.ok()) << other.raw;
    const std::string otherList = std::to_string(other.id());
    const std::string otherOwn =
        Scalar("SELECT ID_PRZEDM_LISTA FROM PRZEDM_LISTA WHERE ID_KLIENT = " + otherList + " AND TYP = 5");
    const std::string good = Save(NewHead(), NewSubjects());
    // Changes the first match in a fresh copy of the good text. If the pattern is not found the
    // case is reported, because the unaltered command would be accepted and the case would test
    // nothing.
    auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The pattern includes ID_ZAWOD so that the list header gets the register as its parent, and
    // not the subject list header, which also has a NADRZEDNA of 0.
    const std::string fromRegister =
        replaced("NADRZEDNA=\"0\" ID_ZAWOD", "NADRZEDNA=\"" + std::to_string(registerList) + "\" ID_ZAWOD");
    const std::string outsider = Pupil("Obcy");
    // Apart from the deletion, each command is the good text with a change made to it. The numbers
    // 777, 999 and 999999 are not among those Run replaces, so they reach the engine as written.
    const struct
    {
        const char* what;
        std::string command;
    } cases[] = {
        {"a register list type", replaced("TYP=\"2\" ID_KATEGORIA", "TYP=\"1\" ID_KATEGORIA")},
        {"a person twice", replaced("ID_KLIENT=\"502\" POZYCJA", "ID_KLIENT=\"501\" POZYCJA")},
        {"a row of a person not on the list",
         replaced("<OCENA_LISTA_NOWA ID_KLIENT=\"502\"", "<OCENA_LISTA_NOWA ID_KLIENT=\"777\"")},
        {"a subject twice", replaced(SubjectLine(physics), SubjectLine(maths))},
        {"another list's subject list",
         replaced(NewSubjects(), "<PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + otherOwn + "\" TYP=\"5\" />\n")},
        {"an unknown group", replaced("TYP=\"2\" ID_KATEGORIA=\"10\"", "TYP=\"2\" ID_KATEGORIA=\"999999\"")},
        {"an unknown person", replaced("ID_KLIENT=\"502\" POZYCJA", "ID_KLIENT=\"999999\" POZYCJA")},
        {"a person not on the register",
         fromRegister.substr(0, fromRegister.find("ID_KLIENT=\"502\" POZYCJA")) + "ID_KLIENT=\"" + outsider +
             "\" POZYCJA" + fromRegister.substr(fromRegister.find("ID_KLIENT=\"502\" POZYCJA") + 24)},
        {"a parent that is no register",
         replaced("NADRZEDNA=\"0\" ID_ZAWOD", "NADRZEDNA=\"" + otherList + "\" ID_ZAWOD")},
        {"a grade before any row",
         replaced("<OCENA_LISTA_NOWA ID_KLIENT=\"501\"",
                  "<OCENA ID_PRZEDMIOT=\"1\" /><OCENA_LISTA_NOWA ID_KLIENT=\"501\"")},
        {"an unknown element", replaced("</OCENA_LISTA>", "<KLIENT_USUN ID_KLIENT=\"501\"/></OCENA_LISTA>")},
        {"replacing another kind of list",
         replaced("<OCENA_LISTA_NOWA ID_KLIENT=\"501\"",
                  "<LISTA_OCEN_EDYTUJ ID_KL_LISTA=\"999\"/><OCENA_LISTA_NOWA ID_KLIENT=\"501\"")},
        {"a deletion of no grade list",
         "<OCENA_LISTA TYP_AKCJI=\"ZAPIS\"><LISTA_OCEN_SKASUJ ID_KL_LISTA=\"999\" /></OCENA_LISTA>"},
    };
    for (const auto& c : cases)
    {
        Reply r = Run(c.command);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.desc().empty()) << c.what;
        // Counted after every case rather than once at the end, so that a partly written save is
        // reported under the name of the case that caused it.
        EXPECT_EQ(Count("SZK_KL_LISTA"), "2") << c.what;
        EXPECT_EQ(Count("SZK_OCENA_LISTA"), "2") << c.what;
        EXPECT_EQ(Count("SZK_OCENA"), "3") << c.what;
        EXPECT_EQ(Count("PRZEDM_LISTA WHERE TYP = 5"), "1") << c.what;
    }
    // Made from the register whose persons it holds, the list is written.
    Reply made = Run(fromRegister);
    EXPECT_TRUE(made.ok()) << made.raw;
}

// A grade keeps a typed text's bound: a longer one refuses the whole save.
TEST_F(GradeListsTest, AGradeOverItsBoundRefusesTheSave)
{
    // One character over the bound. The long grade belongs to 502 and is the last one in the text,
    // so the refusal must also leave no trace of the rows and grades that stand before it.
    const Reply r = Run(Save(NewHead(), NewSubjects(), "", std::string(65536, '5')));
    // The raw reply is cut to 300 characters to keep a failure message readable should the reply
    // repeat the long text.
    EXPECT_EQ(r.desc(), "Pole „Ocena” może mieć najwyżej 65535 znaków") << r.raw.substr(0, 300);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_OCENA"), "0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_OCENA_LISTA"), "0");
}

// A list's description keeps a typed text's bound; nothing is stored.
TEST_F(GradeListsTest, AListsDescriptionOverItsBoundIsRefused)
{
    // The count is taken before the attempt and compared afterwards, so the check does not depend
    // on how many lists SetUp makes.
    const std::string lists = Scalar("SELECT count(*) FROM SZK_KL_LISTA");
    // The text already holds the fixture's real ids, so it goes through Send without Run. The
    // description of 65536 characters is one more than allowed.
    const Reply r = Send("<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"102025\" ID_KATEGORIA=\"" +
                         std::to_string(group) + "\" TYP=\"1\" STATUS=\"1\" OPIS=\"" +
                         std::string(65536, 'x') + "\"/>" + Person(p1, "1") + "</KL_LISTA>");
    EXPECT_EQ(r.desc(), "Pole „Opis” może mieć najwyżej 65535 znaków") << r.raw.substr(0, 300);
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), lists);
}

} // namespace
} // namespace szk::engine::test
