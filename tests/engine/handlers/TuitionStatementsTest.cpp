// Tuition statements of the school and of a group: owed, paid and left of a
// school year, due and paid in a period by either day, and the payments and
// the plan month by month; bad input and the rights of the items.
#include "HandlerFixture.h"
#include "core/HandlerSupport.h"

namespace szk::engine::test
{
namespace
{
// The tests share one small set of data. In 1A the first pupil owes 250 for 2024 and has paid 150,
// and the second has no schedule. In 1B a pupil owes 10 and has paid nothing. The expected cells
// below are worked out from these sums, so a change in SetUp moves most of them.
class TuitionStatementsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        group = Group("1A");
        otherGroup = Group("1B");
        const long long nowak = Pupil("Nowak", group);
        Pupil("Kowal", group);
        const long long zak = Pupil("Żak", otherGroup);
        const long long state = Schedule(nowak, "2024",
                                         Instalment("01-10-2024", "100") + Instalment("01-11-2024", "100") +
                                             Instalment("01-06-2025", "50"));
        // The marker "2024_1" also belongs to the school year 2024: the school's total in the
        // first test is 260, which is 250 and these 10.
        Schedule(zak, "2024_1", Instalment("01-09-2024", "10"));
        // The two payments differ in kind and month, so the period reports show them in different
        // cells: kind 3 in the sixth, kind 2 in the seventh.
        Pay(nowak, state, 3, "120", "15-10-2024");
        Pay(nowak, state, 2, "30", "20-11-2024");
    }

    static long long Group(const char* name)
    {
        Reply g = Send(std::string("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"") + name +
                       "\" PRZESTRZEN=\"GRUPA\"/>");
        EXPECT_TRUE(g.ok()) << g.raw;
        return g.id();
    }
    static long long Pupil(const std::string& surname, long long inGroup)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(inGroup) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.id();
    }
    // Gives only a piece of a command. Several pieces are joined and handed to Schedule as its
    // rows.
    static std::string Instalment(const std::string& day, const std::string& amount)
    {
        return "<TERMINARZ_NOWY TYP=\"1\" DATA=\"" + day + "\" KWOTA=\"" + amount + "\"/>";
    }
    // Opens the account, its state and the instalments in one transaction, and returns the state's
    // id, which Pay needs next to the client's. The marker goes into UWAGA and ties the state to a
    // school year.
    static long long Schedule(long long client, const std::string& marker, const std::string& rows)
    {
        Reply s = Send("<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"" +
                       std::to_string(client) + "\"/><STAN_NOWY KONTO=\"200\" UWAGA=\"" + marker +
                       "\"/><OPERACJA DATA=\"01-09-2024\" OPIS=\"Terminarz\"/>" + rows + "</TRANSAKCJA>");
        EXPECT_TRUE(s.ok()) << s.raw;
        // A refused reply gives 0, because std::stoll would throw on an empty field and hide the
        // failure reported above.
        return s.ok() ? std::stoll(s.field("ID_STAN")) : 0;
    }
    static void Pay(long long client, long long state, int kind, const std::string& amount,
                    const std::string& day)
    {
        Reply p = Send("<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"" + std::to_string(client) +
                       "\"/><STAN ID_STAN=\"" + std::to_string(state) + "\"/><WPLATA RODZAJ=\"" +
                       std::to_string(kind) + "\" KWOTA=\"" + amount + "\" DATA=\"" + day +
                       "\" OPIS=\"Czesne\"/></TRANSAKCJA>");
        EXPECT_TRUE(p.ok()) << p.raw;
    }
    static std::string Page(const std::string& command)
    {
        Reply r = Send(command);
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.data().child_value();
    }
    // The cells of the table row naming the text; empty when there is none.
    static std::vector<std::string> RowOf(const std::string& page, const std::string& text)
    {
        // The first place the text occurs decides the row, so the text should not occur earlier in
        // the page, for example in a heading.
        const std::size_t at = page.find(text);
        if (at == std::string::npos)
            return {};
        const std::size_t start = page.rfind("<tr>", at);
        const std::size_t end = page.find("</tr>", at);
        std::vector<std::string> cells;
        // Only a plain "<td>" is counted, so a cell tag with attributes would be left out. In
        // "<td>A</td>" the content starts at 4 and the end tag at 5, which gives the length 5 - 0
        // - 4 = 1.
        for (std::size_t td = page.find("<td>", start); td != std::string::npos && td < end;
             td = page.find("<td>", td + 4))
            cells.push_back(page.substr(td + 4, page.find("</td>", td) - td - 4));
        return cells;
    }
    // The extra attributes follow a closing quote directly, so they must begin with a space.
    std::string GroupReport(const std::string& kind, const std::string& extra = {}) const
    {
        return Page("<RAPORT TYP=\"" + kind + "\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" ID_GRUPA=\"" +
                    std::to_string(group) + "\"" + extra + "/>");
    }

