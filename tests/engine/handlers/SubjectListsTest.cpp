// Subject lists: a group's list made, filled, edited, reordered and read
// back; copied to another group and imported from a curriculum; the orders
// a reader may ask for; and the rights that guard the writes.
#include "HandlerFixture.h"

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace szk::engine::test
{
namespace
{

constexpr long kPeriod = 102025; // autumn 2025/2026

// Commands are put together from small pieces: NewGroupList and AddSubject give the header and a
// row, Zapis wraps them into a save, and NewId or Send sends it; Rows reads one column back. Named
// asks the engine for the list's change counter while the text is being built, so a command built
// with it is good only until the next save of that list.
class SubjectListsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // The order fixes the indexes used throughout: 0 Matematyka, 1 Fizyka, 2 Chemia, 3
        // Historia. It is not alphabetical, so a list sorted by name can be told from one in its
        // own order.
        for (const char* name : {"Matematyka", "Fizyka", "Chemia", "Historia"})
            subjects_.push_back(std::to_string(NewId("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"" +
                                                     std::string(name) + "\" PRZESTRZEN=\"PRZEDMIOT\"/>")));
    }

    // A failure is reported and gives 0, since a function returning a value cannot hold a fatal
    // check; the test runs on with a key that names nothing.
    long long NewId(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // The last argument takes further attributes, such as PARINT2 with the key of the curriculum
    // the group follows.
    long long Group(long long parent, const std::string& name, const std::string& more = "")
    {
        return NewId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
                     "\" PRZESTRZEN=\"GRUPA\" " + more + " ></GRUPA>");
    }

    // The list's key with the change counter read with it, as a window names them.
    std::string Named(const std::string& list)
    {
        Reply r = Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + list + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return "ID_PRZEDM_LISTA=\"" + list + "\" ZMIANA_NR=\"" + r.field("ZMIANA_NR") + "\"";
    }

    // With a list given, its key and current counter go on the outer element, as edits of single
    // rows need. Without one, the body has to name the list itself, or make a new one.
    std::string Zapis(const std::string& body, const std::string& list = "")
    {
        return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"" + (list.empty() ? std::string() : " " + Named(list)) +
               ">" + body + "</PRZEDM_LISTA>";
    }

    std::string NewGroupList(long long group, int type = 3, long period = kPeriod)
    {
        return Zapis("<GRUPA ID_GRUPA=\"" + std::to_string(group) + "\"/><PRZEDM_LISTA_NOWA TYP=\"" +
                     std::to_string(type) + "\" PARINT1=\"1\" ID_OKRES=\"" + std::to_string(period) + "\"/>");
    }

    // The hours are 4 and OCENA_PROMOCJA is 1, values the first test counts on after an edit. What
    // is added at the end must not repeat an attribute already here, as XML does not allow one
    // twice in an element.
    static std::string AddSubject(const std::string& subject, const std::string& more = "")
    {
        return "<PRZEDMIOT ID_PRZEDMIOT=\"" + subject +
               "\" TYP_ZAJEC=\"1\" TYP_OCENY=\"1\" ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" "
               "EGZ_PISEMNY_OCENA=\"1\" "
               "EGZ_LACZNA_OCENA=\"1\" LICZBA=\"4\" OCENA_PROMOCJA=\"1\" " +
               more + "/>";
    }

    // The extra attributes are joined straight after the key's closing quote, so they have to
    // begin with a space.
    std::vector<std::string> Rows(const std::string& list, const char* column = "NAZWA",
                                  const std::string& more = "")
    {
        Reply r = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + list + "\"" +
                       more + "/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return Column(r, column);
    }

    std::vector<std::string> subjects_;
};

using Names = std::vector<std::string>;

