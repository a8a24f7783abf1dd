// The attendance report of a group's tree: the period's daily lists summed
// up the tree to the depth asked, narrowed by a range of days; the period's
// year of four digits, the range and the depth checked.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Each test starts from the same small tree, one parent group with two classes below it and four
// saved daily lists, so the expected counts in the tests follow directly from the state strings
// saved in SetUp.
class AttendanceReportTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        direction = Group("1", "Technikum");
        groupA = Group(direction, "1A");
        groupB = Group(direction, "1B");
        // The three pupils are all added to 1A, and their ids are kept in this order because
        // SaveList pairs them with states by index.
        for (const char* surname : {"Nowak", "Żak", "Kowal"})
        {
            Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + std::string(surname) +
                           "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + groupA +
                           "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
            // Stops SetUp on a failed reply, since SaveList reads pupils[0] to pupils[2] without
            // checking the size.
            ASSERT_TRUE(r.ok()) << r.raw;
            pupils.push_back(std::to_string(r.id()));
        }
        // In 102023 group 1A gets 2 of 3 and 3 of 3, so 5 of 6, and 1B gets 1 of 3. The days come
        // in both day-first and year-first form, and both must be accepted.
        ASSERT_TRUE(SaveList(groupA, "102023", "05-10-2023", "110").ok());
        ASSERT_TRUE(SaveList(groupA, "102023", "2023-11-05", "111").ok());
        ASSERT_TRUE(SaveList(groupB, "102023", "06-10-2023", "100").ok());
        ASSERT_TRUE(SaveList(groupA, "202023", "05-03-2024", "000").ok());
    }

    std::string Group(const std::string& parent, const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + parent + "\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(r.ok()) << r.raw;
        return std::to_string(r.id());
    }

    // Saves one daily list with the same three pupils whichever group is named. The states string
    // needs at least three characters, one per pupil in order: "110" marks the first two as
    // present.
    Reply SaveList(const std::string& group, const std::string& period, const std::string& day,
                   const std::string& states)
    {
        std::string text = "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" + period +
                           "\" ID_KATEGORIA=\"" + group + "\" TYP=\"9\" STATUS=\"1\" OPIS=\"\" DATA=\"" +
                           day + "\"/>";
        for (int i = 0; i < 3; ++i)
            text += "<KLIENT ID_KLIENT=\"" + pupils[i] + "\" POZYCJA=\"" + std::to_string(i + 1) +
                    "\" STATUS=\"" + std::string(1, states[i]) + "\" NAZWISKO=\"\" IMIE=\"\"/>";
        return Send(text + "</KL_LISTA>");
    }

    // The range is raw attribute text placed straight after a closing quote, so a value that is
    // not empty must begin with a space.
    Reply Report(const std::string& group, const std::string& period, const std::string& depth,
                 const std::string& range = "")
    {
        return Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPY\" ID_KATEGORIA=\"" + group + "\" ID_OKRES=\"" +
                    period + "\" POZIOM_ROZW=\"" + depth + "\"" + range + "/>");
    }

    std::string direction, groupA, groupB;
    std::vector<std::string> pupils;
};

TEST_F(AttendanceReportTest, DailyListsSummedUpTheTree)
{
    Reply r = Report(direction, "102023", "1");
    ASSERT_TRUE(r.ok()) << r.raw;
    std::string page = r.data().child_value();
    // The cells are name, entries, presences and percentage with a decimal comma: 5 of 6 is 83,33.
    EXPECT_NE(page.find("<td>1A</td><td>6</td><td>5</td><td>83,33</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>1B</td><td>3</td><td>1</td><td>33,33</td>"), std::string::npos) << page;
    // The total is worked out from the summed counts, 6 of 9, and not from the average of the two
    // class percentages, which would be 58,33.
    EXPECT_NE(page.find("<td>Razem</td><td>9</td><td>6</td><td>66,67</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("Rok szkolny 2023/2024 semestr jesienny"), std::string::npos);

    // Depth 0: the total alone; a range of days keeps the lists inside it.
    page = Report(direction, "102023", "0").data().child_value();
    EXPECT_EQ(page.find("<td>1A</td>"), std::string::npos);
    // Only the list of 2023-11-05 falls in this range, which leaves 3 of 3. The two ends are
    // written in different date forms on purpose.
    Reply november =
        Report(direction, "102023", "1", " ZAKRES_DAT_OD=\"01-11-2023\" ZAKRES_DAT_DO=\"2023-11-30\"");
    ASSERT_TRUE(november.ok()) << november.raw;
    page = november.data().child_value();
    EXPECT_NE(page.find("<td>Razem</td><td>3</td><td>3</td><td>100,00</td>"), std::string::npos) << page;
    // The text is copied into page before the temporary reply is destroyed. The one list of this
    // period has nobody present, so the row shows 0,00 and not an empty cell.
    page = Report(groupA, "202023", "0").data().child_value();
    EXPECT_NE(page.find("<td>Razem</td><td>3</td><td>0</td><td>0,00</td>"), std::string::npos) << page;
}

TEST_F(AttendanceReportTest, BadParametersAreRefused)
{
    // Each row breaks one parameter and keeps the others valid, so the message can come only from
    // that check. The year is the last four digits of the period: 100023 gives 0023, 1020230 has
    // one digit too many and 2023 has nothing before the year.
    const struct
    {
        std::string group, period, depth, range;
        const char* message;
    } cases[] = {
        {"0", "102023", "0", "", "Grupa nie została podana"},
        {direction, "100023", "0", "", "Rok szkolny musi być liczbą czterocyfrową"},
        {direction, "1020230", "0", "", "Rok szkolny musi być liczbą czterocyfrową"},
        {direction, "2023", "0", "", "Rok szkolny musi być liczbą czterocyfrową"},
        {direction, "102023", "11", "", "Poziom rozwinięcia musi być liczbą od 0 do 10"},
        {direction, "102023", "0", " ZAKRES_DAT_OD=\"01-11-2023\"", "Podaj datę końcową zakresu"},
        {direction, "102023", "0", " ZAKRES_DAT_DO=\"01-11-2023\"", "Podaj datę początkową zakresu"},
        {direction, "102023", "0", " ZAKRES_DAT_OD=\"02-11-2023\" ZAKRES_DAT_DO=\"01-11-2023\"",
         "Data końcowa nie może być wcześniejsza niż data początkowa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Report(c.group, c.period, c.depth, c.range).desc(), c.message) << c.period << c.range;
}

} // namespace
} // namespace szk::engine::test
