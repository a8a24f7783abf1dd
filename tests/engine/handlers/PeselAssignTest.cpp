// Sex and birth day taken from the PESEL of every person: which numbers
// count (checksum, real day, leap year, century by month), what is left
// alone, and the right of the side-tree item.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class PeselAssignTest : public HandlerFixture
{
};

TEST_F(PeselAssignTest, ValidNumbersSetSexAndBirthDayOthersStay)
{
    const std::string female =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = 1");
    const std::string male =
        Scalar("SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC' AND ID_WLASNE = 2");
    const struct
    {
        const char* pesel;
        const char* born;
        const char* sex; // "F", "M" or the stored 0
    } cases[] = {
        {"02270803624", "2002-07-08", "F"}, // month + 20: the 2000s
        {"85031512351", "1985-03-15", "M"},
        {"00222900016", "2000-02-29", "M"}, // a leap day
        {"85134512351", "", "0"},           // no month 13
        {"85031512350", "", "0"},           // checksum
        {"", "", "0"},
    };
    // Pupils saved with the number alone, no sex nor birth day, as the record window saves them.
    std::vector<std::string> persons;
    for (const auto& c : cases)
        persons.push_back(AddPerson("UCZEN", "Osoba", "", "TYP=\"3\" STATUS=\"1\"", "",
                                    "PESEL=\"" + std::string(c.pesel) + "\" PLEC=\"0\" DATA_URODZENIA=\"\"")
                              .person);

    Reply r = Send("<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>");
    ASSERT_TRUE(r.ok()) << r.raw;
    EXPECT_NE(r.raw.find("Zmieniono dane osób: 3"), std::string::npos) << r.raw;
    std::size_t i = 0;
    for (const auto& c : cases)
    {
        const std::string where = " FROM OSOBA WHERE ID_OSOBA = " + persons.at(i++);
        const std::string sex = std::string(c.sex) == "F" ? female : std::string(c.sex) == "M" ? male : "0";
        EXPECT_EQ(Scalar("SELECT PLEC" + where), sex) << c.pesel;
        EXPECT_EQ(Scalar("SELECT DATA_URODZENIA" + where), c.born) << c.pesel;
    }
    // A second run finds nothing to change.
    Reply again = Send("<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>");
    EXPECT_NE(again.raw.find("Zmieniono dane osób: 0"), std::string::npos) << again.raw;

    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {});
    EXPECT_FALSE(Send("<TRANSAKCJA TYP=\"PRZYPISZ_PLEC\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
