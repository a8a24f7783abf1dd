// Attendance read from a group's attendance lists: the periods that have
// lists of a kind (asked by name, never by a query text) and the daily
// report of a period with its exact percentages.
#include "HandlerFixture.h"

namespace szk::engine::test
{
namespace
{

class AttendanceTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        g10 = Group("1A");
        g11 = Group("1B");
        for (const char* surname : {"Nowak", "Żak", "Kowal"})
            pupils.push_back(Pupil(surname));
    }

    long long Group(const std::string& name)
    {
        Reply r = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"" + name +
                       "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? r.id() : 0;
    }

    // A pupil of group 1A added as the new-pupil window adds one; the client id.
    std::string Pupil(const std::string& surname)
    {
        Reply r = Send("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"" + surname +
                       "\" IMIE=\"Jan\"/><KLIENT_NOWY ID_KATEGORIA=\"" + std::to_string(g10) +
                       "\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>");
        EXPECT_TRUE(r.ok()) << r.raw;
        return r.ok() ? std::to_string(r.id()) : "0";
    }

    std::string Report(long long group, const std::string& period)
    {
        return "<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"" + std::to_string(group) +
               "\" ID_OKRES=\"" + period + "\"/>";
    }

    long long g10 = 0, g11 = 0;
    std::vector<std::string> pupils;

    // A list as the attendance windows save it: the three pupils with their states.
    Reply SaveList(int kind, long long group, long long period, const std::string& day,
                   const std::string& states)
    {
        std::string text = "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" +
                           std::to_string(period) + "\" ID_KATEGORIA=\"" + std::to_string(group) +
                           "\" TYP=\"" + std::to_string(kind) + "\" STATUS=\"1\" OPIS=\"\" DATA=\"" + day +
                           "\"/>";
        for (int i = 0; i < 3; ++i)
            text += "<KLIENT ID_KLIENT=\"" + pupils[i] + "\" POZYCJA=\"" + std::to_string(i + 1) +
                    "\" STATUS=\"" + std::string(1, states[i]) + "\" NAZWISKO=\"\" IMIE=\"\"/>";
        return Send(text + "</KL_LISTA>");
    }
};

TEST_F(AttendanceTest, PeriodsWithListsOfEachKind)
{
    ASSERT_TRUE(SaveList(9, g10, 102023, "05-10-2023", "110").ok());
    ASSERT_TRUE(SaveList(9, g10, 202023, "2024-03-05", "111").ok());
    ASSERT_TRUE(SaveList(9, g10, 202023, "06-03-2024", "000").ok());
    ASSERT_TRUE(SaveList(10, g10, 202024, "01-03-2025", "000").ok());
    ASSERT_TRUE(SaveList(9, g11, 102022, "2022-10-05", "100").ok());

    Reply daily =
        Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"" + std::to_string(g10) + "\" TYP=\"9\"/>");
    ASSERT_TRUE(daily.ok()) << daily.raw;
    EXPECT_EQ(Column(daily, "ID_OKRES"), (std::vector<std::string>{"102023", "202023"}));
    EXPECT_EQ(Column(daily, "OKRES"), (std::vector<std::string>{"Rok szkolny 2023/2024 semestr jesienny",
                                                                "Rok szkolny 2023/2024 semestr wiosenny"}));
    Reply monthly =
        Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"" + std::to_string(g10) + "\" TYP=\"10\"/>");
    EXPECT_EQ(Column(monthly, "ID_OKRES"), (std::vector<std::string>{"202024"}));
    // Other kinds of list are not attendance.
    EXPECT_FALSE(
        Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"" + std::to_string(g10) + "\" TYP=\"1\"/>")
            .ok());
}

TEST_F(AttendanceTest, ReportCountsEachDayAndPersonInExactHundredths)
{
    ASSERT_TRUE(SaveList(9, g10, 202023, "05-03-2024", "110").ok());
    ASSERT_TRUE(SaveList(9, g10, 202023, "2024-03-06", "100").ok());
    ASSERT_TRUE(SaveList(9, g10, 202023, "07-03-2024", "111").ok());
    // Another period and a monthly list of the period stay out.
    ASSERT_TRUE(SaveList(9, g10, 102023, "05-10-2023", "000").ok());
    ASSERT_TRUE(SaveList(10, g10, 202023, "01-03-2024", "000").ok());

    Reply report = Send(Report(g10, "202023"));
    ASSERT_TRUE(report.ok()) << report.raw;
    const std::string& page = report.raw;
    EXPECT_NE(page.find("Rok szkolny 2023/2024 semestr wiosenny"), std::string::npos);
    // Days: 2 of 3, 1 of 3, 3 of 3.
    EXPECT_NE(page.find("66,67"), std::string::npos) << page;
    EXPECT_NE(page.find("33,33"), std::string::npos);
    EXPECT_NE(page.find("100,00"), std::string::npos);
    // Persons: Nowak 3 of 3, Żak 2 of 3, Kowal 1 of 3; the period 6 of 9.
    EXPECT_NE(page.find("Frekwencja w okresie: 66,67 %"), std::string::npos);
    EXPECT_LT(page.find("Kowal"), page.find("Nowak"));
    EXPECT_LT(page.find("Nowak"), page.find("Żak"));
    EXPECT_EQ(page.find("05-10-2023"), std::string::npos);
    // A class outside any named school: adult learners.
    EXPECT_NE(page.find("Ilość słuchaczy"), std::string::npos);

    // A period without lists says so; a missing group or period is refused.
    Reply empty = Send(Report(g11, "202023"));
    ASSERT_TRUE(empty.ok());
    EXPECT_NE(empty.raw.find("Brak list frekwencji"), std::string::npos);
    EXPECT_FALSE(
        Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"0\" ID_OKRES=\"202023\"/>").ok());
    EXPECT_FALSE(Send(Report(g10, "0")).ok());
}

// A primary school's class counts pupils, a post-secondary school's
// listeners, by the school above the class.
TEST_F(AttendanceTest, ReportNamesTheLearnersOfTheSchool)
{
    for (const auto& [school, word] : {std::pair{"Szkoła Podstawowa nr 1", "Ilość uczniów"},
                                       std::pair{"Szkoła Policealna", "Ilość słuchaczy"}})
    {
        Reply added = Send(std::string("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"") + school +
                           "\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(added.ok()) << added.raw;
        Reply cls = Send("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"" + std::to_string(added.id()) +
                         "\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\" ></GRUPA>");
        ASSERT_TRUE(cls.ok()) << cls.raw;
        ASSERT_TRUE(SaveList(9, cls.id(), 202023, "05-03-2024", "110").ok());
        Reply report = Send(Report(cls.id(), "202023"));
        ASSERT_TRUE(report.ok()) << report.raw;
        EXPECT_NE(report.raw.find(word), std::string::npos) << school;
    }
}

} // namespace
} // namespace szk::engine::test
