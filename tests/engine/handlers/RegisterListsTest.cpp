// Register lists (KL_LISTA): class registers saved and read back in list
// order, one active register of a group and period, struck-off persons and
// earlier occurrences, the check against other registers, deleting and
// restoring under the rights, attendance lists found by day whatever the
// date format, locked monthly lists, and the mapped filters.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// The exact refusal text for a missing right. Tests compare desc() with it word for word, so a
// save refused for some other rule, such as a bad header, doesn't pass as a rights refusal.
constexpr const char* kNoRight = "Brak uprawnień do wykonania tej operacji";

// Builds the register commands as XML text and sends them through the program, then checks the
// replies and, through Scalar, the stored rows. Group ids are kept as numbers; pupil ids as text,
// since they are pasted into commands and compared with reply columns.
class RegisterListsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already send commands.
        HandlerFixture::SetUp();
        // Direction Technikum with groups 1A and 1B; pupils Nowak, Adamska (on
        // leave) and Kowal (struck off the school) in 1A, Zieliński in 1B.
        g11 = Group(1, "Technikum");
        // The nesting matters later: paths are expected as Szkoła/Technikum/1A, and a listing of
        // g11 with its subordinate groups must reach the register of 1A.
        g12 = Group(g11, "1A");
        g13 = Group(g11, "1B");
        s12 = std::to_string(g12);
        // The last argument is the client's own status, which is separate from the status a person
        // has on a list. Status 10 here comes back as KL_STATUS, and the pupil with status 4 must
        // stay out of the members proposed for a new list.
        p101 = Pupil("Nowak", "Ewa", g12, 1);
        p102 = Pupil("Adamska", "Ola", g12, 10);
        p103 = Pupil("Zieliński", "Jan", g13, 1);
        p104 = Pupil("Kowal", "Piotr", g12, 4);
        // The period is asked from the program instead of being written down, so the tests follow
        // whatever date it works with. If the reply has no ID_OKRES, Field gives an empty text and
        // stoll throws, which fails the test at once.
        current =
            std::stoll(Field(Send("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"" + s12 + "\"/>"), "ID_OKRES"));
    }

    // Creates a group under the parent and returns its id. A refusal is recorded as a failure and
    // gives 0. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    long long Group(long long parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // A pupil added as the new-pupil window adds one; the client id.
    std::string Pupil(const std::string& surname, const std::string& name, long long group, int status)
    {
        // Person and client are created in one transaction, the client element following the
        // person it belongs to.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname + "\" IMIE=\"" + name +
                       "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(group) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + std::to_string(status) + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    // Text of the first element with this name at any depth of the reply. A missing element and an
    // empty one both give an empty text, so a comparison with "" cannot tell them apart.
    static std::string Field(const Reply& r, const char* name)
    {
        pugi::xpath_node n = r.data().select_node((std::string(".//") + name).c_str());
        return n ? n.node().child_value() : "";
    }

    // Wraps one save. The body is a header command (new, edit, delete, purge or change of status),
    // followed for a new or edited list by its persons; persons without a header before them are
    // refused.
    static std::string Save(const std::string& body)
    {
        return "<KL_LISTA TYP_AKCJI=\"ZAPIS\">" + body + "</KL_LISTA>";
    }

    // Header of a new active list. The text in more goes into the tag as it stands, so it must be
    // complete attributes with their values already escaped: OPIS for a register, also DATA for
    // the attendance kinds 9 and 10.
    static std::string New(long long group, long long period, int kind, const std::string& more = "")
    {
        return "<KL_LISTA_NOWA ID_OKRES=\"" + std::to_string(period) + "\" ID_KATEGORIA=\"" +
               std::to_string(group) + "\" TYP=\"" + std::to_string(kind) + "\" STATUS=\"1\" " + more + "/>";
    }

    // One person of a list. A minus before the id marks an earlier occurrence of the same person,
    // and for attendance kinds the status carries the attendance value. The default position 9 and
    // the names x and y are filler: reading back must show the sent order and the real names.
    static std::string Person(const std::string& id, const std::string& status, int position = 9)
    {
        return "<KLIENT ID_KLIENT=\"" + id + "\" POZYCJA=\"" + std::to_string(position) + "\" STATUS=\"" +
               status + "\" NAZWISKO=\"x\" IMIE=\"y\"/>";
    }

    // Takes the newest list of the group, period and kind. A deleted register keeps its row, so
    // there can be several, and the highest id is the one saved last.
    std::string ListId(long long group, long long period, int kind = 1)
    {
        return Scalar(
            "SELECT max(ID_KL_LISTA) FROM SZK_KL_LISTA WHERE ID_KATEGORIA = " + std::to_string(group) +
            " AND ID_OKRES = " + std::to_string(period) + " AND TYP = " + std::to_string(kind));
    }

    // A class register of group 1A in the period with the given persons; its id.
    std::string Register(long long period, const std::string& persons, const std::string& description = "1A")
    {
        // The description is put into the attribute unchanged, so a caller escapes quotes and
        // ampersands himself. It saves as whoever is logged in, which after Grant is the clerk.
        Reply r = Send(Save(New(g12, period, 1, "OPIS=\"" + description + "\"") + persons));
        EXPECT_TRUE(r.ok()) << r.raw;
        return ListId(g12, period);
    }

    // Rights control on and operator jnowak, logged in, holding the rights.
    void OperatorWithRights(std::initializer_list<int> rights)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test would go
        // on without the rights control.
        ASSERT_TRUE(
            Send(
                "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
                .ok());
        // The id must be stored before Grant, which writes the rights of the operator held in
        // clerk.
        clerk = AddOperator("jnowak", "haslo1");
        Grant(rights);
    }

    // The clerk's rights replaced, through the rights dialog's command sent by
    // the administrator; the clerk logged in again. He always holds the
    // group's register lists ("Listy dziennikowe", "Listy historyczne"),
    // whose window saves them.
    void Grant(std::initializer_list<int> rights)
    {
        // The administrator has to be logged in here, as the previous call left the clerk's
        // session open.
        ASSERT_TRUE(LogIn("admin", "tajne").ok());
        std::string text = "<PRAWA TYP_AKCJI=\"ZAPIS\">" + OwnListHead(clerk, " POZIOM_ADM=\"0\"") +
                           "<PRAWO ID=\"1434\" WARTOSC=\"1\"/><PRAWO ID=\"1439\" WARTOSC=\"1\"/>";
        // The command lists the full set, so a right not named is taken away. Grant({1721}) sends
        // 1434, 1439 and 1721; a following Grant({}) sends only the first two, and 1721 is gone.
        for (int right : rights)
            text += "<PRAWO ID=\"" + std::to_string(right) + "\" WARTOSC=\"1\"/>";
        ASSERT_TRUE(Send(text + "</PRAWA>").ok());
        // Every command the test sends after Grant therefore runs as the clerk, until somebody
        // else logs in.
        ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    }

    // The clerk stays 0 until OperatorWithRights is called; tests without rights control don't use
    // it.
    long long current = 0, clerk = 0, g11 = 0, g12 = 0, g13 = 0;
    std::string s12, p101, p102, p103, p104;
};

