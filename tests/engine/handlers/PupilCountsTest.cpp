// Pupil counts by the groups tree and by the year of birth: which learners
// count (kinds, statuses, recruitment, the group's tree, the day of
// currency), the depth of the list, the parameters the page names and the
// refusals of bad parameters.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

// Sends pupil count reports to the engine and compares the pages that come back with four pupils
// set up before each test. The pupils differ in group, kind, status, day of birth and day of
// admission, so each filter of the report changes the total by a known number. Lists builds the
// filter part of a command, Send runs it and Total takes the grand total out of the page. A test
// that adds a pupil of its own shifts the totals for itself alone, as SetUp runs anew for each
// test.
class PupilCountsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The groups follow before the pupils, because each pupil's
        // command carries the id of its group.
        HandlerFixture::SetUp();
        direction_ = AddGroup("1", "Technikum");
        group_ = AddGroup(direction_, "1A");
        other_ = AddGroup(direction_, "1B");
        // Days are sent both year first and day first, on purpose: the tests expect both to be
        // understood. Of the four, Kowalski, Nowak and Wrona have status 1 and Lis has status 4;
        // Nowak alone has kind 6.
        AddPupil("Kowalski", "2005-03-01", group_, "3", "1", "2020-09-01");
        AddPupil("Nowak", "12-07-2006", group_, "6", "1", "01-09-2021");
        AddPupil("Lis", "2005-11-30", other_, "3", "4", "");
        AddPupil("Wrona", "", other_, "3", "1", "2030-09-01");
    }

    void AddPupil(const std::string& surname, const std::string& born, const std::string& group,
                  const std::string& kind, const std::string& status, const std::string& admitted)
    {
        // The values go into the attributes as they are, so a quote or an ampersand in one would
        // break the command.
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"X\" DATA_URODZENIA=\"" + born + "\"/><KLIENT_NOWY ID_KATEGORIA=\"" + group +
                       "\" TYP=\"" + kind + "\" ID_DANE=\"0\" STATUS=\"" + status + "\" DATA1=\"" + admitted +
                       "\"/></TRANSAKCJA>");
        // A failed assertion leaves this helper but not SetUp, which goes on to the next pupil;
        // Google Test then skips the test body.
        ASSERT_TRUE(r.ok()) << r.raw;
    }

    static std::string Lists(const std::string& statuses, const std::string& kinds)
    {
        std::string out = "<STATUSY>";
        // One letter stands for one status id: 'a' gives 1, 's' gives 4 and any other letter 7, so
        // "as" asks for 1 and 4. The kinds are ready-made TYP elements; an empty text leaves both
        // kinds of the set-up in the count.
        for (char s : statuses)
            out += std::string("<STATUS ID=\"") + (s == 'a' ? "1" : s == 's' ? "4" : "7") + "\" />";
        return out + "</STATUSY><TYPY>" + kinds + "</TYPY>";
    }

    static std::string Total(const Reply& r)
    {
        // The page is markup carried as text, so it is searched as a string and not walked as a
        // tree.
        const std::string text = r.data().child_value();
        const std::size_t at = text.find("<b>Razem</b>");
        // No total row gives "?", which equals no expected number, so the comparison fails with a
        // readable value.
        if (at == std::string::npos)
            return "?";
        // The label is 12 characters long, so 10 characters on the search is past its own opening
        // tag and finds the next bold cell, the one with the number.
        const std::size_t b = text.find("<b>", at + 10);
        return text.substr(b + 3, text.find("</b>", b) - b - 3);
    }

    std::string direction_, group_, other_;
};