TEST_F(SubjectListsTest, GroupListIsMadeFilledEditedReorderedAndReadBack)
{
    const long long group = Group(1, "1A");
    const std::string g = std::to_string(group);
    // One question asked three times in this test: before the list exists, once it is made, and
    // after it is erased. The answer is 0, the list's id, and 0 again.
    const std::string lookup = "<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + g +
                               "\" TYP=\"3\" ID_OKRES=\"" + std::to_string(kPeriod) + "\" STATUS=\"1\"/>";
    EXPECT_EQ(Send(lookup).id(), 0);
    // An empty list still has its columns.
    Reply empty = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"0\"/>");
    ASSERT_TRUE(empty.ok()) << empty.raw;
    EXPECT_FALSE(empty.data().child("DESC").children("td").empty());
    EXPECT_TRUE(Column(empty, "ID_PRZEDMIOT").empty());

    const long long id = NewId(NewGroupList(group));
    const std::string list = std::to_string(id);
    EXPECT_EQ(Send(lookup).id(), id);
    // The same group, type and period as the list just made, which is the combination that may
    // exist only once.
    EXPECT_EQ(Send(NewGroupList(group)).desc(),
              "Istnieje już lista przedmiotów dla podanego okresu szkolnego");
    Reply head = Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + list + "\"/>");
    EXPECT_EQ(head.field("TYP"), "3");
    EXPECT_EQ(head.field("ID_KLIENT"), g);
    EXPECT_EQ(head.field("ID_OKRES"), std::to_string(kPeriod));
    EXPECT_EQ(head.field("PARINT1"), "1");
    EXPECT_FALSE(head.field("DATA_WPISU").empty());

    // The command is built anew for every subject because each save moves the list's counter;
    // three commands built beforehand would carry the same counter and the second would be stale.
    for (const std::string& s : {subjects_[0], subjects_[1], subjects_[2]})
        ASSERT_TRUE(Send(Zapis(AddSubject(s), list)).ok());
    EXPECT_EQ(Send(Zapis(AddSubject(subjects_[1]), list)).desc(), "Wybrany przedmiot jest już na liście");
    EXPECT_EQ(Rows(list), (Names{"Matematyka", "Fizyka", "Chemia"}));

    // The subject dialog's update keeps what it does not send.
    ASSERT_TRUE(Send(Zapis("<PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + subjects_[1] +
                               "\" TYP_ZAJEC=\"2\" TYP_OCENY=\"2\" ZAL_OCENA=\"1\" EGZAMIN_OCENA=\"1\" "
                               "EGZ_PISEMNY_OCENA=\"1\" EGZ_LACZNA_OCENA=\"1\" LICZBA=\"\" EGZAMIN=\"1\"/>",
                           list))
                    .ok());
    Reply one = Send("<PRZEDM_LISTA TYP_AKCJI=\"PRZEDMIOT_DANE\" ID_PRZEDM_LISTA=\"" + list +
                     "\" ID_PRZEDMIOT=\"" + subjects_[1] + "\"/>");
    EXPECT_EQ(one.field("TYP_ZAJEC"), "2");
    EXPECT_EQ(one.field("TYP_OCENY"), "2");
    EXPECT_EQ(one.field("EGZAMIN"), "1");
    // The edit did not send this attribute, so the 1 written when the subject was added is still
    // there.
    EXPECT_EQ(one.field("OCENA_PROMOCJA"), "1");
    // The hours were sent, but empty: the 4 from the adding becomes 0. An attribute sent empty is
    // written, one left out is kept.
    EXPECT_EQ(one.field("LICZBA"), "0");
    // Edited into a subject already on the list: refused, the row unchanged.
    EXPECT_EQ(Send(Zapis("<PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + subjects_[0] + "\" ID_PRZEDMIOT_POPRZ=\"" +
                             subjects_[1] + "\"/>",
                         list))
                  .desc(),
              "Wybrany przedmiot jest już na liście");
    // Historia exists as a subject but was never put on this list, so there is no row to edit.
    EXPECT_EQ(
        Send(Zapis("<PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + subjects_[3] + "\" TYP_ZAJEC=\"1\"/>", list)).desc(),
        "Wybranego przedmiotu nie ma na liście");
    EXPECT_EQ(
        Send(Zapis("<PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + subjects_[1] + "\" LICZBA=\"2x\"/>", list)).desc(),
        "Niepoprawna liczba w polu „Liczba godzin”: podaj liczbę całkowitą");

    // Chemia up, then Matematyka removed: positions stay 1, 2.
    ASSERT_TRUE(Send(Zapis("<ZMIEN_KOLEJNOSC ID_PRZEDMIOT1=\"" + subjects_[2] + "\" ID_PRZEDMIOT2=\"" +
                               subjects_[1] + "\"/>",
                           list))
                    .ok());
    // Chemia at 3 and Fizyka at 2 have changed places; Matematyka, not named in the command, keeps
    // position 1.
    EXPECT_EQ(Rows(list), (Names{"Matematyka", "Chemia", "Fizyka"}));
    ASSERT_TRUE(Send(Zapis("<PRZEDMIOT_USUN ID_PRZEDMIOT=\"" + subjects_[0] + "\"/>", list)).ok());
    EXPECT_EQ(Rows(list), (Names{"Chemia", "Fizyka"}));
    // Removing the first row closes the gap: Chemia goes from 2 to 1 and Fizyka from 3 to 2.
    EXPECT_EQ(Rows(list, "POZYCJA"), (Names{"1", "2"}));

    // Read by owner, type, period and status, and by the group below it.
    Reply byOwner = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_KLIENT=\"" + g +
                         "\" TYP=\"3\" ID_OKRES=\"" + std::to_string(kPeriod) + "\" STATUS=\"1\"/>");
    EXPECT_EQ(Column(byOwner, "NAZWA"), (Names{"Chemia", "Fizyka"}));
    // The new group has no list of its own, so the search goes up and finds its parent's. The type
    // still has to match: asked for type 10, the same path gives 0.
    const long long sub = Group(group, "1A-a");
    EXPECT_EQ(Send("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"" + std::to_string(sub) +
                   "\" TYP_LISTY=\"3\"/>")
                  .id(),
              id);
    EXPECT_EQ(Send("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"" + std::to_string(sub) +
                   "\" TYP_LISTY=\"10\"/>")
                  .id(),
              0);

    // The settings: flag and period; a period that has a list is refused.
    const long long spring = NewId(NewGroupList(group, 3, 202025));
    Reply moved =
        Send(Zapis("<PRZEDM_LISTA_DANE_EDYTUJ " + Named(list) + " PARINT1=\"0\" ID_OKRES=\"202025\"/>"));
    EXPECT_EQ(moved.desc(), "Istnieje już lista przedmiotów dla podanego okresu szkolnego");
    // Saving with the period the list already has must not count the list itself as the one in the
    // way.
    Reply kept = Send(Zapis("<PRZEDM_LISTA_DANE_EDYTUJ " + Named(list) + " PARINT1=\"0\" ID_OKRES=\"" +
                            std::to_string(kPeriod) + "\"/>"));
    ASSERT_TRUE(kept.ok()) << kept.raw;
    EXPECT_EQ(kept.id(), id);
    Reply periods =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\" ID_KLIENT=\"" + g + "\"/>");
    EXPECT_EQ(Column(periods, "ID_OKRES"), (Names{std::to_string(kPeriod), "202025"}));

    // Deleted from the lists by period, erased with its rows.
    ASSERT_TRUE(Send(Zapis("<PRZEDM_LISTA_USUN ID_PRZEDM_LISTA=\"" + std::to_string(spring) + "\"/>")).ok());
    EXPECT_EQ(
        Column(Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"3\" ID_KLIENT=\"" + g + "\"/>"),
               "ID_PRZEDM_LISTA"),
        (Names{list}));
    ASSERT_TRUE(Send(Zapis("<PRZEDM_LISTA_SKASUJ ID_PRZEDM_LISTA=\"" + list + "\"/>")).ok());
    EXPECT_EQ(Send(lookup).id(), 0);
    // Rows also expects a successful reply, so asking for the rows of an erased list gives an
    // empty table and not an error.
    EXPECT_TRUE(Rows(list).empty());
}

