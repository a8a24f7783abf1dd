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
    // A group's change counter as the list windows read it.
    static std::string GroupCounter(const std::string& group)
    {
        return Send("<PARAMETRY_DANE GRUPA=\"" + group + "\"/>").field("ZMIANA_NR");
    }
    // A save of the ZAWOD group under the counter.
    static std::string Under(const std::string& counter, const std::string& elements)
    {
        return "<PARAMETRY_ZAPISZ GRUPA=\"ZAWOD\" ZMIANA_NR=\"" + counter + "\">" + elements +
               "</PARAMETRY_ZAPISZ>";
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

    // The replacing set, under the group's counter as read: the old values
    // go, the new ones come, each once.
    const std::string replace =
        "<GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"A\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"B\"/>";
    Reply stored = Send(Under(GroupCounter("ZAWOD"), replace));
    ASSERT_TRUE(stored.ok()) << stored.raw;
    EXPECT_EQ(Active("ZAWOD"), (std::vector<std::string>{"A", "B"}));

    // A set refused part way leaves every value as it was.
    const std::string counter = GroupCounter("ZAWOD");
    const std::string refused[] = {
        Under(counter, "<GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>"
                       "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" "
                       "WARTOSC_TEKST=\"C\"/><PARAMETR_ZAPISZ ID_PARAMETR=\"999999\" ZMIANA_NR=\"0\" "
                       "GRUPA=\"ZAWOD\" WARTOSC_TEKST=\"D\"/>"),
        Under(counter, "<GRUPA_SKASUJ GRUPA=\"ZAWOD\"/><INNY GRUPA=\"ZAWOD\"/>"),
        // The counter of one group writes no other.
        Under(counter, "<GRUPA_SKASUJ GRUPA=\"STAN_CYWILNY\"/>"),
        // Emptying a group names the group's counter.
        "<PARAMETRY_ZAPISZ>" + replace + "</PARAMETRY_ZAPISZ>",
        // A group missing never means every group.
        "<PARAMETRY_ZAPISZ><GRUPA_SKASUJ/></PARAMETRY_ZAPISZ>",
        "<PARAMETRY_ZAPISZ GRUPA=\"\" ZMIANA_NR=\"0\"><GRUPA_SKASUJ GRUPA=\"\"/></PARAMETRY_ZAPISZ>",
        "<PARAMETR_USUN/>",
        "<PARAMETR_USUN GRUPA=\"\"/>",
        "<PARAMETRY_ZAPISZ/>",
    };
    for (const std::string& command : refused)
    {
        EXPECT_FALSE(Send(command).ok()) << command;
        EXPECT_EQ(Active("ZAWOD"), (std::vector<std::string>{"A", "B"})) << command;
    }
    EXPECT_EQ(Send("<PARAMETRY_ZAPISZ>" + replace + "</PARAMETRY_ZAPISZ>").desc(), kMsgNoChangeCounter);
    EXPECT_EQ(Active("STAN_CYWILNY").size(), others);

    // Deleting by group names that group alone.
    ASSERT_TRUE(Send("<PARAMETR_USUN GRUPA=\"ZAWOD\"/>").ok());
    EXPECT_TRUE(Active("ZAWOD").empty());
    EXPECT_EQ(Active("STAN_CYWILNY").size(), others);
}

// A list read, then a value added, another edited, or the newest removed and
// added again on another workstation: the replacing save under the counter read is refused and the other's
// values kept; read again, it goes through.
TEST_F(ChoiceListParametersTest, ReplacingAListChangedSinceItWasReadIsRefused)
{
    Reply kept = Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Stary\"/>");
    ASSERT_TRUE(kept.ok()) << kept.raw;
    const std::string id = std::to_string(kept.id());
    const std::string replace =
        "<GRUPA_SKASUJ GRUPA=\"ZAWOD\"/>"
        "<PARAMETR_ZAPISZ ID_PARAMETR=\"0\" GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Nowy\"/>";
    struct Case
    {
        const char* what;
        std::string other;
    };
    for (const Case& c : {Case{"an added value",
                               "<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Obcy\"/>"},
                          Case{"an edited value", ""}})
    {
        const std::string read = GroupCounter("ZAWOD");
        const std::vector<std::string> before = Active("ZAWOD");
        ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
            [&]
            {
                const std::string other =
                    !c.other.empty()
                        ? c.other
                        : "<PARAMETR_EDYTUJ ID_PARAMETR=\"" + id + "\" ZMIANA_NR=\"" +
                              Send("<PARAMETR_DANE ID_PARAMETR=\"" + id + "\"/>").field("ZMIANA_NR") +
                              "\" WARTOSC_TEKST=\"Zmieniony\"/>";
                return Send(other).ok();
            }));
        const std::vector<std::string> theirs = Active("ZAWOD");
        EXPECT_NE(theirs, before) << c.what;
        EXPECT_EQ(Send(Under(read, replace)).desc(), kMsgChangedByAnother) << c.what;
        EXPECT_EQ(Active("ZAWOD"), theirs) << c.what;
    }

    // The newest value removed and added again: the counter read before
    // never comes back.
    Reply last = Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Ostatni\"/>");
    ASSERT_TRUE(last.ok()) << last.raw;
    const std::string read = GroupCounter("ZAWOD");
    const std::vector<std::string> before = Active("ZAWOD");
    ASSERT_NO_FATAL_FAILURE(SaveOnAnotherWorkstation(
        [&]
        {
            return Send("<PARAMETR_SKASUJ ID_PARAMETR=\"" + std::to_string(last.id()) + "\"/>").ok() &&
                   Send("<PARAMETR_NOWY GRUPA=\"ZAWOD\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Ostatni\"/>").ok();
        }));
    EXPECT_EQ(Active("ZAWOD"), before);
    EXPECT_NE(GroupCounter("ZAWOD"), read);
    EXPECT_EQ(Send(Under(read, replace)).desc(), kMsgChangedByAnother);

    ASSERT_TRUE(Send(Under(GroupCounter("ZAWOD"), replace)).ok());
    EXPECT_EQ(Active("ZAWOD"), std::vector<std::string>{"Nowy"});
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