    long long group = 0, otherGroup = 0;
};

using Cells = std::vector<std::string>;

TEST_F(TuitionStatementsTest, OwedPaidAndLeftOfTheYear)
{
    const std::string page = GroupReport("PLATNOSCI");
    // Owed is 100 + 100 + 50, paid is 120 + 30, and 100 is left.
    EXPECT_EQ(RowOf(page, "Nowak"),
              (Cells{"1", "Nowak", "Jan", "1A", "250,00", "150,00", "100,00", "100,00"}))
        << page;
    // A pupil of another group is not listed, and neither is one of this group who has no
    // schedule.
    EXPECT_TRUE(RowOf(page, "Żak").empty());
    EXPECT_TRUE(RowOf(page, "Kowal").empty());

    const std::string school = Page("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"0\"/>");
    EXPECT_EQ(RowOf(school, "Razem"),
              (Cells{"&nbsp;", "Razem", "&nbsp;", "&nbsp;", "260,00", "150,00", "110,00", "110,00"}))
        << school;
    EXPECT_TRUE(
        RowOf(Page("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"2023\" ZAKRES=\"0\"/>"), "Nowak").empty());
    // Range 100 is a valid request that does not list this pupil, while range 7 is refused in
    // BadInputRefused.
    EXPECT_TRUE(
        RowOf(Page("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"100\"/>"), "Nowak").empty());
}

// The payments of October by their operation day; by the day they were
// entered (today) October has none.
TEST_F(TuitionStatementsTest, DueAndPaidInAPeriodByEitherDay)
{
    const std::string october = " DATA_OD=\"01-10-2024\" DATA_DO=\"31-10-2024\"";
    // The instalment due on 01-10 counts, so the first day belongs to the period. The payment of
    // 15-10 is in it, the one of 20-11 is not.
    EXPECT_EQ(RowOf(GroupReport("PLATNOSCI_OKRES", october + " TRYB=\"2\""), "Nowak"),
              (Cells{"1", "Nowak", "Jan", "1A", "100,00", "120,00", "0,00", "120,00"}));
    // The mode changes only the paid cells: the instalment stays due in October whenever the
    // payments were entered.
    EXPECT_EQ(RowOf(GroupReport("PLATNOSCI_OKRES", october + " TRYB=\"1\""), "Nowak"),
              (Cells{"1", "Nowak", "Jan", "1A", "100,00", "0,00", "0,00", "0,00"}));
    const std::string school =
        Page("<RAPORT TYP=\"PLATNOSCI_OKRES_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" DATA_OD=\"01-11-2024\" "
             "DATA_DO=\"30-11-2024\" TRYB=\"2\"/>");
    EXPECT_EQ(RowOf(school, "Nowak"), (Cells{"1", "Nowak", "Jan", "1A", "100,00", "0,00", "30,00", "30,00"}));
    // Nothing due and nothing paid in the period: not listed.
    EXPECT_TRUE(RowOf(school, "Żak").empty());
}