TEST_F(RegisterListsTest, ClassRegisterIsStoredInListOrderAndReadBack)
{
    // Both persons claim position 5 and Adamska is sent first, so only the order of the elements
    // can decide. The description holds a quote, an ampersand and angle brackets as entities, to
    // show that they come back as the characters themselves.
    const std::string id = Register(current, Person(p102, "1", 5) + Person(p101, "2", 5),
                                    "Dziennik &quot;A&quot; &amp; &lt;b&gt;");
    Reply head = Send("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(head.ok()) << head.raw;
    EXPECT_EQ(Field(head, "OPIS"), "Dziennik \"A\" & <b>");
    EXPECT_EQ(Field(head, "ID_KATEGORIA"), s12);
    EXPECT_EQ(Field(head, "STATUS"), "1");

    // Positions run 1 to n in the order sent, whatever the positions said.
    Reply persons = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(persons.ok()) << persons.raw;
    EXPECT_EQ(Column(persons, "ID_KLIENT"), (std::vector<std::string>{p102, p101}));
    EXPECT_EQ(Column(persons, "POZYCJA"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(persons, "STATUS"), (std::vector<std::string>{"1", "2"}));
    // The names come from the persons' own records, since the command sent only x and y.
    EXPECT_EQ(Column(persons, "NAZWISKO"), (std::vector<std::string>{"Adamska", "Nowak"}));
    // The client's status from SetUp, 10 and 1, stands beside the status on the list, 1 and 2; the
    // two must not be mixed up.
    EXPECT_EQ(Column(persons, "KL_STATUS"), (std::vector<std::string>{"10", "1"}));

    // The lookup answers with the bare id as text. For a group without a register, as 1B below, it
    // answers 0 and not an error.
    Reply found = Send("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"" + s12 + "\" ID_OKRES=\"" +
                       std::to_string(current) + "\" TYP=\"1\" STATUS=\"1\"/>");
    EXPECT_EQ(found.data().text().as_string(), id);
    Reply none = Send("<KL_LISTA TYP_AKCJI=\"ID\" ID_KATEGORIA=\"" + std::to_string(g13) + "\" ID_OKRES=\"" +
                      std::to_string(current) + "\" TYP=\"1\" STATUS=\"1\"/>");
    EXPECT_EQ(std::string(none.data().text().as_string()), "0");

    // The empty table of a new list still carries the columns.
    Reply empty = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"-1\"/>");
    ASSERT_TRUE(empty.ok());
    // Counts the column cells of the description row; a caller can build its table from them even
    // when there are no persons.
    EXPECT_EQ(std::distance(empty.data().child("DESC").children("td").begin(),
                            empty.data().child("DESC").children("td").end()),
              7);
    EXPECT_TRUE(Column(empty, "ID_KLIENT").empty());
}

TEST_F(RegisterListsTest, HeaderRulesRefuseWhatCannotBeARegister)
{
    const std::string period = std::to_string(current);
    // The only list stored before the refusals. It makes the first case a duplicate and is the one
    // row the count below must find.
    Register(current, Person(p101, "1"));
    // Each case breaks one rule and is matched with that rule's message. Most use 1B, which has no
    // register, so the rule about a second active register cannot answer in place of the one
    // meant.
    const struct
    {
        std::string command, error;
    } cases[] = {
        {Save(New(g12, current, 1, "OPIS=\"drugi\"") + Person(p102, "1")),
         "Lista dziennikowa grupy dla tego okresu szkolnego już istnieje"},
        {Save(New(g13, current, 1, "OPIS=\"  \"") + Person(p103, "1")), "Podaj opis dziennika"},
        {Save(New(g13, 0, 1, "OPIS=\"x\"") + Person(p103, "1")), "Niepoprawny okres szkolny"},
        {Save(New(99, current, 1, "OPIS=\"x\"") + Person(p103, "1")), "Nie znaleziono grupy"},
        {Save(New(g13, current, 8, "OPIS=\"x\"")), "Nieznany rodzaj listy"},
        {Save(Person(p103, "1")), "Lista osób musi następować po nagłówku listy"},
        {Save(New(g13, current, 1, "OPIS=\"x\"") + Person(p103, "1") + Person(p103, "2")),
         "Osoba występuje na liście więcej niż raz"},
        {Save(New(g13, current, 1, "OPIS=\"x\"") + Person(p103, "3")), "Niepoprawny stan osoby na liście"},
        {Save(New(g13, current, 1, "OPIS=\"x\"") + Person("999", "1")), "Nie znaleziono osoby"},
        {Save(New(g13, current, 1, "OPIS=\"x\"") + Person("-" + p103, "1")),
         "Wcześniejsze wystąpienie osoby na liście musi być skreślone"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.command).desc(), c.error) << c.command;
    // Several cases have a good header and a bad person. The count of one shows that the header is
    // not left behind when a later element is refused.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "1");
    // Another period of the same group is a register of its own.
    Reply other = Send(Save(New(g12, 102000, 1, "OPIS=\"stary\"") + Person(p101, "1")));
    EXPECT_TRUE(other.ok()) << other.raw;
}

TEST_F(RegisterListsTest, StruckOffPersonComesBackAsAFurtherOccurrenceUnderRight1721)
{
    const std::string id = Register(current, Person(p101, "1") + Person(p102, "1"));
    // A lambda, so that ListCounter is asked again before each save. A text built once would keep
    // the counter from before the first edit.
    const auto edit = [&]
    {
        return "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + id + "\"" + ListCounter(id) + " ID_OKRES=\"" +
               std::to_string(current) + "\" ID_KATEGORIA=\"" + s12 +
               "\" TYP=\"1\" STATUS=\"1\" OPIS=\"1A\"/>";
    };
    // Struck off, then removed: the list keeps what was sent.
    ASSERT_TRUE(Send(Save(edit() + Person(p101, "2") + Person(p102, "1"))).ok());
    // Leaving Nowak out of the sent persons removes his row; an edit replaces the whole list and
    // doesn't merge with it.
    ASSERT_TRUE(Send(Save(edit() + Person(p102, "1"))).ok());
    // Joins every stored person as id:status. With one list in the table the result must be the
    // single pair for Adamska, status 1.
    EXPECT_EQ(Scalar("SELECT group_concat(ID_KLIENT || ':' || STATUS, ',') FROM SZK_KL_LISTA_OSOBA"),
              p102 + ":1");
    // Sets the scene for her return: Adamska is struck off and Nowak active again, saved while the
    // rights control is still off.
    ASSERT_TRUE(Send(Save(edit() + Person(p102, "2") + Person(p101, "1"))).ok());

    OperatorWithRights({});
    // Adamska stands here twice: struck off at position 1 under the negative id, active at
    // position 3 under the plain one. The minus keeps this from being refused as a person listed
    // more than once.
    const auto again = [&]
    { return Save(edit() + Person("-" + p102, "2") + Person(p101, "1") + Person(p102, "1")); };
    // The clerk may save register lists, so only the further occurrence can be the reason for this
    // refusal.
    EXPECT_EQ(Send(again()).desc(), kNoRight);
    Grant({1721});
    ASSERT_TRUE(Send(again()).ok());
    Grant({});
    // An occurrence stored already needs the right no more.
    ASSERT_TRUE(Send(again()).ok());
    Reply persons = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\"/>");
    // The minus is kept on reading, while the name is still found for the person behind it.
    EXPECT_EQ(Column(persons, "ID_KLIENT"), (std::vector<std::string>{"-" + p102, p101, p102}));
    EXPECT_EQ(Column(persons, "NAZWISKO"), (std::vector<std::string>{"Adamska", "Nowak", "Adamska"}));

    // A learner's registers name both occurrences.
    Reply mine = Send("<KL_LISTA WARIANT=\"DZIENNIK\" TYP_AKCJI=\"LISTA\" ID_KLIENT=\"" + p102 + "\"/>");
    // Positions 1 and 3 are her two rows of the same register, with Nowak at 2 between them.
    EXPECT_EQ(Column(mine, "POZYCJA"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Column(mine, "SCIEZKA").at(0), "Szkoła/Technikum/1A");
}

TEST_F(RegisterListsTest, CheckFindsPersonsOnAnotherActiveRegisterOfThePeriod)
{
    // Nowak is active on this register and Adamska struck off, which lets the check below tell the
    // two apart.
    const std::string first = Register(current, Person(p101, "1") + Person(p102, "2"), "Pierwszy");
    // Asks for conflicts without saving anything. The list id names the list to leave out; 0 is
    // sent for one that isn't stored yet.
    auto check = [&](const std::string& list, const std::string& persons)
    {
        Reply r = Send("<KL_LISTA TYP_AKCJI=\"KONTROLA\" ID_KL_LISTA=\"" + list + "\" ID_OKRES=\"" +
                       std::to_string(current) + "\" TYP=\"1\" >" + persons + "</KL_LISTA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r;
    };
    Reply conflicts = check("0", "<KLIENT ID_KLIENT=\"" + p101 + "\" /><KLIENT ID_KLIENT=\"" + p102 +
                                     "\" /><KLIENT ID_KLIENT=\"" + p103 + "\" />");
    // Of the three persons asked about only Nowak conflicts: Adamska is struck off there, and
    // Zieliński is on no register.
    EXPECT_EQ(Column(conflicts, "NAZWISKO"), (std::vector<std::string>{"Nowak"}));
    EXPECT_EQ(Column(conflicts, "OPIS"), (std::vector<std::string>{"Pierwszy"}));
    EXPECT_EQ(Column(conflicts, "SCIEZKA"), (std::vector<std::string>{"Szkoła/Technikum/1A"}));
    EXPECT_EQ(Column(conflicts, "ID_OKRES"), (std::vector<std::string>{std::to_string(current)}));
    // The list itself is no conflict, nor a deleted one.
    EXPECT_TRUE(Column(check(first, "<KLIENT ID_KLIENT=\"" + p101 + "\" />"), "NAZWISKO").empty());
    // Deleting is enough to free Nowak for another register, though the row of the deleted list
    // remains.
    ASSERT_TRUE(Send(Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + first + "\" />")).ok());
    EXPECT_TRUE(Column(check("0", "<KLIENT ID_KLIENT=\"" + p101 + "\" />"), "NAZWISKO").empty());
}

TEST_F(RegisterListsTest, DeletingRestoringAndEditingHistoricalRegistersNeedTheirRights)
{
    // Both registers are saved before the rights control goes on, one for an earlier period and
    // one for the current. The earlier one gets the lower id.
    const std::string old = Register(102000, Person(p101, "1"), "stary");
    const std::string now = Register(current, Person(p101, "1"), "obecny");
    const auto editOld = [&]
    {
        return Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + old + "\"" + ListCounter(old) +
                    " ID_OKRES=\"102000\" ID_KATEGORIA=\"" + s12 + "\" TYP=\"1\" STATUS=\"1\" OPIS=\"x\"/>" +
                    Person(p101, "1"));
    };
    const auto editNow = [&]
    {
        return Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + now + "\"" + ListCounter(now) + " ID_OKRES=\"" +
                    std::to_string(current) + "\" ID_KATEGORIA=\"" + s12 +
                    "\" TYP=\"1\" STATUS=\"1\" OPIS=\"y\"/>" + Person(p101, "1"));
    };
    // Deleting and restoring carry no counter, so their text can be built once, unlike the two
    // edits above.
    const std::string remove = Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + old + "\" />");
    const std::string restore = Save("<KL_LISTA_STATUS_ZMIEN  ID_KL_LISTA=\"" + old + "\" STATUS=\"1\"/>");
    OperatorWithRights({});
    EXPECT_EQ(Send(editOld()).desc(), kNoRight);
    // The current register needs nothing beyond the clerk's basic rights, which shows that the
    // refusal just before was about the period.
    EXPECT_TRUE(Send(editNow()).ok());
    EXPECT_EQ(Send(remove).desc(), kNoRight);
    // The two rights are given together, so this test shows that they suffice for the edit and the
    // delete, not which of them covers which.
    Grant({1699, 1700});
    EXPECT_TRUE(Send(editOld()).ok());
    ASSERT_TRUE(Send(remove).ok());
    // This delete only sets the status to 2. The row stays, and restoring can bring it back.
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = " + old), "2");

    // Deleted lists are listed only when every status is asked for.
    const std::string list =
        "<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + s12 + "\" KOLEJNOSC=\"OKRES\" TYP=\"1\"";
    // The command text is left open so that the status can be added or left out. With status 1
    // only the current register appears; without it the deleted one comes too, first because the
    // order is by period.
    EXPECT_EQ(Column(Send(list + " STATUS=\"1\"/>"), "ID_KL_LISTA"), (std::vector<std::string>{now}));
    Reply all = Send(list + " />");
    EXPECT_EQ(Column(all, "ID_KL_LISTA"), (std::vector<std::string>{old, now}));
    EXPECT_EQ(Column(all, "OKRES").at(0), "Rok szkolny 2000/2001 semestr 1");

    // The rights that allowed editing and deleting don't include restoring; that passes only once
    // 1701 is added.
    EXPECT_EQ(Send(restore).desc(), kNoRight);
    Grant({1699, 1700, 1701});
    ASSERT_TRUE(Send(restore).ok());
    EXPECT_EQ(Scalar("SELECT STATUS FROM SZK_KL_LISTA WHERE ID_KL_LISTA = " + old), "1");

    // A deleted register cannot come back beside another active one.
    ASSERT_TRUE(Send(Save("<KL_LISTA_USUN  ID_KL_LISTA=\"" + now + "\" />")).ok());
    // A new register is accepted here because the deleted one no longer counts as the active list
    // of the group and period.
    Register(current, Person(p102, "1"), "nowy");
    // The clerk holds 1701 by now, so the refusal comes from the rule of one active register and
    // not from the rights.
    EXPECT_EQ(Send(Save("<KL_LISTA_STATUS_ZMIEN  ID_KL_LISTA=\"" + now + "\" STATUS=\"1\"/>")).desc(),
              "Lista dziennikowa grupy dla tego okresu szkolnego już istnieje");
}

