// The attribute list of an owner: the definitions in their order with the
// owner's values, a stored "no value" shown empty and 0 kept as 0.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class AttributesTest : public HandlerFixture
{
};

TEST_F(AttributesTest, DefinitionsCarryTheOwnersValues)
{
    Sql("INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST, OPIS, WARTOSC_INT, "
        "OPCJE) "
        "VALUES (802, 'ATRYBUT_GR', 2, 'el_listy', 'Limit', 'ile', 2, 0), "
        "(801, 'ATRYBUT_GR', 1, 'el_listy', 'Profil', '', 1, 1), "
        "(803, 'ATRYBUT_GR', 3, 'el_listy', 'Aktywna', '', 3, 0)");
    ASSERT_TRUE(
        Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"40\"/>"
             "<PARAMETR ID=\"801\" PAR_WARTOSC_TEKST=\"a &amp; b\"/><PARAMETR ID=\"802\" "
             "PAR_WARTOSC_INT=\"0\"/><PARAMETR ID=\"803\" PAR_WARTOSC_INT=\"-9999999\"/></PARAM_LISTA>")
            .ok());
    Reply r = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_ATRYBUTOW\" GRUPA=\"ATRYBUT_GR\" ID_KLIENT=\"40\" />");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NAZWA"), (std::vector<std::string>{"Profil", "Limit", "Aktywna"}));
    EXPECT_EQ(Column(r, "TYP"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(r, "OPCJE"), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(Column(r, "PAR_WARTOSC_TEKST")[0], "a & b");
    EXPECT_EQ(Column(r, "PAR_WARTOSC_INT")[1], "0");
    EXPECT_EQ(Column(r, "PAR_WARTOSC_INT")[2], "");

    Reply none = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_ATRYBUTOW\" GRUPA=\"ATRYBUT_GR\" ID_KLIENT=\"0\" />");
    EXPECT_EQ(Column(none, "PAR_WARTOSC_TEKST"), (std::vector<std::string>{"", "", ""}));
}

} // namespace
} // namespace szk::engine::test