TEST_F(TuitionStatementsTest, PaymentsAndPlanByMonth)
{
    // Four cells name the pupil, twelve hold the months from September to August, one holds what
    // falls outside them and the last is the sum. October is therefore cell 5 and November cell 6,
    // counted from 0.
    EXPECT_EQ(RowOf(GroupReport("PLATNOSCI_MIESIACE"), "Nowak"),
              (Cells{"1", "Nowak", "Jan", "1A", "0,00", "120,00", "30,00", "0,00", "0,00", "0,00", "0,00",
                     "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "150,00"}));
    EXPECT_EQ(RowOf(GroupReport("PLATNOSCI_PLAN"), "Nowak"),
              (Cells{"1", "Nowak", "Jan", "1A", "0,00", "100,00", "100,00", "0,00", "0,00", "0,00", "0,00",
                     "0,00", "0,00", "50,00", "0,00", "0,00", "0,00", "250,00"}));
    // An empty school year is accepted too, and the page still has its title.
    const std::string plan = Page("<RAPORT TYP=\"PLATNOSCI_PLAN_OG\" ROK_SZKOLNY=\"\" ZAKRES=\"1\"/>");
    EXPECT_NE(plan.find("Plan wpłat czesnego"), std::string::npos);
    // An instalment of the year's state due after its last month is shown apart.
    Schedule(Pupil("Późny", otherGroup), "2024", Instalment("15-09-2025", "20"));
    const std::string school = Page("<RAPORT TYP=\"PLATNOSCI_PLAN_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\"/>");
    EXPECT_EQ(RowOf(school, "Żak").at(4), "10,00") << school;
    const Cells late = RowOf(school, "Późny");
    // Checked with ASSERT because the lines below index the row directly, and a missing row comes
    // back empty.
    ASSERT_EQ(late.size(), 18u) << school;
    // 15-09-2025 is past August 2025, so the 20 goes to the cell after the months and not to
    // September in cell 4, which is September 2024. It still counts in the sum.
    EXPECT_EQ(late[16], "20,00");
    EXPECT_EQ(late[17], "20,00");
}

TEST_F(TuitionStatementsTest, BadInputRefused)
{
    const std::string group = std::to_string(this->group);
    // The loop takes its element type from the braced list, so every entry must be a std::string.
    // Each command has one thing wrong: the year, the range, a missing group, an unreadable day,
    // or a period that ends before it starts.
    for (const std::string& command :
         {std::string("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"2024' OR 1=1\" ZAKRES=\"1\"/>"),
          std::string("<RAPORT TYP=\"PLATNOSCI_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"7\"/>"),
          std::string("<RAPORT TYP=\"PLATNOSCI\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\"/>"),
          "<RAPORT TYP=\"PLATNOSCI_OKRES\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" ID_GRUPA=\"" + group +
              "\" DATA_OD=\"xx\" DATA_DO=\"31-10-2024\" TRYB=\"2\"/>",
          "<RAPORT TYP=\"PLATNOSCI_OKRES\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" ID_GRUPA=\"" + group +
              "\" DATA_OD=\"01-11-2024\" DATA_DO=\"31-10-2024\" TRYB=\"2\"/>"})
        EXPECT_FALSE(Send(command).ok()) << command;
}

TEST_F(TuitionStatementsTest, EachNeedsTheRightOfItsItem)
{
    const long long op = AddOperator("ania", "haslo1");
    // This one right opens the group's report for a period. The school's report for the same
    // period and the group's report for the year stay closed.
    SaveOwnRights(op, {1305});
    SwitchRightsControlOn();
    ASSERT_TRUE(LogIn("ania", "haslo1").ok());
    EXPECT_TRUE(Send("<RAPORT TYP=\"PLATNOSCI_OKRES\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" ID_GRUPA=\"" +
                     std::to_string(group) + "\" DATA_OD=\"01-10-2024\" DATA_DO=\"31-10-2024\" TRYB=\"2\"/>")
                    .ok());
    EXPECT_EQ(
        Send("<RAPORT TYP=\"PLATNOSCI_OKRES_OG\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" DATA_OD=\"01-10-2024\" "
             "DATA_DO=\"31-10-2024\" TRYB=\"2\"/>")
            .desc(),
        kMsgNoRight);
    EXPECT_EQ(Send("<RAPORT TYP=\"PLATNOSCI\" ROK_SZKOLNY=\"2024\" ZAKRES=\"1\" ID_GRUPA=\"" +
                   std::to_string(group) + "\"/>")
                  .desc(),
              kMsgNoRight);
}
} // namespace
} // namespace szk::engine::test