// Covers the two attendance kinds: 9, a list of one day with 1 or 0 for each person, and 10, a
// list of one month with a percentage.
TEST_F(RegisterListsTest, AttendanceDayIsOneListWhateverTheDateFormat)
{
    // The days lie in the autumn semester of 2024/2025.
    const long long autumn = 102024;
    const std::string period = std::to_string(autumn);
    ASSERT_TRUE(Send(Save(New(g12, autumn, 9, "OPIS=\"obecni 1 z 2\" DATA=\"15-01-2025\"") +
                          Person(p101, "1") + Person(p102, "0")))
                    .ok());
    // 15-01-2025 and 2025-01-15 are the same day, so the second list is a duplicate. Dates have to
    // be compared after parsing, not as the texts sent.
    EXPECT_EQ(Send(Save(New(g12, autumn, 9, "OPIS=\"\" DATA=\"2025-01-15\"") + Person(p101, "1"))).desc(),
              "Lista frekwencji dla wybranej daty jest już zapisana");
    // Day 31 of February has the right form but doesn't exist; it must be refused, not rolled over
    // into March.
    EXPECT_EQ(Send(Save(New(g12, autumn, 9, "OPIS=\"\" DATA=\"31-02-2025\""))).desc(),
              "Niepoprawna data listy frekwencji");
    EXPECT_EQ(Send(Save(New(g12, autumn, 9, "OPIS=\"\" DATA=\"2025-01-16\"") + Person(p101, "2"))).desc(),
              "Niepoprawna wartość frekwencji");
    // Saved after the 15th although it is the earlier day, so the listing below can only be right
    // if it sorts by date and not by id.
    ASSERT_TRUE(Send(Save(New(g12, autumn, 9, "OPIS=\"\" DATA=\"2025-01-14\"") + Person(p101, "1"))).ok());
    // Another group keeps its own list of the day.
    ASSERT_TRUE(Send(Save(New(g13, autumn, 9, "OPIS=\"\" DATA=\"15-01-2025\"") + Person(p103, "1"))).ok());
    // A day of another period is refused, new or moved there.
    EXPECT_EQ(Send(Save(New(g12, autumn, 9, "OPIS=\"\" DATA=\"2025-02-03\"") + Person(p101, "1"))).desc(),
              "Data listy frekwencji nie należy do okresu szkolnego listy");
    // The table holds dates as year-month-day whatever form was sent, and only one list has this
    // day.
    const std::string day = Scalar("SELECT ID_KL_LISTA FROM SZK_KL_LISTA WHERE DATA = '2025-01-14'");
    // The edit sends a new date and no period, so the date has to be judged against the period
    // stored with the list.
    EXPECT_EQ(Send(Save("<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + day + "\"" + ListCounter(day) +
                        " DATA=\"2024-06-14\"/>"))
                  .desc(),
              "Data listy frekwencji nie należy do okresu szkolnego listy");

    Reply days = Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + s12 + "\" ID_OKRES=\"" + period +
                      "\" TYP=\"9\" KOLEJNOSC=\"DATA\"/>");
    // The list of 1B for the 15th isn't among these, as the listing is for one group.
    EXPECT_EQ(Column(days, "DATA"), (std::vector<std::string>{"14-01-2025", "15-01-2025"}));
    // Changes how dates are written in replies. The stored rows stay as they are, and the same
    // listing must now show year-month-day.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\"><USTAWIENIA FormatDat=\"2\"/></OPCJE>").ok());
    days = Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + s12 + "\" ID_OKRES=\"" + period +
                "\" TYP=\"9\" KOLEJNOSC=\"DATA\"/>");
    EXPECT_EQ(Column(days, "DATA"), (std::vector<std::string>{"2025-01-14", "2025-01-15"}));

    // Monthly lists keep hundredths of a per cent and stand on the month's first day.
    ASSERT_TRUE(Send(Save(New(g12, current, 10, "OPIS=\"\" DATA=\"2025-01-20\"") + Person(p101, "9550") +
                          Person(p102, "")))
                    .ok());
    const std::string month = ListId(g12, current, 10);
    EXPECT_EQ(Field(Send("<KL_LISTA TYP_AKCJI=\"DANE\" ID_KL_LISTA=\"" + month + "\"/>"), "DATA"),
              "2025-01-01");
    Reply values = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + month + "\"/>");
    // 9550 stands for 95.50 per cent. An empty value stays empty and doesn't turn into 0, which
    // would mean absent all month.
    EXPECT_EQ(Column(values, "WARTOSC"), (std::vector<std::string>{"9550", ""}));
    // The first list was sent with 20 January and stored under 1 January, so any other date in
    // January meets it as a duplicate.
    EXPECT_EQ(Send(Save(New(g12, current, 10, "OPIS=\"\" DATA=\"01-01-2025\""))).desc(),
              "Lista frekwencji dla wybranego miesiąca jest już zapisana");
    // 10001 would be 100.01 per cent, just over the limit of 10000.
    EXPECT_EQ(
        Send(Save(New(g12, current, 10, "OPIS=\"\" DATA=\"2025-02-01\"") + Person(p101, "10001"))).desc(),
        "Niepoprawna wartość frekwencji");
}

