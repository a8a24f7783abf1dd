// The category tree: whole tree and subtree lists, counts, children, one
// category with its path, a group's inherited values and owners' lists.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class CategoryTreeTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła(1) > Kraków(10) > Technikum(11, limit 30) > 1A(12), 2A(13)
        //           > Liceum(14)
        // Second branch Tarnów(20) > Kurs(21); a subject tree stays apart.
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA, PELNA_NAZWA, "
            "SYMBOL, "
            "ILOSC, STATUS, STATUS1, DLUGOSC_NAUKI, JEDNOSTKA_NAUKI, SYMBOL_KS) VALUES "
            "(10, 1, 1, 2, 'GRUPA', 'Kraków', '', 'KR', 0, 1, 0, 0, '', ''),"
            "(11, 10, 1, 3, 'GRUPA', 'Technikum', 'Technikum nr 1 w Krakowie', 'T', 30, 1, 1, 5, 'rok', "
            "'KS-T'),"
            "(12, 11, 1, 4, 'GRUPA', '1A', '', '1A', 0, 1, 0, 0, '', ''),"
            "(13, 11, 1, 4, 'GRUPA', '2A', '', '2A', 0, 2, 0, 0, '', ''),"
            "(14, 10, 1, 3, 'GRUPA', 'Liceum', '', 'L', 0, 1, 0, 0, '', ''),"
            "(20, 0, 20, 1, 'GRUPA', 'Tarnów', '', 'TR', 0, 1, 0, 0, '', ''),"
            "(21, 20, 20, 2, 'GRUPA', 'Kurs', '', 'K', 0, 1, 0, 0, '', ''),"
            "(30, 2, 2, 2, 'PRZEDMIOT', 'Matematyka', '', '', 0, 1, 0, 0, '', '');"
            "INSERT INTO KLIENT (ID_KLIENT, ID_KATEGORIA, STATUS) VALUES (1, 12, 1), (2, 12, 1), (3, 13, 1),"
            " (4, 21, 7)");
    }
};

TEST_F(CategoryTreeTest, TreeListsByBranchDepthAndName)
{
    Reply whole =
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    ASSERT_TRUE(whole.ok()) << whole.raw;
    EXPECT_EQ(Column(whole, "NAZWA"), (std::vector<std::string>{"Szkoła", "Kraków", "Liceum", "Technikum",
                                                                "1A", "2A", "Tarnów", "Kurs"}));
    for (const char* col : {"ID_KATEGORIA", "WYZEJ", "GALAZ", "NAZWA1", "STATUS1"})
        EXPECT_EQ(Column(whole, col).size(), 8u) << col;

    Reply active = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"11\" STATUS=\"1\" PRZESTRZEN=\"GRUPA\" "
                        "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    EXPECT_EQ(Column(active, "NAZWA"), std::vector<std::string>{"1A"});
    // Status 0 asks for every status.
    Reply any = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"11\" STATUS=\"0\" PRZESTRZEN=\"GRUPA\" "
                     "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    EXPECT_EQ(Column(any, "NAZWA"), (std::vector<std::string>{"1A", "2A"}));

    Reply bare = Send("<KATEGORIA_LISTA_SKR WYZEJ=\"10\" KOLEJNOSC=\"NAZWA\"/>");
    ASSERT_TRUE(bare.ok()) << bare.raw;
    EXPECT_EQ(bare.data().child("PAR").attribute("COLS").as_int(), 2);
    EXPECT_EQ(Column(bare, "NAZWA"), (std::vector<std::string>{"1A", "2A", "Liceum", "Technikum"}));

    EXPECT_FALSE(
        Send("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA; DROP\"/>").ok());
}

TEST_F(CategoryTreeTest, CountsCoverSubtreesAndMarkEmptyCategories)
{
    Reply r =
        Send("<KATEGORIA_LISTA_ILOSCI WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NAZWA"), (std::vector<std::string>{"Szkoła", "Kraków", "#Liceum", "Technikum", "1A",
                                                            "2A", "#Tarnów", "#Kurs"}));
    EXPECT_EQ(Column(r, "ILOSC"), (std::vector<std::string>{"0", "0", "0", "0", "2", "1", "0", "0"}));
    EXPECT_EQ(Column(r, "ILOSC_RAZEM"), (std::vector<std::string>{"3", "3", "0", "3", "2", "1", "0", "0"}));
}