TEST_F(PupilCountsTest, CountsByTheGroupsTree)
{
    // The first total is 3: Kowalski, Nowak and Wrona, who counts despite an admission in 2030
    // because no day is given. On 01-01-2021 Kowalski alone has been admitted. The direction with
    // both statuses gives all 4, group 1B gives Lis and Wrona, and kind 6 gives Nowak. The total
    // takes in the whole subtree even at depth 0; the depth decides which rows show.
    const struct
    {
        const char* what;
        std::string command;
        const char* total;
    } cases[] = {
        {"active of the whole tree today",
         "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\" DATA_AKT=\"\">" +
             Lists("a", "") + "</RAPORT>",
         "3"},
        {"at a day of currency: admitted later do not count",
         "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\" "
         "DATA_AKT=\"01-01-2021\">" +
             Lists("a", "") + "</RAPORT>",
         "1"},
        {"active and struck off of the direction",
         "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"2\" NABOR=\"0\" ID_KATEGORIA=\"" + direction_ +
             "\" DATA_AKT=\"\">" + Lists("as", "") + "</RAPORT>",
         "4"},
        {"one group",
         "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"1\" NABOR=\"0\" ID_KATEGORIA=\"" + other_ + "\">" +
             Lists("as", "") + "</RAPORT>",
         "2"},
        {"listeners only",
         "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\">" +
             Lists("a", "<TYP ID=\"6\"/>") + "</RAPORT>",
         "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << r.raw;
        EXPECT_EQ(Total(r), c.total) << r.data().child_value();
    }

    // Down three levels (school, direction, group) the direction's groups show with their counts; the
    // parameters stand on the page.
    Reply deep =
        Send("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"3\" NABOR=\"0\" ID_KATEGORIA=\"0\" DATA_AKT=\"\">" +
             Lists("a", "") + "</RAPORT>");
    // This report has the same filter as the first case, so its rows must add up to that total of
    // 3.
    const std::string page = deep.data().child_value();
    EXPECT_NE(page.find("Technikum"), std::string::npos) << page;
    // Kowalski and Nowak are in 1A. In 1B Lis has status 4 and is left out, so Wrona alone
    // remains.
    EXPECT_NE(page.find("1A</td><td align=\"right\">2"), std::string::npos) << page;
    EXPECT_NE(page.find("1B</td><td align=\"right\">1"), std::string::npos) << page;
    EXPECT_NE(page.find("Statusy: Aktywny"), std::string::npos) << page;
    Reply flat = Send("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\">" +
                      Lists("a", "") + "</RAPORT>");
    // At depth 0 the group's pupils are still in the total, but the group has no row of its own.
    EXPECT_EQ(std::string(flat.data().child_value()).find("1A"), std::string::npos);
}

TEST_F(PupilCountsTest, CountsByYearOfBirth)
{
    // With statuses 1 and 4 all four pupils count: Kowalski and Lis for 2005, Nowak for 2006, and
    // Wrona, who has no day of birth.
    Reply r = Send("<RAPORT TYP=\"ILOSCI_UCZNIOW_ROK_UR\" NABOR=\"0\" ID_KATEGORIA=\"" + direction_ + "\" >" +
                   Lists("as", "") + "</RAPORT>");
    ASSERT_TRUE(r.ok()) << r.raw;
    const std::string page = r.data().child_value();
    // Both forms of a stored day give the year.
    EXPECT_NE(page.find("<td>2005</td><td>2</td>"), std::string::npos) << page;
    // Nowak's day was sent as 12-07-2006, so the year cannot come from the first four characters.
    EXPECT_NE(page.find("<td>2006</td><td>1</td>"), std::string::npos) << page;
    // A pupil without a day of birth gets a row of its own, which keeps the sum of the rows equal
    // to the total of 4.
    EXPECT_NE(page.find("<td>brak daty urodzenia</td><td>1</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Razem</td><td>4</td>"), std::string::npos) << page;
}

TEST_F(PupilCountsTest, BadParametersAreRefused)
{
    // In turn: no status at all, a status id that is not a number, kind 16, a depth of 101, a day
    // that February does not have, and a group id that does not exist. The first literal is
    // wrapped in std::string because two plain literals cannot be joined with +.
    for (const std::string& command : {
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\">") +
                 "<STATUSY></STATUSY><TYPY></TYPY></RAPORT>",
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\">") +
                 "<STATUSY><STATUS ID=\"1 OR 1=1\" /></STATUSY></RAPORT>",
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\">") +
                 "<STATUSY><STATUS ID=\"1\" /></STATUSY><TYPY><TYP ID=\"16\"/></TYPY></RAPORT>",
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"101\" NABOR=\"0\" ID_KATEGORIA=\"0\">") +
                 "<STATUSY><STATUS ID=\"1\" /></STATUSY></RAPORT>",
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" DATA_AKT=\"31-02-2021\">") +
                 "<STATUSY><STATUS ID=\"1\" /></STATUSY></RAPORT>",
             std::string("<RAPORT TYP=\"ILOSCI_UCZNIOW_ROK_UR\" ID_KATEGORIA=\"999999\">") +
                 "<STATUSY><STATUS ID=\"1\" /></STATUSY></RAPORT>",
         })
        EXPECT_FALSE(Send(command).ok()) << command;
}

// At a day of currency a pupil counts under the status of that day: one
// struck off later still counts as active.
TEST_F(PupilCountsTest, DayOfCurrencyCountsTheStatusOfThatDay)
{
    // Sowa is admitted in 2020 with status 1 and so joins the three active pupils of the set-up.
    Reply added =
        Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Sowa\" IMIE=\"X\"/><KLIENT_NOWY "
             "ID_KATEGORIA=\"" +
             group_ + "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\" DATA1=\"2020-09-01\"/></TRANSAKCJA>");
    ASSERT_TRUE(added.ok()) << added.raw;
    // The change takes effect on DATA2, so the days before it keep the old status.
    Reply struck = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + std::to_string(added.id()) +
                        "\" STATUS=\"4\" DATA2=\"01-01-2022\" STAT_OPIS=\"0\"/>");
    ASSERT_TRUE(struck.ok()) << struck.raw;
    const auto activeOn = [this](const std::string& day)
    {
        return Total(
            Send("<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"0\" NABOR=\"0\" ID_KATEGORIA=\"0\" DATA_AKT=\"" +
                 day + "\">" + Lists("a", "") + "</RAPORT>"));
    };
    EXPECT_EQ(activeOn("31-12-2021"), "3"); // Kowalski, Nowak, Sowa
    // The day of the change already belongs to the new status: Sowa drops out, and Kowalski and
    // Nowak remain.
    EXPECT_EQ(activeOn("01-01-2022"), "2");
    EXPECT_EQ(activeOn(""), "3"); // today: Kowalski, Nowak, Wrona
}

} // namespace
} // namespace szk::engine::test