TEST_F(RegisterListsTest, LockedMonthlyListsAreNotDeleted)
{
    // Period 2024/2025 spring; booking date 2025-04-12, lock day 10.
    ASSERT_TRUE(Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE "
                     "DzienBlokadyFrekwencjiMies=\"10\"/></OPCJE>")
                    .ok());
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"12-04-2025\"/>").ok());
    // One person goes on each list, so the number of person rows can show later whether a purge
    // took its persons along.
    for (const char* day : {"2025-02-01", "2025-03-01", "2025-04-01"})
        ASSERT_TRUE(Send(Save(New(g12, 202024, 10, std::string("OPIS=\"\" DATA=\"") + day + "\"") +
                              Person(p101, "9000")))
                        .ok());
    auto id = [&](const char* day)
    { return Scalar(std::string("SELECT ID_KL_LISTA FROM SZK_KL_LISTA WHERE DATA = '") + day + "'"); };
    // Unlike KL_LISTA_USUN, this command removes the list's row itself. An empty description means
    // that it succeeded.
    auto purge = [&](const std::string& list)
    { return Send(Save("<KL_LISTA_SKASUJ ID_KL_LISTA=\"" + list + "\"/>")).desc(); };
    const auto edit = [&]
    {
        return "<KL_LISTA_EDYTUJ ID_KL_LISTA=\"" + id("2025-03-01") + "\"" + ListCounter(id("2025-03-01")) +
               " ID_OKRES=\"202024\" ID_KATEGORIA=\"" + s12 +
               "\" TYP=\"10\" STATUS=\"1\" OPIS=\"\" DATA=\"2025-03-01\"/>" + Person(p101, "8000");
    };
    // March is past its lock day, February long locked; April stays open.
    EXPECT_EQ(purge(id("2025-03-01")), "Nie można usunąć listy frekwencji - lista jest zablokowana");
    EXPECT_EQ(purge(id("2025-02-01")), "Nie można usunąć listy frekwencji - lista jest zablokowana");
    // The lock covers editing as well as deleting, with a message of its own.
    EXPECT_EQ(Send(Save(edit())).desc(), "Lista frekwencji jest zablokowana - edycja nie jest możliwa");
    // With lock day 10 the March list is still open on 10 April and closed on 12 April, so the
    // lock day itself belongs to the open days.
    ASSERT_TRUE(Send("<ZAMKNIECIE_DNIA DATA=\"2025-04-10\"/>").ok());
    EXPECT_TRUE(Send(Save(edit())).ok());

    EXPECT_EQ(purge(id("2025-04-01")), "");
    // Three lists had one person each. After April is purged two of each remain, so no person rows
    // are left without their list.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA_OSOBA"), "2");
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "2");
}

