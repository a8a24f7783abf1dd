// The attribute list of an owner: the definitions in their order with the
// owner's values, a stored "no value" shown empty and 0 kept as 0.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Three attributes are defined, values for all of them are stored for one owner in a single save,
// and the list is read back and checked column by column. Rows are addressed by index, so the
// checks rest on the definitions coming back in the order they were added. A last request with
// owner 0 shows the list without stored values.
class AttributesTest : public HandlerFixture
{
protected:
    // A definition as its dialog adds it (kind, description, more, read-only); its id.
    static std::string AddDefinition(int kind, const std::string& text, const std::string& more, int readOnly)
    {
        // The kind travels in WARTOSC_INT and the label in WARTOSC_TEKST, and the list returns
        // them as TYP and NAZWA. Texts are pasted in as they are, so a caller must pass them
        // already escaped for XML.
        Reply r = Send("<PARAMETR_NOWY GRUPA=\"ATRYBUT_GR\" NAZWA=\"el_listy\" WARTOSC_INT=\"" +
                       std::to_string(kind) + "\" WARTOSC_TEKST=\"" + text + "\" OPIS=\"" + more +
                       "\" OPCJE=\"" + std::to_string(readOnly) + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
};

TEST_F(AttributesTest, DefinitionsCarryTheOwnersValues)
{
    const std::string profile = AddDefinition(1, "Profil", "", 1);
    const std::string limit = AddDefinition(2, "Limit", "ile", 0);
    const std::string active = AddDefinition(3, "Aktywna", "", 0);
    const std::string owner = AddGroupWithPupil().client;
    // The ids returned by AddDefinition tie each value to its definition. The number -9999999 is
    // the stored "no value", sent here for the third attribute.
    ASSERT_TRUE(Send("<PARAM_LISTA TYP_AKCJI=\"ZAPIS\"><PARAM_LISTA_ZAPISZ TYP=\"6\" ID_KLIENT=\"" + owner +
                     "\"/><PARAMETR ID=\"" + profile + "\" PAR_WARTOSC_TEKST=\"a &amp; b\"/><PARAMETR ID=\"" +
                     limit + "\" PAR_WARTOSC_INT=\"0\"/><PARAMETR ID=\"" + active +
                     "\" PAR_WARTOSC_INT=\"-9999999\"/></PARAM_LISTA>")
                    .ok());
    Reply r = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_ATRYBUTOW\" GRUPA=\"ATRYBUT_GR\" ID_KLIENT=\"" + owner +
                   "\" />");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_EQ(Column(r, "NAZWA"), (std::vector<std::string>{"Profil", "Limit", "Aktywna"}));
    EXPECT_EQ(Column(r, "TYP"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(r, "OPCJE"), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(Column(r, "PAR_WARTOSC_TEKST")[0], "a & b");
    EXPECT_EQ(Column(r, "PAR_WARTOSC_INT")[1], "0");
    // The third row shows the "no value" number as an empty text, while the real 0 one row above
    // stays "0".
    EXPECT_EQ(Column(r, "PAR_WARTOSC_INT")[2], "");

    // With owner 0 the three definitions are still listed, each with an empty text.
    Reply none = Send("<PARAM_LISTA TYP_AKCJI=\"LISTA_ATRYBUTOW\" GRUPA=\"ATRYBUT_GR\" ID_KLIENT=\"0\" />");
    EXPECT_EQ(Column(none, "PAR_WARTOSC_TEKST"), (std::vector<std::string>{"", "", ""}));
}

} // namespace
} // namespace szk::engine::test
