// The category tree: whole tree and subtree lists, counts, children, one
// category with its path, a group's inherited values and owners' lists.
#include "HandlerFixture.h"

#include <map>

namespace szk::engine::test
{
namespace
{

// Sends XML commands to the engine and compares columns and fields of the replies with a small
// tree known in advance. The first fixture builds its tree through the same command interface,
// keeping the ids as strings so they can be pasted into later commands; parents are made before
// children because a child's command carries its parent's id. The second fixture starts with no
// tree, and its tests add groups and learners and then read the counts as a map from name to
// "own/total". Expected columns are compared by position, so row order matters as much as content.
class CategoryTreeTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to test for it and stop before sending commands.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Szkoła > Kraków > Technikum (limit 30) > 1A, 2A (closed)
        //                 > Liceum
        // Second branch Tarnów > Kurs; a subject tree stays apart. Made as
        // the group tree, the subjects' tree and the new-pupil window make them.
        kr = Group("1", "Kraków", "");
        tech = Group(kr, "Technikum",
                     "PELNA_NAZWA=\"Technikum nr 1 w Krakowie\" SYMBOL=\"5_R/1\" ILOSC=\"30\" STATUS1=\"1\" "
                     "SYMBOL_KS=\"KS-T\"");
        a1 = Group(tech, "1A", "");
        a2 = Group(tech, "2A", "STATUS=\"2\"");
        lic = Group(kr, "Liceum", "");
        tar = Group("0", "Tarnów", "");
        kurs = Group(tar, "Kurs", "");
        // This row goes into another PRZESTRZEN, so the lists asked for with GRUPA below also show
        // that they leave it out.
        Reply subject = Send("<PRZEDMIOT_NOWY WYZEJ=\"2\" NAZWA=\"Matematyka\" PRZESTRZEN=\"PRZEDMIOT\"/>");
        ASSERT_TRUE(subject.ok()) << subject.raw;
        // Two learners in 1A, one in 2A and one in Kurs give the counts expected later. The Kurs
        // learner has status 7 instead of 1 and is there to be left out of them.
        Learner(a1, "1");
        Learner(a1, "1");
        Learner(a2, "1");
        Learner(kurs, "7");
    }
    // A group of the tree with more of its data; its id.
    static std::string Group(const std::string& parent, const std::string& name, const std::string& more)
    {
        // Both name and more are pasted into the XML as they stand, so name must already be valid
        // attribute text and more must be complete attributes with their quotes.
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" " + more + "/>");
        // A gtest ASSERT cannot be used in a function that returns a value, so a refused add is
        // recorded here and the test goes on with whatever id the reply gives.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // A pupil of the group with the client's status.
    static void Learner(const std::string& group, const std::string& status)
    {
        // The person and the client record are made in one transaction. ID_DANE is 0 because the
        // person has no id yet when the command is written.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/><KLIENT_NOWY "
                       "ID_KATEGORIA=\"" +
                       group + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"" + status + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
    }
    std::string kr, tech, a1, a2, lic, tar, kurs;
};

TEST_F(CategoryTreeTest, TreeListsByBranchDepthAndName)
{
    // WYZEJ -1 asks for the whole tree, top elements included. Sorting by branch keeps Tarnów and
    // Kurs after everything under Szkoła; inside a branch depth comes before name, so Liceum and
    // Technikum (depth 3) precede 1A and 2A (depth 4).
    Reply whole =
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    ASSERT_TRUE(whole.ok()) << whole.raw;
    EXPECT_EQ(Column(whole, "NAZWA"), (std::vector<std::string>{"Szkoła", "Kraków", "Liceum", "Technikum",
                                                                "1A", "2A", "Tarnów", "Kurs"}));
    for (const char* col : {"ID_KATEGORIA", "WYZEJ", "GALAZ", "NAZWA1", "STATUS1"})
        EXPECT_EQ(Column(whole, col).size(), 8u) << col;

    // A list below a given element leaves that element out, so Technikum is not among the rows. 2A
    // was made with STATUS 2 and drops out, while 1A, made without a status, counts as status 1.
    Reply active = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"" + tech +
                        "\" STATUS=\"1\" PRZESTRZEN=\"GRUPA\" "
                        "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    EXPECT_EQ(Column(active, "NAZWA"), std::vector<std::string>{"1A"});
    // Status 0 asks for every status.
    Reply any = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"" + tech +
                     "\" STATUS=\"0\" PRZESTRZEN=\"GRUPA\" "
                     "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    EXPECT_EQ(Column(any, "NAZWA"), (std::vector<std::string>{"1A", "2A"}));

    // Without PRZESTRZEN the reply has just two columns. It still reaches the whole subtree, and
    // sorting by name alone puts the grandchildren 1A and 2A before their parent Technikum.
    Reply bare = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"" + kr + "\" KOLEJNOSC=\"NAZWA\"/>");
    ASSERT_TRUE(bare.ok()) << bare.raw;
    EXPECT_EQ(bare.data().child("PAR").attribute("COLS").as_int(), 2);
    EXPECT_EQ(Column(bare, "NAZWA"), (std::vector<std::string>{"1A", "2A", "Liceum", "Technikum"}));

    // The sort order is text from the client, and one that is more than a list of column names
    // must be refused as a command.
    EXPECT_FALSE(
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA; DROP\"/>").ok());
}