TEST_F(RegisterListsTest, MembersOrdersAndFiltersAreMappedNeverRun)
{
    // Proposes the persons for a new list from the members of the group; nothing is stored yet.
    Reply members = Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"" + s12 +
                         "\" ID_OKRES=\"" + std::to_string(current) + "\"/>");
    ASSERT_TRUE(members.ok()) << members.raw;
    // Kowal is left out for his client status 4 and Zieliński because he is in 1B. Adamska, though
    // on leave, is proposed.
    EXPECT_EQ(Column(members, "ID_KLIENT"), (std::vector<std::string>{p102, p101}));
    EXPECT_EQ(Column(members, "STATUS"), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(
        Column(Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB_UTWORZ\" ID_KATEGORIA=\"-1\"/>"), "ID_KLIENT").empty());

    const std::string id = Register(current, Person(p101, "1") + Person(p102, "2"));
    // A column may be named with or without its prefix, and conditions may be joined with OR. A
    // second statement, a subquery, another table's column and even NAZWISKO, which the reply does
    // show, are refused outright.
    const struct
    {
        std::string filter;
        std::vector<std::string> ids; // empty with refused: the filter is refused
        bool refused;
    } filters[] = {
        {"p.ID_KLIENT=" + p102, {p102}, false},
        {"ID_KLIENT=" + p101 + " OR ID_KLIENT=" + p102, {p101, p102}, false},
        {"p.ID_KLIENT=" + p101 + "; DELETE FROM SZK_KL_LISTA", {}, true},
        {"p.ID_KLIENT IN (SELECT ID_KLIENT FROM KLIENT)", {}, true},
        {"o.HASLO='x'", {}, true},
        {"NAZWISKO='x'", {}, true},
    };
    for (const auto& f : filters)
    {
        std::string text = f.filter;
        // Puts the entity in place of each apostrophe. It is six characters long, so the search
        // goes on just behind it.
        for (std::string::size_type at = 0; (at = text.find('\'', at)) != std::string::npos; at += 6)
            text.replace(at, 1, "&apos;");
        Reply r =
            Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" ID_KL_LISTA=\"" + id + "\" FILTR=\"" + text + "\"/>");
        EXPECT_EQ(r.ok(), !f.refused) << f.filter << r.raw;
        if (!f.refused)
            EXPECT_EQ(Column(r, "ID_KLIENT"), f.ids) << f.filter;
    }
    // The register is still there, so the DELETE hidden in a filter never reached the database.
    EXPECT_EQ(Scalar("SELECT count(*) FROM SZK_KL_LISTA"), "1");

    // The order is a name looked up without regard to case. A direction, an expression, a column
    // number or a further statement is not such a name and is refused below.
    for (const char* order : {"OKRES", "OPIS", "DATA", "opis"})
        EXPECT_TRUE(
            Send(std::string("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + s12 + "\" KOLEJNOSC=\"") +
                 order + "\"/>")
                .ok())
            << order;
    for (const char* order : {"OPIS DESC", "upper(opis)", "1", "ID_KL_LISTA;DROP TABLE SZK_KL_LISTA"})
        EXPECT_EQ(
            Send(std::string("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + s12 + "\" KOLEJNOSC=\"") +
                 order + "\"/>")
                .desc(),
            "Niedozwolona kolejność listy")
            << order;
    // One bad entry refuses the whole list of kinds; the good 1 before it is not used alone.
    EXPECT_EQ(Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + std::to_string(g11) +
                   "\" CZY_PODRZEDNE=\"1\" LISTA_TYPOW=\"1,x\"/>")
                  .desc(),
              "Niepoprawna lista rodzajów list");
    // The register belongs to 1A, yet it is found from its parent group because subordinate groups
    // are asked for. Kind 1 is matched although it comes second in the list of kinds.
    Reply sub = Send("<KL_LISTA TYP_AKCJI=\"LISTA\" ID_KATEGORIA=\"" + std::to_string(g11) +
                     "\" CZY_PODRZEDNE=\"1\" LISTA_TYPOW=\"2,1\"/>");
    EXPECT_EQ(Column(sub, "ID_KL_LISTA"), (std::vector<std::string>{id}));
}

