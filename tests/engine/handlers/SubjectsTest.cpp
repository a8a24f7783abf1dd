// Subjects: adding one in its place of the subject tree, renaming one, the
// refusals of both, and that they are writes under the operator's rights.
#include "HandlerFixture.h"

#include <algorithm>

namespace szk::engine::test
{
namespace
{

class SubjectsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Przedmioty(2) > Języki(20) > Angielski(21); the school's Kraków(10).
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(20, 2, 2, 2, 'PRZEDMIOT', 'Języki'), (21, 20, 2, 3, 'PRZEDMIOT', 'Angielski'),"
            "(10, 1, 1, 2, 'GRUPA', 'Kraków')");
    }

    static std::string Add(long long parent, const std::string& name, const std::string& space = "PRZEDMIOT")
    {
        return "<PRZEDMIOT_NOWY WYZEJ=\"" + std::to_string(parent) + "\" NAZWA=\"" + name +
               "\" PRZESTRZEN=\"" + space + "\"/>";
    }

    // The rename as the list sends it: with the subject's change counter.
    std::string Rename(long long id, const std::string& name)
    {
        const std::string counter =
            Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + std::to_string(id) + "\"/>").field("ZMIANA_NR");
        return "<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"" + std::to_string(id) + "\" NAZWA=\"" + name +
               "\" ZMIANA_NR=\"" + (counter.empty() ? "0" : counter) + "\" />";
    }

    // WYZEJ|GALAZ|POZIOM|PRZESTRZEN|NAZWA|STATUS of one element.
    std::string Row(long long id)
    {
        return Scalar("SELECT WYZEJ || '|' || GALAZ || '|' || POZIOM || '|' || PRZESTRZEN || '|' || NAZWA || "
                      "'|' || STATUS FROM KATEGORIA WHERE ID_KATEGORIA = " +
                      std::to_string(id));
    }
};

TEST_F(SubjectsTest, AddPlacesTheSubjectInTheTree)
{
    Reply under = Send(Add(20, "Niemiecki &amp; &quot;łacina&quot;"));
    ASSERT_TRUE(under.ok()) << under.raw;
    EXPECT_EQ(Row(under.id()), "20|2|3|PRZEDMIOT|Niemiecki & \"łacina\"|1");

    // At the top a subject is its own branch.
    Reply top = Send(Add(0, "Religia"));
    ASSERT_TRUE(top.ok()) << top.raw;
    EXPECT_EQ(Row(top.id()), "0|" + std::to_string(top.id()) + "|1|PRZEDMIOT|Religia|1");

    // Without a space it is still a subject; the tree the client loads has both.
    Reply bare = Send("<PRZEDMIOT_NOWY WYZEJ=\"21\" NAZWA=\"Konwersacje\"/>");
    ASSERT_TRUE(bare.ok()) << bare.raw;
    EXPECT_EQ(Row(bare.id()), "21|2|4|PRZEDMIOT|Konwersacje|1");
    Reply tree = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" STATUS=\"0\" PRZESTRZEN=\"PRZEDMIOT\" "
                      "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />");
    const std::vector<std::string> names = Column(tree, "NAZWA");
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
    const Case cases[] = {
        {Add(999, "X"), "Element nadrzędny nie istnieje"},
        {Add(10, "X"), "Element nadrzędny należy do innej struktury"},
        {Add(20, "X", "GRUPA"), "Polecenie dotyczy tylko listy przedmiotów"},
        {Add(20, "  "), "Pole <Nazwa> jest wymagane i musi być wypełnione"},
        {"<PRZEDMIOT_NOWY WYZEJ=\"20\"/>", "Pole <Nazwa> jest wymagane i musi być wypełnione"},
        {Rename(999, "X"), "Nie znaleziono danych"},
        {Rename(0, "X"), "Nie znaleziono danych"},
        {Rename(10, "X"), "Polecenie dotyczy tylko listy przedmiotów"},
        {Rename(21, ""), "Pole <Nazwa> jest wymagane i musi być wypełnione"},
    };
    for (const Case& c : cases)
    {
        Reply r = Send(c.command);
        EXPECT_FALSE(r.ok()) << c.command;
        EXPECT_EQ(r.desc(), c.desc) << c.command;
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM KATEGORIA"), count);
    EXPECT_EQ(Row(21), "20|2|3|PRZEDMIOT|Angielski|1");
    EXPECT_EQ(Row(10), "1|1|2|GRUPA|Kraków|1");
}

TEST_F(SubjectsTest, RenameChangesOnlyTheName)
{
    Reply r = Send(Rename(20, "Języki obce &lt;nowożytne&gt;"));
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Row(20), "2|2|2|PRZEDMIOT|Języki obce <nowożytne>|1");
    EXPECT_EQ(Row(21), "20|2|3|PRZEDMIOT|Angielski|1");
    // A long name is kept whole.
    const std::string longName(250, 'a');
    ASSERT_TRUE(Send(Rename(21, longName)).ok());
    EXPECT_EQ(Scalar("SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = 21"), longName);
}

TEST_F(SubjectsTest, StaleRenameIsRefusedAndTheFirstKept)
{
    const std::string read = Rename(21, "Angielski A");
    const std::string stale = Rename(21, "Angielski B");
    ASSERT_TRUE(Send(read).ok());
    EXPECT_EQ(Send(stale).desc(), kMsgChangedByAnother);
    EXPECT_EQ(Send("<PRZEDMIOT_EDYTUJ ID_KATEGORIA=\"21\" NAZWA=\"C\"/>").desc(), kMsgNoChangeCounter);
    EXPECT_EQ(Row(21), "20|2|3|PRZEDMIOT|Angielski A|1");
    ASSERT_TRUE(Send(Rename(21, "Angielski B")).ok());
    EXPECT_EQ(Row(21), "20|2|3|PRZEDMIOT|Angielski B|1");
}

TEST_F(SubjectsTest, WritesOffAndRightsRefuseBoth)
{
    ASSERT_TRUE(Send("<BAZA_BLOKUJ_ZAPIS/>").ok());
    EXPECT_EQ(Send(Add(20, "X")).desc(), "Zapis do bazy danych nie jest możliwy");
    EXPECT_EQ(Send(Rename(21, "X")).desc(), "Zapis do bazy danych nie jest możliwy");
    ASSERT_TRUE(Send("<BAZA_ODBLOKUJ_ZAPIS/>").ok());

    // An operator holding the subject list's right writes subjects unless a
    // stored rule asks for another right.
    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {15});
    Reply added = Send(Add(20, "Hiszpański"));
    ASSERT_TRUE(added.ok()) << added.raw;
    AddCommandRule("PRZEDMIOT_NOWY", 1490);
    AddCommandRule("PRZEDMIOT_EDYTUJ", 1490);
    ASSERT_TRUE(LogIn("jnowak", "haslo1").ok());
    EXPECT_EQ(Send(Add(20, "Włoski")).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Send(Rename(added.id(), "Y")).desc(), "Brak uprawnień do wykonania tej operacji");
    EXPECT_EQ(Row(added.id()), "20|2|3|PRZEDMIOT|Hiszpański|1");
}

} // namespace
} // namespace szk::engine::test