TEST_F(SubjectListsTest, CurriculumImportedIntoGroupAndListCopiedToAnother)
{
    // A curriculum saved whole: its rows in the order sent.
    const long long plan =
        NewId(Zapis("<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan &amp; liceum\"/><PRZEDMIOT ID=\"" +
                    subjects_[2] + "\" LICZBA=\"3\"/><PRZEDMIOT ID=\"" + subjects_[0] + "\" LICZBA=\"5\"/>"));
    const std::string p = std::to_string(plan);
    EXPECT_EQ(Rows(p), (Names{"Chemia", "Matematyka"}));
    // The title is sent with the ampersand escaped and comes back as a plain one once the reply is
    // parsed; an escape applied twice or forgotten would show here.
    EXPECT_EQ(Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + p + "\" />").field("OPIS"),
              "Plan & liceum");
    const long long other = NewId(Zapis("<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Inny\"/>"));

    // The first two groups follow the same curriculum and the third another one. The copying at
    // the end of the test turns on that difference.
    const long long a = Group(1, "1A", "PARINT2=\"" + p + "\"");
    const long long b = Group(1, "1B", "PARINT2=\"" + p + "\"");
    const long long c = Group(1, "1C", "PARINT2=\"" + std::to_string(other) + "\"");

    // Import into a group without a list makes it; the id is found without the period.
    ASSERT_TRUE(Send(Zapis("<PRZEDM_LISTA_IMPORT ID_GRUPA=\"" + std::to_string(a) +
                           "\" ID_PRZEDM_LISTA_IMPORTOWANA=\"" + p + "\" TYP=\"3\" ID_OKRES=\"" +
                           std::to_string(kPeriod) + "\"/>"))
                    .ok());
    const long long listA = Send("<PRZEDM_LISTA TYP_AKCJI=\"ID\" ID_KLIENT=\"" + std::to_string(a) +
                                 "\" TYP=\"3\" STATUS=\"1\"/>")
                                .id();
    // Fatal, because with key 0 the reads below would compare the rows of no list at all.
    ASSERT_NE(listA, 0);
    const std::string la = std::to_string(listA);
    EXPECT_EQ(Rows(la), (Names{"Chemia", "Matematyka"}));
    EXPECT_EQ(Rows(la, "LICZBA"), (Names{"3", "5"}));
    // The curriculum's rows were sent without a kind of classes, and the imported ones have 1.
    EXPECT_EQ(Rows(la, "TYP_ZAJEC"), (Names{"1", "1"}));
    // A second import adds only what is missing.
    ASSERT_TRUE(Send(Zapis(AddSubject(subjects_[3]), la)).ok());
    ASSERT_TRUE(Send(Zapis("<PRZEDM_LISTA_IMPORT ID_GRUPA=\"" + std::to_string(a) +
                           "\" ID_PRZEDM_LISTA_IMPORTOWANA=\"" + p + "\" TYP=\"3\" ID_OKRES=\"" +
                           std::to_string(kPeriod) + "\"/>"))
                    .ok());
    // Chemia and Matematyka were there already and are neither doubled nor moved, and Historia,
    // which the curriculum lacks, is not taken away.
    EXPECT_EQ(Rows(la), (Names{"Chemia", "Matematyka", "Historia"}));
    // The teacher's work plan reads the group's own list before its curriculum.
    Reply pivot =
        Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW_GRUP\" ><GRUPA ID_KATEGORIA=\"" +
             std::to_string(a) + "\"/><GRUPA ID_KATEGORIA=\"" + std::to_string(b) + "\"/></PRZEDM_LISTA>");
    ASSERT_TRUE(pivot.ok()) << pivot.raw;
    // Each subject has a column named "P" and its key, holding the key, the name and then a mark
    // for each group asked about. Historia is on the first group's own list, hence 1; the second
    // group has no list yet and its curriculum lacks Historia, hence 0.
    EXPECT_EQ(Column(pivot, ("P" + subjects_[3]).c_str()), (Names{subjects_[3], "Historia", "1", "0"}));

    // The copy names its source by key without a counter, so the same call can be repeated for
    // several groups without reading the list again.
    auto copy = [&](long long target)
    {
        return Send(Zapis("<PRZEDM_LISTA_SKOPIUJ ID_PRZEDM_LISTA=\"" + la + "\" ID_KLIENT1=\"" +
                          std::to_string(target) + "\" TYP=\"3\" ID_OKRES=\"" + std::to_string(kPeriod) +
                          "\"/>"));
    };
    Reply copied = copy(b);
    ASSERT_TRUE(copied.ok()) << copied.raw;
    // The list in the target group is a new one with its own key, so it is looked up through the
    // group and not taken from the source.
    const long long listB =
        Send("<GRUPA TYP_AKCJI=\"ID_LISTA_PRZEDMIOTOW\" ID_KATEGORIA=\"" + std::to_string(b) +
             "\" TYP_LISTY=\"3\" "
             "ID_OKRES=\"" +
             std::to_string(kPeriod) + "\"/>")
            .id();
    EXPECT_EQ(Rows(std::to_string(listB)), (Names{"Chemia", "Matematyka", "Historia"}));
    EXPECT_EQ(copy(b).desc(), "Grupa docelowa ma już listę przedmiotów dla tego okresu szkolnego");

    // Across curricula only with right 1763.
    const long long op = AddOperator("sekretarz", "haslo");
    // Done while the administrator is logged in, and only after the groups and lists are ready, so
    // none of the preparation depends on rights.
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    auto grant = [&](const std::vector<int>& rights)
    {
        std::string marks;
        for (int r : rights)
            marks += "<PRAWO ID=\"" + std::to_string(r) + "\" WARTOSC=\"1\"/>";
        // Rights are saved as a whole list for the operator, one PRAWO element for each number
        // given.
        Reply saved = Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"" +
                           std::to_string(op) + "\" TYP=\"1\" POZIOM_ADM=\"0\"/>" + marks + "</PRAWA>");
        ASSERT_TRUE(saved.ok()) << saved.raw;
    };
    grant({1256});
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    // The source list belongs to a group with the first curriculum and this target follows the
    // other one; without 1763 that difference alone stops the copy.
    EXPECT_EQ(copy(c).desc(), "Do grupy docelowej przypisany jest inny plan nauczania - skopiowanie listy "
                              "przedmiotów nie jest możliwe");
    ASSERT_TRUE(LogIn("admin", "tajne").ok());
    // The same copy done by the administrator goes through, so it was the operator's rights and
    // not the data that refused it.
    ASSERT_TRUE(copy(c).ok());
}