TEST_F(RegisterListsTest, PagesOfTheRegistersEscapeTheirTexts)
{
    const std::string id = Register(current, Person(p101, "1") + Person(p102, "2"), "<i>1A</i>");
    Reply print = Send("<KL_LISTA TYP_AKCJI=\"WYDRUK\" ID_KL_LISTA=\"" + id + "\"/>");
    ASSERT_TRUE(print.ok()) << print.raw;
    // The text is already decoded once from the reply's XML. Entities still found in it are
    // therefore the page's own, and a browser shows the tags of the description as plain
    // characters.
    const std::string page = print.data().text().as_string();
    EXPECT_NE(page.find("&lt;i&gt;1A"), std::string::npos);
    EXPECT_NE(page.find("Adamska"), std::string::npos);
    // The word comes from Adamska's status 2 on the list, which the page prints in words.
    EXPECT_NE(page.find("skreślony"), std::string::npos);

    // The overview is asked for the direction, not the class, and must gather the registers of the
    // groups below it.
    Reply overview =
        Send("<KL_LISTA TYP_AKCJI=\"LISTA_OSOB\" NADRZEDNA=\"" + std::to_string(g11) + "\" ID_OKRES=\"" +
             std::to_string(current) + "\" TYP=\"1\" STATUS=\"1\" FORMAT=\"9\"/>");
    ASSERT_TRUE(overview.ok()) << overview.raw;
    const std::string html = overview.data().text().as_string();
    // Each register is headed by its group's path, a dash and its description, escaped here as
    // well.
    EXPECT_NE(html.find("Szkoła/Technikum/1A - &lt;i&gt;1A"), std::string::npos);
    EXPECT_NE(html.find("Nowak"), std::string::npos);
}

} // namespace
} // namespace szk::engine::test