TEST_F(CategoryTreeTest, ChildrenAndMainBranches)
{
    Reply top = Send("<KATEGORIA_LISTA WYZEJ=\"0\" PRZESTRZEN=\"GRUPA\" KOLEJNOSC=\"NAZWA\" STATUS=\"1\"/>");
    ASSERT_TRUE(top.ok()) << top.raw;
    EXPECT_EQ(Column(top, "NAZWA"), (std::vector<std::string>{"Szkoła", "Tarnów"}));
    Reply kids = Send("<KATEGORIA_LISTA WYZEJ=\"11\"/>");
    EXPECT_EQ(Column(kids, "NAZWA"), (std::vector<std::string>{"1A", "2A"}));
    EXPECT_EQ(Column(kids, "MA_POTOMKA"), (std::vector<std::string>{"0", "0"}));
    Reply branch = Send("<KATEGORIA_LISTA WYZEJ=\"10\"/>");
    EXPECT_EQ(Column(branch, "NAZWA"), (std::vector<std::string>{"Liceum", "Technikum"}));
    EXPECT_EQ(Column(branch, "MA_POTOMKA"), (std::vector<std::string>{"0", "1"}));
}

TEST_F(CategoryTreeTest, CategoryAndGroupRecordsCarryTheirPath)
{
    Reply k = Send("<KATEGORIA_DANE ID_KATEGORIA=\"12\"/>");
    ASSERT_TRUE(k.ok()) << k.raw;
    EXPECT_EQ(k.field("SCIEZKA"), "Szkoła/Kraków/Technikum/1A");
    EXPECT_EQ(k.field("GALAZ"), "1");
    EXPECT_EQ(k.field("NAZWA"), "1A");
    EXPECT_EQ(k.field("WYZEJ"), "11");
    EXPECT_EQ(k.field("SYMBOL_WYZEJ"), "T");

    Reply g = Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"12\"/>");
    ASSERT_TRUE(g.ok()) << g.raw;
    EXPECT_EQ(g.field("PELNA_NAZWA"), "Technikum nr 1 w Krakowie");
    EXPECT_EQ(g.field("ILOSC_NADRZEDNE"), "30");
    EXPECT_EQ(g.field("ILOSC_NADRZ_GRUPA"), "11");
    EXPECT_EQ(g.field("SCIEZKA"), "Szkoła/Kraków/Technikum/1A");
    for (const char* f : {"SYMBOL_KS", "DLUGOSC_NAUKI", "JEDNOSTKA_NAUKI", "ROK_SEMESTR"})
        EXPECT_TRUE(g.data().find_node([&](pugi::xml_node n) { return std::string(n.name()) == f; })) << f;

    Reply self = Send("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"11\"/>");
    EXPECT_EQ(self.field("ILOSC_NADRZEDNE"), "0") << "the limit is one set above";
    EXPECT_EQ(Send("<KATEGORIA_DANE ID_KATEGORIA=\"1\"/>").field("SCIEZKA"), "Szkoła");
    EXPECT_FALSE(Send("<KATEGORIA_DANE ID_KATEGORIA=\"999\"/>").ok());

    // A chain of parents that loops ends instead of running on.
    Sql("UPDATE KATEGORIA SET WYZEJ = 13 WHERE ID_KATEGORIA = 10");
    Reply loop = Send("<KATEGORIA_DANE ID_KATEGORIA=\"12\"/>");
    ASSERT_TRUE(loop.ok()) << loop.raw;
    EXPECT_FALSE(loop.field("SCIEZKA").empty());
}

TEST_F(CategoryTreeTest, OwnersCategoryLists)
{
    Sql("INSERT INTO KTG_LISTA (ID_KTG_LISTA, ID_ELEMENT, TYP) VALUES (5, 1, 1), (6, 0, 6);"
        "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (5, 20), (5, 11), (6, 1)");
    Reply own = Send("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"1\" TYP=\"1\" />");
    ASSERT_TRUE(own.ok()) << own.raw;
    EXPECT_EQ(Column(own, "ID_KATEGORIA"), (std::vector<std::string>{"20", "11"}));
    EXPECT_EQ(Column(own, "SCIEZKA"), (std::vector<std::string>{"Tarnów", "Szkoła/Kraków/Technikum"}));
    Reply main = Send("<KTG_LISTA TYP_AKCJI=\"LISTA_KATEGORII\" ID_ELEMENT=\"0\" TYP=\"6\"/>");
    EXPECT_EQ(Column(main, "NAZWA"), std::vector<std::string>{"Szkoła"});
    EXPECT_EQ(Send("<KTG_LISTA TYP_AKCJI=\"LISTA_GALEZI\" ID_ELEMENT=\"2\" TYP=\"1\" />").rows(), 0);
    EXPECT_EQ(Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"1\" TYP=\"1\"/>").id(), 5);
    EXPECT_EQ(Send("<KTG_LISTA TYP_AKCJI=\"ID\" ID_ELEMENT=\"9\" TYP=\"1\"/>").id(), 0);
}

} // namespace
} // namespace szk::engine::test
