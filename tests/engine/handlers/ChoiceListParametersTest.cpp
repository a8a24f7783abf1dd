// Choice-list values written as the choice-list windows write them: a value
// added and read back, a whole set stored together or not at all, a group
// emptied only when named; a new database's professions.
#include "HandlerFixture.h"

#include <algorithm>

namespace szk::engine::test
{
namespace
{

class ChoiceListParametersTest : public HandlerFixture
{
protected:
    std::vector<std::string> Active(const std::string& group)
    {
        return Column(Send("<PARAMETR_LISTA GRUPA=\"" + group + "\" STATUS=\"1\"/>"), "WARTOSC_TEKST");
    }
};

TEST_F(ChoiceListParametersTest, NewValueReadsBackUnderTheListsNames)
{
    Reply added =
        Send("<PARAMETR_NOWY GRUPA=\"FZATRUD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umowa &quot;B&quot; "
             "&amp; &lt;C&gt;\" WARTOSC_INT=\"0\"/>");
    ASSERT_TRUE(added.ok()) << added.raw;
    const long long id = added.id();
    ASSERT_NE(id, 0);
    Reply read = Send("<PARAMETR_DANE ID_PARAMETR=\"" + std::to_string(id) + "\"/>");
    EXPECT_EQ(read.field("ID_PARAMETR"), std::to_string(id));
    EXPECT_EQ(read.field("GRUPA"), "FZATRUD");
    EXPECT_EQ(read.field("WARTOSC_TEKST"), "Umowa \"B\" & <C>");

    // An empty list still names its columns.
    Reply empty = Send("<PARAMETR_LISTA GRUPA=\"ST_URLOP\" STATUS=\"1\"/>");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.rows(), 0);
    EXPECT_NE(empty.raw.find("WARTOSC_TEKST"), std::string::npos) << empty.raw;
}

TEST_F(ChoiceListParametersTest, SetOfValuesIsStoredWholeOrNotAtAll)
{
    const std::size_t others = Active("STAN_CYWILNY").size();
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Stary\"/>").ok());
    ASSERT_TRUE(Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Drugi\"/>").ok());

    // The replacing set: the old values go, the new ones come, each once.
    Reply stored =
        Send("<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>"
             "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"A\"/>"
             "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"B\"/>"
             "</PARAMETRY_ZAPISZ>");
    ASSERT_TRUE(stored.ok()) << stored.raw;
    EXPECT_EQ(Active("ZAWOD"), (std::vector<std::string>{"A", "B"}));

    // A set refused part way leaves every value as it was.
    const char* refused[] = {
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"C\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"999999\" ZMIANA_NR=\"0\" WARTOSC_TEKST=\"D\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"ZAWOD\"/><INNY/></PARAMETRY_ZAPISZ>",
        // A group missing never means every group.
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ/></PARAMETRY_ZAPISZ>",
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ GRUPA=\"\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETR_USUN/>",
        "<PARAMETR_USUN GRUPA=\"\"/>",
        "<PARAMETRY_ZAPISZ/>",
    };
    for (const char* command : refused)
    {
        EXPECT_FALSE(Send(command).ok()) << command;
        EXPECT_EQ(Active("ZAWOD"), (std::vector<std::string>{"A", "B"})) << command;
    }
    EXPECT_EQ(Active("STAN_CYWILNY").size(), others);

    // Deleting by group names that group alone.
    ASSERT_TRUE(Send("<PARAMETR_USUN GRUPA=\"ZAWOD\"/>").ok());
    EXPECT_TRUE(Active("ZAWOD").empty());
    EXPECT_EQ(Active("STAN_CYWILNY").size(), others);
}

// A new database offers the professions of the state's classification, each
// once (the schema's own among them) and with plain spaces, as active values.
TEST_F(ChoiceListParametersTest, NewDatabaseShipsTheClassifiedProfessionsOnce)
{
    const std::vector<std::string> professions = Active("ZAWOD");
    EXPECT_EQ(professions.size(), 236u);
    for (const char* name : {"Kucharz", "Fryzjer", "Wędliniarz", "Technik informatyk", "Opiekun medyczny",
                             "Technik ochrony środowiska", "Korektor i stroiciel instrumentów muzycznych"})
        EXPECT_EQ(std::count(professions.begin(), professions.end(), name), 1) << name;
    // Neither the classification's profiles and specialities nor a no-break space.
    for (const char* other : {"Mechaniczny", "pedagogika specjalna", "język polski", "Inny"})
        EXPECT_EQ(std::count(professions.begin(), professions.end(), other), 0) << other;
    for (const std::string& name : professions)
        EXPECT_EQ(name.find("\u00A0"), std::string::npos) << name;
}

} // namespace
} // namespace szk::engine::test
