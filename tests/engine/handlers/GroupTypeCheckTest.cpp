// The check of the group types of a group's subtree and the export of the
// group tree's definition.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Drives the group type check and the group tree export through engine commands on the fixture's
// fresh database. Add builds a tree from the top down, as each call returns the id that its
// children need as parent, and Check returns the report's page for one branch. The first test
// compares that page with a tree of good, absent and inactive types; the second parses the
// exported file again and looks at its nesting, escaping and flags.
class GroupTypeCheckTest : public HandlerFixture
{
protected:
    // The name goes into the command's XML as it is, so a caller must pass special characters
    // already escaped.
    static std::string Add(const std::string& parent, const std::string& name, const std::string& type)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"" + type + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }
    static std::string Check(const std::string& group)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"RAPORT_KONTROLA_TYPU\" ID_GRUPA=\"" + group + "\"/>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.data().child_value();
    }
};

TEST_F(GroupTypeCheckTest, BranchesWithoutAKnownActiveTypeAreListed)
{
    Reply kind =
        Send("<PARAMETR_NOWY GRUPA=\"GRUPA_TYP\" NAZWA=\"K\" WARTOSC_TEKST=\"Kierunek\" STATUS=\"1\"/>");
    ASSERT_TRUE(kind.ok()) << kind.raw;
    // STATUS 2 makes this entry the inactive one, while its id can still be given to a group.
    Reply old = Send("<PARAMETR_NOWY GRUPA=\"GRUPA_TYP\" NAZWA=\"S\" WARTOSC_TEKST=\"Stary\" STATUS=\"2\"/>");
    ASSERT_TRUE(old.ok()) << old.raw;
    const std::string direction = Add("1", "Technikum", std::to_string(kind.id()));
    Add(direction, "1A", std::to_string(kind.id()));
    Add(direction, "1B", "0");
    Add(direction, "1C", std::to_string(old.id()));
    const std::string other = Add("1", "Liceum", "0");

    const std::string page = Check(direction);
    // The checked group counts itself: Technikum, 1A, 1B and 1C make 4, and 1B (type 0) and 1C
    // (inactive type) are the 2 bad ones.
    EXPECT_NE(page.find("Sprawdzone gałęzie: 4, z błędną definicją typu: 2"), std::string::npos) << page;
    EXPECT_NE(page.find("1B"), std::string::npos);
    EXPECT_NE(page.find("Brak typu"), std::string::npos);
    EXPECT_NE(page.find("Typ &quot;Stary&quot; jest nieaktywny w słowniku"), std::string::npos) << page;
    EXPECT_EQ(page.find("1A</td>"), std::string::npos) << "a branch of a good type is not listed";
    EXPECT_EQ(page.find("Liceum"), std::string::npos) << "outside the subtree";
    // A group without children is still checked, so Liceum with type 0 reports itself.
    EXPECT_NE(Check(other).find("z błędną definicją typu: 1"), std::string::npos);
    EXPECT_FALSE(Send("<GRUPA TYP_AKCJI=\"RAPORT_KONTROLA_TYPU\" ID_GRUPA=\"999\"/>").ok());
}

// The export nests every branch under its parent with its data escaped;
// only the group tree is written.
TEST_F(GroupTypeCheckTest, TreeDefinitionIsExportedNested)
{
    // The stored name is Technikum "A&B", with characters the export has to escape again for the
    // file to parse.
    const std::string direction = Add("1", "Technikum &quot;A&amp;B&quot;", "0");
    Add(direction, "1A", "0");
    Reply inactive = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + direction +
                          "\" NAZWA=\"1B\" PRZESTRZEN=\"GRUPA\" OPIS=\"\" TYP=\"0\" STATUS1=\"1\"/>");
    ASSERT_TRUE(inactive.ok()) << inactive.raw;
    // A branch of another tree, which must stay out of the export.
    Reply place = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 7\" PRZESTRZEN=\"ZAKWATER\"/>");
    ASSERT_TRUE(place.ok()) << place.raw;
    Reply r = Send("<RAPORT TYP=\"EKSPORT_GRUPY\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string file = r.data().child_value();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(file.c_str())) << file;
    // The search matches at any depth, so the parent checks below are what prove the nesting.
    const pugi::xml_node first = doc.select_node("//GRUPA[@NAZWA='1A']").node();
    ASSERT_TRUE(first) << file;
    EXPECT_STREQ(first.parent().attribute("NAZWA").value(), "Technikum \"A&B\"") << file;
    EXPECT_STREQ(first.parent().attribute("ID").value(), direction.c_str());
    EXPECT_EQ(file.find("Pokój 7"), std::string::npos);
    // An inactive group keeps its flag in the file.
    EXPECT_STREQ(first.attribute("STATUS1").value(), "0") << file;
    EXPECT_STREQ(doc.select_node("//GRUPA[@NAZWA='1B']").node().attribute("STATUS1").value(), "1") << file;
}

} // namespace
} // namespace szk::engine::test