TEST_F(CategoryTreeTest, CountsCoverSubtreesAndMarkEmptyCategories)
{
    Reply r =
        Send("<KATEGORIA_LISTA_ILOSCI WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    // The # goes before a name whose subtree total is 0, not before one whose own count is 0:
    // Kraków has no learners of its own but 3 below it, so it stays unmarked.
    EXPECT_EQ(Column(r, "NAZWA"), (std::vector<std::string>{"Szkoła", "Kraków", "#Liceum", "Technikum", "1A",
                                                            "2A", "#Tarnów", "#Kurs"}));
    EXPECT_EQ(Column(r, "ILOSC"), (std::vector<std::string>{"0", "0", "0", "0", "2", "1", "0", "0"}));
    // Totals add up from the leaves: Technikum has 0 + 2 + 1 = 3, and Kraków and Szkoła pass the
    // same 3 upwards. Kurs stays at 0 because its one learner has status 7.
    EXPECT_EQ(Column(r, "ILOSC_RAZEM"), (std::vector<std::string>{"3", "3", "0", "3", "2", "1", "0", "0"}));
}

TEST_F(CategoryTreeTest, ChildrenAndMainBranches)
{
    // WYZEJ 0 asks for the elements without a parent. Unlike the list with -1 it goes one level
    // down only, so Kraków and Kurs are not in it.
    Reply top = Send("<KATEGORIA_LISTA WYZEJ=\"0\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA\" STATUS=\"1\"/>");
    ASSERT_TRUE(top.ok()) << top.raw;
    EXPECT_EQ(Column(top, "NAZWA"), (std::vector<std::string>{"Szkoła", "Tarnów"}));
    // With neither status nor PRZESTRZEN given, the closed 2A is listed along with 1A.
    Reply kids = Send("<KATEGORIA_LISTA WYZEJ=\"" + tech + "\"/>");
    EXPECT_EQ(Column(kids, "NAZWA"), (std::vector<std::string>{"1A", "2A"}));
    EXPECT_EQ(Column(kids, "MA_POTOMKA"), (std::vector<std::string>{"0", "0"}));
    Reply branch = Send("<KATEGORIA_LISTA WYZEJ=\"" + kr + "\"/>");
    EXPECT_EQ(Column(branch, "NAZWA"), (std::vector<std::string>{"Liceum", "Technikum"}));
    // The flag tells whether a child has children itself, in the order of the names above: Liceum
    // is empty, Technikum holds 1A and 2A.
    EXPECT_EQ(Column(branch, "MA_POTOMKA"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(CategoryTreeTest, CategoryAndGroupRecordsCarryTheirPath)
{
    Reply k = Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + a1 + "\"/>");
    ASSERT_TRUE(k.ok()) << k.raw;
    EXPECT_EQ(k.field("SCIEZKA"), "Szkoła/Kraków/Technikum/1A");
    // GALAZ is the id of the top element of the branch, here Szkoła with id 1, however deep the
    // category lies.
    EXPECT_EQ(k.field("GALAZ"), "1");
    EXPECT_EQ(k.field("NAZWA"), "1A");
    EXPECT_EQ(k.field("WYZEJ"), tech);
    EXPECT_EQ(k.field("SYMBOL_WYZEJ"), "5_R/1");

    Reply g = Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + a1 + "\"/>");
    ASSERT_TRUE(g.ok()) << g.raw;
    // 1A was made with no data of its own, so these values come from Technikum above it. The limit
    // is returned together with the id of the group that sets it.
    EXPECT_EQ(g.field("PELNA_NAZWA"), "Technikum nr 1 w Krakowie");
    EXPECT_EQ(g.field("ILOSC_NADRZEDNE"), "30");
    EXPECT_EQ(g.field("ILOSC_NADRZ_GRUPA"), tech);
    EXPECT_EQ(g.field("SCIEZKA"), "Szkoła/Kraków/Technikum/1A");
    // Only the presence of the nodes is checked, by a search through the whole reply, so a node
    // with an empty value passes too.
    for (const char* f : {"SYMBOL_KS", "DLUGOSC_NAUKI", "JEDNOSTKA_NAUKI", "ROK_SEMESTR"})
        EXPECT_TRUE(g.data().find_node([&](pugi::xml_node n) { return std::string(n.name()) == f; })) << f;

    Reply self = Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"" + tech + "\"/>");
    EXPECT_EQ(self.field("ILOSC_NADRZEDNE"), "0") << "the limit is one set above";
    EXPECT_EQ(Send("<KATEGORIA_DANE ID_KATEGORIA=\"1\"/>").field("SCIEZKA"), "Szkoła");
    EXPECT_FALSE(Send("<KATEGORIA_DANE ID_KATEGORIA=\"999\"/>").ok());

    // A chain of parents that loops ends instead of running on (a damaged
    // tree: a move into its own branch is refused).
    Sql("UPDATE KATEGORIA SET WYZEJ = " + a2 + " WHERE ID_KATEGORIA = " + kr);
    // With Kraków placed under 2A the parents run 1A, Technikum, Kraków, 2A and then Technikum
    // again. The test asks only for an answer with some path, not for the point where the walk
    // stops.
    Reply loop = Send("<KATEGORIA_DANE ID_KATEGORIA=\"" + a1 + "\"/>");
    ASSERT_TRUE(loop.ok()) << loop.raw;
    EXPECT_FALSE(loop.field("SCIEZKA").empty());
}

TEST_F(CategoryTreeTest, OwnersCategoryLists)
{
    // The administrator's served cities as his record saves them; the
    // active main branches as their window saves them.
    Reply cities =
        Send("<OPERATOR_EDYTUJ ID_OPERATOR=\"1\" ZMIANA_NR=\"" +
             Send("<OPERATOR_DANE ID_OPERATOR=\"1\"/>").field("ZMIANA_NR") +
             "\"><KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"1\"/><KATEGORIA ID=\"" + tar +
             "\"/>"
             "<KATEGORIA ID=\"" +
             tech + "\"/></KTG_LISTA></OPERATOR_EDYTUJ>");
    ASSERT_TRUE(cities.ok()) << cities.raw;
    Reply branches = Send("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>"
                          "<KATEGORIA ID=\"1\"/></KTG_LISTA>");
    ASSERT_TRUE(branches.ok()) << branches.raw;
    Reply own = Send("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"1\" TYP=\"1\" />");
    ASSERT_TRUE(own.ok()) << own.raw;
    // Rows come back in the order they were saved. Branch order would have put Technikum, which
    // lies under Szkoła, before Tarnów.
    EXPECT_EQ(Column(own, "ID_KATEGORIA"), (std::vector<std::string>{tar, tech}));
    EXPECT_EQ(Column(own, "SCIEZKA"), (std::vector<std::string>{"Tarnów", "Szkoła/Kraków/Technikum"}));
    Reply main = Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"0\" TYP=\"6\"/>");
    EXPECT_EQ(Column(main, "NAZWA"), std::vector<std::string>{"Szkoła"});
    // An owner with no saved list gets an empty list, and the ID action further down answers 0 for
    // such an owner instead of an id.
    EXPECT_EQ(Send("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"2\" TYP=\"1\" />").rows(), 0);
    const long long ownList = Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"1\" TYP=\"1\"/>").id();
    EXPECT_GT(ownList, 0);
    // A list belongs to the pair of ID_ELEMENT and TYP, so these two owners must have lists with
    // different ids.
    EXPECT_NE(ownList, Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"0\" TYP=\"6\"/>").id());
    EXPECT_EQ(Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"9\" TYP=\"1\"/>").id(), 0);
}