TEST_F(SubjectListsTest, GroupListWritesNeedTheirRights)
{
    const long long group = Group(1, "2A");
    const std::string list = std::to_string(NewId(NewGroupList(group)));
    ASSERT_TRUE(Send(Zapis(AddSubject(subjects_[0]), list)).ok());
    const std::string plan = std::to_string(NewId(Zapis("<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan\"/>")));
    const long long op = AddOperator("sekretarz", "haslo");
    ASSERT_TRUE(
        Send("<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>")
            .ok());
    // The operator gets 1256 and nothing else, so each right named in the cases below is one she
    // lacks.
    ASSERT_TRUE(Send("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA  ID_OPERATOR=\"" + std::to_string(op) +
                     "\" TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"1256\" WARTOSC=\"1\"/></PRAWA>")
                    .ok());
    ASSERT_TRUE(LogIn("sekretarz", "haslo").ok());
    const std::string noRight = "Brak uprawnień do wykonania tej operacji";
    struct Case
    {
        const char* what;
        std::string command;
    };
    // The commands are built here, after she logged in, with the counters of this moment. They
    // stay current through the loop because each command is refused and none moves a counter, so a
    // refusal below is about rights and not about a stale list.
    const Case refused[] = {
        {"add without 1759", Zapis(AddSubject(subjects_[1]), list)},
        {"rows replaced without 1759",
         Zapis("<PRZEDM_LISTA_EDYTUJ " + Named(list) + "/>" + AddSubject(subjects_[1]))},
        {"period changed without 1758",
         Zapis("<PRZEDM_LISTA_DANE_EDYTUJ " + Named(list) + " PARINT1=\"1\" ID_OKRES=\"202025\"/>")},
        {"deleted without 1762", Zapis("<PRZEDM_LISTA_USUN ID_PRZEDM_LISTA=\"" + list + "\"/>")},
        {"a teacher's list outside the teacher's record", Zapis("<PRZEDM_LISTA_NOWA TYP=\"1\"/>")},
        {"a curriculum made without 53", Zapis("<PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Nowy\"/>")},
        {"a curriculum's rows replaced without 53",
         Zapis("<PRZEDM_LISTA_EDYTUJ " + Named(plan) + " OPIS=\"Plan\"/>" + AddSubject(subjects_[1]))},
        {"a curriculum's row added without 53", Zapis(AddSubject(subjects_[1]), plan)},
        {"a curriculum deleted without 53", Zapis("<PRZEDM_LISTA_SKASUJ ID_PRZEDM_LISTA=\"" + plan + "\"/>")},
        {"a trade-school curriculum made without 89", Zapis("<PRZEDM_LISTA_NOWA TYP=\"11\" OPIS=\"Nowy\"/>")},
        {"a trade-school subject list made without 90",
         Zapis("<PRZEDM_LISTA_NOWA TYP=\"12\" OPIS=\"Nowy\"/>")},
    };
    for (const Case& c : refused)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.what;
        // For this one case only the refusal is required; its description is not compared with the
        // usual text about missing rights.
        if (std::string(c.what) != "a teacher's list outside the teacher's record")
        {
            EXPECT_EQ(r.desc(), noRight) << c.what;
        }
    }
    // The one row put in by the administrator is still alone, so no refused command added to the
    // list or replaced its rows.
    EXPECT_EQ(Rows(list), (Names{"Matematyka"}));
    // What the editor offers without those rights still works.
    EXPECT_TRUE(Send(Zapis("<PRZEDM_LISTA_DANE_EDYTUJ " + Named(list) + " PARINT1=\"0\" ID_OKRES=\"" +
                           std::to_string(kPeriod) + "\"/>"))
                    .ok());
    // Changing and removing a row that is already there pass without 1759, which guards adding and
    // replacing rows.
    EXPECT_TRUE(
        Send(Zapis("<PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + subjects_[0] + "\" LICZBA=\"2\"/>", list)).ok());
    EXPECT_TRUE(Send(Zapis("<PRZEDMIOT_USUN ID_PRZEDMIOT=\"" + subjects_[0] + "\"/>", list)).ok());
}

