// Subjects: adding one in its place of the subject tree, renaming one, the
// refusals of both, and that they are writes under the operator's rights.
#include "HandlerFixture.h"

#include <algorithm>

namespace szk::engine::test
{
namespace
{

// Sends the subject commands as XML text and checks both the reply and the stored KATEGORIA row.
// SetUp builds a chain of subjects below element 2 and one group outside it, so the tests have a
// valid parent, a child and an element of the wrong tree. Add only builds text, while Rename also
// sends a read for the change counter, so a rename has to be built at the moment whose counter it
// should carry. Row joins an element's place, name and status into one string that is compared
// whole.
class SubjectsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Przedmioty(2) > Języki > Angielski; the school's Kraków under the group tree's top (1).
        langs = Send(Add(2, "Języki")).id();
        english = Send(Add(langs, "Angielski")).id();
        krakow = std::stoll(AddGroup("1", "Kraków"));
        ASSERT_GT(english, 0);
    }

    static std::string Id(long long id) { return std::to_string(id); }
    long long langs = 0, english = 0, krakow = 0;

    // The name goes into the attribute as it stands, so a caller has to escape ampersands, quotes
    // and angle brackets itself.
    static std::string Add(long long parent, const std::string& name, const std::string& space = "PRZEDMIOT")
    {
        return "<PRZEDMIOT_NOWY WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
               "\" PRZESTRZEN=\"" + space + "\"/>";
    }

    // The rename as the list sends it: with the subject's change counter.
    std::string Rename(long long id, const std::string& name)
    {
        // An element that gives no counter, such as the unknown 999, is sent with 0, so the
        // command is still complete and it is the server that refuses it.
        const std::string counter =
            Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + std::to_string(id) + "\"/>").field("ZMIANA_NR");
        return "<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + std::to_string(id) + "\" NAZWA=\"" + name +
               "\" ZMIANA_NR=\"" + (counter.empty() ? "0" : counter) + "\" />";
    }

    // WYZEJ|GALAZ|POZIOM|PRZESTRZEN|NAZWA|STATUS of one element.
    std::string Row(long long id)
    {
        // In SQL a NULL joined with || makes the whole result NULL, so a single column left unset
        // spoils the comparison instead of passing unnoticed.
        return Scalar("SELECT WYZEJ || '|' || GALAZ || '|' || POZIOM || '|' || PRZESTRZEN || '|' || NAZWA || "
                      "'|' || STATUS FROM KATEGORIA WHERE ID_KATEGORIA = " +
                      std::to_string(id));
    }
};

TEST_F(SubjectsTest, AddPlacesTheSubjectInTheTree)
{
    Reply under = Send(Add(langs, "Niemiecki &amp; &quot;łacina&quot;"));
    ASSERT_TRUE(under.ok()) << under.raw;
    // Języki is at level 2 of branch 2, so its child gets level 3 and keeps branch 2; the name is
    // stored with its escapes decoded.
    EXPECT_EQ(Row(under.id()), Id(langs) + "|2|3|PRZEDMIOT|Niemiecki & \"łacina\"|1");

    // At the top a subject is its own branch.
    Reply top = Send(Add(0, "Religia"));
    ASSERT_TRUE(top.ok()) << top.raw;
    EXPECT_EQ(Row(top.id()), "0|" + std::to_string(top.id()) + "|1|PRZEDMIOT|Religia|1");

    // Without a space it is still a subject; the tree the client loads has both.
    Reply bare = Send("<PRZEDMIOT_NOWY WYZEJ=\"" + Id(english) + "\" NAZWA=\"Konwersacje\"/>");
    ASSERT_TRUE(bare.ok()) << bare.raw;
    // Angielski is at level 3, so a subject below it is at level 4, still in branch 2.
    EXPECT_EQ(Row(bare.id()), Id(english) + "|2|4|PRZEDMIOT|Konwersacje|1");
    Reply tree = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"0\" PRZESTRZEN=\"PRZEDMIOT\" "
                      "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />");
    const std::vector<std::string> names = Column(tree, "NAZWA");
    // The list is sorted by branch first. Religia has its own new id as its branch, which is
    // greater than 2, so it comes after the subjects of branch 2.
    EXPECT_EQ(names.back(), "Religia");
    EXPECT_NE(std::find(names.begin(), names.end(), "Konwersacje"), names.end());
}