// Groups and learners made as the group tree and the new-pupil window make
// them, on either back end.
class CategoryCountsTest : public HandlerFixture
{
protected:
    static std::string Group(const std::string& parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    // A learner of the group with the status; a new person unless one is
    // given. The person's id.
    static std::string Learner(const std::string& group, const std::string& status,
                               const std::string& person = "")
    {
        // With a person given, the OSOBA_NOWA part is left out and ID_DANE names that person,
        // which adds a second client record for the same one.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\">" +
                       (person.empty() ? std::string("<OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>") : "") +
                       "<KLIENT_NOWY ID_KATEGORIA=\"" + group + "\" TYP=\"3\" ID_DANE=\"" +
                       (person.empty() ? "0" : person) + "\" STATUS=\"" + status + "\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        // The transaction answers with the client's id, so a second read is needed to get from it
        // to the person's id. After a refused add it asks for client 0.
        return Send("<KLIENT_DANE ID_KLIENT=\"" + std::to_string(r.ok() ? r.id() : 0) + "\"/>")
            .field("ID_DANE");
    }
    // Name -> "own/with subtree" of a counted tree.
    static std::map<std::string, std::string> Counts(const std::string& top)
    {
        Reply r = Send("<KATEGORIA_LISTA_ILOSCI WYZEJ=\"" + top +
                       "\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        const auto names = Column(r, "NAZWA"), own = Column(r, "ILOSC"), total = Column(r, "ILOSC_RAZEM");
        std::map<std::string, std::string> out;
        // The loop ends at the shortest column, so a damaged reply gives a smaller map instead of
        // a read past the end. Names are the keys, so groups in one counted tree need different
        // names; an empty group is found under its name with the #.
        for (std::size_t i = 0; i < names.size() && i < own.size() && i < total.size(); ++i)
            out[names[i]] = own[i] + "/" + total[i];
        return out;
    }
};

TEST_F(CategoryCountsTest, ActiveLearnersOfEachGroupAndItsSubgroups)
{
    const std::string school = Group("1", "Technikum");
    const std::string first = Group(school, "1T"), second = Group(school, "2T");
    const std::string part = Group(first, "1Ta");
    Group(school, "3T");
    Learner(school, "1");
    // One person learns in two classes: counted in each.
    const std::string twice = Learner(first, "1");
    Learner(second, "1", twice);
    Learner(first, "11"); // a candidate
    Learner(second, "7"); // a graduate
    Learner(part, "1");
    Learner(part, "1");

    // 1T counts its one active learner and not the candidate, then adds the two of 1Ta, giving
    // 1/3. 2T counts the shared person and not the graduate.
    const std::map<std::string, std::string> expected = {
        {"1T", "1/3"}, {"1Ta", "2/2"}, {"2T", "1/1"}, {"#3T", "0/0"}};
    EXPECT_EQ(Counts(school), expected);
    const auto whole = Counts("-1");
    // The subtree list leaves out its own top, so Technikum is read from the whole tree: 1 of its
    // own, 3 from 1T, 1 from 2T and 0 from 3T make 5. The person in two classes adds 2 to that
    // total.
    EXPECT_EQ(whole.at("Technikum"), "1/5");
    EXPECT_EQ(whole.at("1Ta"), "2/2");
}

TEST_F(CategoryCountsTest, TreeOfManyGroupsIsCountedWhole)
{
    // More groups than one counting statement names.
    const std::string top = Group("1", "Kursy");
    std::string last;
    // Starting at 1000 keeps the names the same width, so they sort by number from K1000 to K1519.
    for (int i = 0; i < 520; ++i)
        last = Group(top, "K" + std::to_string(1000 + i));
    // The learners go into the last numbered group and into Z, which sorts after it, so a count
    // that stopped after its first portion of groups would miss both.
    Learner(last, "1");
    Learner(Group(top, "Z"), "1");
    const auto counts = Counts(top);
    // The 520 numbered groups and Z make 521; Kursy itself is not in its own subtree list.
    EXPECT_EQ(counts.size(), 521u);
    EXPECT_EQ(counts.at("K1519"), "1/1");
    EXPECT_EQ(counts.at("Z"), "1/1");
    EXPECT_EQ(counts.at("#K1000"), "0/0");
    EXPECT_EQ(Counts("-1").at("Kursy"), "0/2");
}

} // namespace
} // namespace szk::engine::test