// Two workstations save one list read at the same counter: the second is
// refused and the first kept; a save without the counter is refused (any
// kind of list edited on its own, not through its owner's save).
TEST_F(SubjectListsTest, SecondSaveOfAStaleListIsRefusedAndTheFirstKept)
{
    const std::string s0 = subjects_[0];
    // Gives key and hours as one text, such as "12:4" for subject 12 with 4 hours. Each list here
    // has a single row, so the answer is a single value.
    const auto rowSql = [&](const std::string& list)
    { return "SELECT ID_PRZEDMIOT || ':' || LICZBA FROM PRZEDM_LISTA_POZ WHERE ID_PRZEDM_LISTA = " + list; };
    const auto row = [&](int hours)
    { return "<PRZEDMIOT ID=\"" + s0 + "\" LICZBA=\"" + std::to_string(hours) + "\"/>"; };
    const auto groupList = [&](const char* name)
    {
        const std::string list = std::to_string(NewId(NewGroupList(Group(1, name))));
        EXPECT_TRUE(Send(Zapis(AddSubject(s0), list)).ok());
        return list;
    };
    // The lists made here start with 1 hour, a value that none of the later saves writes, so any
    // save that takes effect can be seen.
    const auto plan = [&](const std::string& header)
    { return std::to_string(NewId(Zapis("<PRZEDM_LISTA_NOWA " + header + "/>" + row(1)))); };
    struct Case
    {
        const char* what;
        std::string list;
        // The save with the counter attribute given and the hours (or the flag) it writes.
        std::function<std::string(const std::string& counter, int value)> save;
        // The query that reads back what the save writes; it is run before and after a refused
        // save, and the two answers have to agree.
        std::string kept;
    };
    std::vector<Case> cases;
    // For saves that replace the whole list: the counter goes on the PRZEDM_LISTA_EDYTUJ element
    // inside, not on the outer one.
    const auto wholeSave = [&](const char* what, const std::string& list, const std::string& header)
    {
        cases.push_back(
            {what, list,
             [=](const std::string& counter, int value)
             {
                 return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"" + list +
                        "\"" + counter + " " + header + "/>" + row(value) + "</PRZEDM_LISTA>";
             },
             rowSql(list)});
    };
    wholeSave("a group list's rows", groupList("1A"), "");
    wholeSave("a curriculum", plan("TYP=\"4\" OPIS=\"Plan\""), "OPIS=\"Plan\"");
    wholeSave("a trade-school curriculum", plan("TYP=\"11\" OPIS=\"Technik\""), "OPIS=\"Technik\"");
    wholeSave("a trade-school subject list", plan("TYP=\"12\" KLASA=\"1\" OPIS=\"Klasa\""),
              "KLASA=\"1\" OPIS=\"Klasa\"");
    wholeSave("the school's matura subjects", plan("TYP=\"7\""), "");
    wholeSave("the school's matura languages", plan("TYP=\"9\""), "");
    // Here the counter stands on the outer element and a single row is edited, the other form in
    // which a list can be saved.
    const std::string oneRow = groupList("1B");
    cases.push_back({"a group list's row", oneRow,
                     [=](const std::string& counter, int value)
                     {
                         return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\" ID_PRZEDM_LISTA=\"" + oneRow + "\"" +
                                counter + "><PRZEDMIOT_EDYTUJ ID_PRZEDMIOT=\"" + s0 + "\" LICZBA=\"" +
                                std::to_string(value) + "\"/></PRZEDM_LISTA>";
                     },
                     rowSql(oneRow)});
    const std::string settings = groupList("1C");
    cases.push_back(
        {"a group list's settings", settings,
         [=](const std::string& counter, int value)
         {
             // The flag can only be 0 or 1, so the value is reduced to its remainder by 2: the
             // first save's 4 writes 0 and the second's 5 writes 1, which keeps the two apart.
             return "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_DANE_EDYTUJ ID_PRZEDM_LISTA=\"" +
                    settings + "\"" + counter + " PARINT1=\"" + std::to_string(value % 2) + "\" ID_OKRES=\"" +
                    std::to_string(kPeriod) + "\"/></PRZEDM_LISTA>";
         },
         "SELECT PARINT1 FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = " + settings});

    const auto counterOf = [&](const std::string& list)
    {
        return " ZMIANA_NR=\"" +
               Send("<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"" + list + "\"/>")
                   .field("ZMIANA_NR") +
               "\"";
    };
    // Holds the counters in the order of the cases, all read before any of the saves; both
    // workstations then work with these same numbers.
    std::vector<std::string> read;
    for (const Case& c : cases)
    {
        read.push_back(counterOf(c.list));
        // The refused save would write 7, and the counter stays as it was read, as the next save
        // with it still succeeds.
        EXPECT_EQ(Send(c.save("", 7)).desc(), kMsgNoChangeCounter) << c.what;
    }

    // The other workstation saves every list with 4, using the counters just read, and stops at
    // the first failure so that the helper is told the save did not work.
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&]
        {
            bool ok = true;
            for (std::size_t i = 0; ok && i < cases.size(); ++i)
                ok = Send(cases[i].save(read[i], 4)).ok();
            return ok;
        }));

    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        // Taken before the stale save, so it is what the other workstation left behind.
        const std::string first = Scalar(c.kept);
        EXPECT_EQ(Send(c.save(read[i], 5)).desc(), kMsgChangedByAnother) << c.what;
        EXPECT_EQ(Scalar(c.kept), first) << c.what;
        // Proves that the first save really was written: 4 hours in the row, or the flag 0 for the
        // settings. Without it, two equal but wrong values would pass the check above.
        EXPECT_EQ(first, c.what == std::string("a group list's settings") ? "0" : s0 + ":4") << c.what;
        // Read again, the second save goes through.
        EXPECT_TRUE(Send(c.save(counterOf(c.list), 5)).ok()) << c.what;
        // With a fresh counter the 5 is written: the hours go from 4 to 5, or the flag from 0 to
        // 1.
        EXPECT_NE(Scalar(c.kept), first) << c.what;
    }
    // A curriculum's delete naming the counter read before is refused too.
    const std::string curriculum = cases[1].list;
    EXPECT_EQ(
        Send(Zapis("<PRZEDM_LISTA_USUN ID_PRZEDM_LISTA=\"" + curriculum + "\"" + read[1] + "/>")).desc(),
        kMsgChangedByAnother);
    // The refused delete left the list in force; the same delete with the current counter then
    // succeeds.
    EXPECT_EQ(Scalar("SELECT STATUS FROM PRZEDM_LISTA WHERE ID_PRZEDM_LISTA = " + curriculum), "1");
    EXPECT_TRUE(Send(Zapis("<PRZEDM_LISTA_USUN ID_PRZEDM_LISTA=\"" + curriculum + "\"" +
                           counterOf(curriculum) + "/>"))
                    .ok());
}