TEST_F(SubjectsTest, AddAndRenameRefuseWhatIsNoSubject)
{
    const std::string count = Scalar("SELECT count(*) FROM KATEGORIA");
    struct Case
    {
        std::string command;
        const char* desc;
    };
    // The table is filled before its first command is sent, so the renames carry counters read at
    // that point. They stay current because no row changes anything.
    const Case cases[] = {
        {Add(999, "X"), "Element nadrzędny nie istnieje"},
        {Add(krakow, "X"), "Element nadrzędny należy do innej struktury"},
        {Add(langs, "X", "GRUPA"), "Polecenie dotyczy tylko listy przedmiotów"},
        {Add(langs, "  "), "Pole <Nazwa> jest wymagane i musi być wypełnione"},
        {"<PRZEDMIOT_NOWY WYZEJ=\"" + Id(langs) + "\"/>", "Pole <Nazwa> jest wymagane i musi być wypełnione"},
        // Named with a counter: it may have been deleted since it was read.
        {Rename(999, "X"), kMsgDeletedByAnother},
        {Rename(0, "X"), "Nie znaleziono danych"},
        {Rename(krakow, "X"), "Polecenie dotyczy tylko listy przedmiotów"},
        {Rename(english, ""), "Pole <Nazwa> jest wymagane i musi być wypełnione"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA"), count);
    EXPECT_EQ(Row(english), Id(langs) + "|2|3|PRZEDMIOT|Angielski|1");
    EXPECT_EQ(Row(krakow), "1|1|2|GRUPA|Kraków|1");
}

TEST_F(SubjectsTest, RenameChangesOnlyTheName)
{
    Reply r = Send(Rename(langs, "Języki obce &lt;nowożytne&gt;"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Row(langs), "2|2|2|PRZEDMIOT|Języki obce <nowożytne>|1");
    EXPECT_EQ(Row(english), Id(langs) + "|2|3|PRZEDMIOT|Angielski|1");
    // A long name is kept whole.
    const std::string longName(250, 'a');
    ASSERT_TRUE(Send(Rename(english, longName)).ok());
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = " + Id(english)), longName);
}

TEST_F(SubjectsTest, StaleRenameIsRefusedAndTheFirstKept)
{
    // Both commands are built before either is sent, so they hold the same counter. The first save
    // moves it on and the second no longer matches.
    const std::string read = Rename(english, "Angielski A");
    const std::string stale = Rename(english, "Angielski B");
    ASSERT_TRUE(Send(read).ok());
    EXPECT_EQ(Send(stale).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + Id(english) + "\" NAZWA=\"C\"/>").desc(),
              kMsgNoChangeCounter);
    EXPECT_EQ(Row(english), Id(langs) + "|2|3|PRZEDMIOT|Angielski A|1");
    // Built after the first save, the same rename carries the new counter and goes through.
    ASSERT_TRUE(Send(Rename(english, "Angielski B")).ok());
    EXPECT_EQ(Row(english), Id(langs) + "|2|3|PRZEDMIOT|Angielski B|1");
}

TEST_F(SubjectsTest, WritesOffAndRightsRefuseBoth)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Send(Add(langs, "X")).desc(), "Zapis do bazy danych nie jest możliwy");
    EXPECT_EQ(Send(Rename(english, "X")).desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    // An operator holding the subject list's right writes subjects unless a
    // stored rule asks for another right.
    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {15});
    Reply added = Send(Add(langs, "Hiszpański"));
    ASSERT_TRUE(added.ok()) << added.raw;
    AddCommandRule("PRZEDMIOT_NOWY", 1490);
    AddCommandRule("PRZEDMIOT_EDYTUJ", 1490);
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_EQ(Send(Add(langs, "Włoski")).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Send(Rename(added.id(), "Y")).desc(), "Brak uprawnień do wykonania tej operacji");
    // The name is still the one stored before the rules came in, so the refused rename wrote
    // nothing.
    EXPECT_EQ(Row(added.id()), Id(langs) + "|2|3|PRZEDMIOT|Hiszpański|1");
}

} // namespace
} // namespace szk::engine::test