TEST_F(SubjectListsTest, OrdersAreKnownColumnsOnly)
{
    // The kinds of classes run 2, 1, 2 down the list, so ordering by them gives something
    // different from both the list's own order and the names.
    const std::string plan = std::to_string(
        NewId(Zapis("<PRZEDM_LISTA_NOWA TYP=\"11\" OPIS=\"Branżowa\"/><PRZEDMIOT ID=\"" + subjects_[0] +
                    "\" LICZBA=\"1\" TYP_ZAJEC=\"2\"/><PRZEDMIOT ID=\"" + subjects_[1] +
                    "\" LICZBA=\"1\" TYP_ZAJEC=\"1\"/>"
                    "<PRZEDMIOT ID=\"" +
                    subjects_[2] + "\" LICZBA=\"1\" TYP_ZAJEC=\"2\"/>")));
    struct Case
    {
        const char* order;
        Names names; // empty: refused
    };
    const Case cases[] = {
        {"p.typ_zajec,p.pozycja", {"Fizyka", "Matematyka", "Chemia"}},
        {"NAZWA DESC", {"Matematyka", "Fizyka", "Chemia"}},
        {"upper(k.nazwa)", {"Chemia", "Fizyka", "Matematyka"}},
        {"p.OPIS", {}},
        {"p.typ_zajec; DELETE FROM PRZEDM_LISTA", {}},
        {"(SELECT 1)", {}},
        {"1", {}},
    };
    for (const Case& c : cases)
    {
        // The order is sent as text, so every case reaches the engine exactly as a window would
        // send it.
        Reply r = Send("<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"" + plan +
                       "\" KOLEJNOSC=\"" + c.order + "\"/>");
        if (c.names.empty())
            EXPECT_FALSE(r.ok()) << c.order;
        else
            EXPECT_EQ(Column(r, "NAZWA"), c.names) << c.order << r.raw;
    }
    // The same attribute name used as a filter: only the two rows of kind 2 are left, still in
    // their positions 1 and 3.
    EXPECT_EQ(Rows(plan, "NAZWA", " TYP_ZAJEC=\"2\""), (Names{"Matematyka", "Chemia"}));
    // Zero does not look for rows of kind 0, it switches the filter off, and all three rows come
    // back.
    EXPECT_EQ(Rows(plan, "NAZWA", " TYP_ZAJEC=\"0\"").size(), 3u);
    // Only the curriculum made above is counted, so the order with a DELETE inside was refused
    // without being run.
    EXPECT_EQ(Scalar("SELECT count(*) FROM PRZEDM_LISTA WHERE TYP <> 6"), "1");
}

} // namespace
} // namespace szk::engine::test
