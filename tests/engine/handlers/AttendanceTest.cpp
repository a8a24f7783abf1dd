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
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 1, 1, 2, 'GRUPA', '1A'), (11, 1, 1, 2, 'GRUPA', '1B')");
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Anna'), (2, 'Żak', 'Jan'), "
            "(3, 'Kowal', 'Ewa')");
        Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, ID_KATEGORIA, TYP, STATUS) VALUES "
            "(101, 1, 10, 3, 1), (102, 2, 10, 3, 1), (103, 3, 10, 3, 1)");
    }

    // A list as the attendance windows save it: persons 101-103 with their states.
    static Reply SaveList(int kind, long long group, long long period, const std::string& day,
                          const std::string& states)
    {
        std::string text = "<KL_LISTA TYP_AKCJI=\"ZAPIS\"><KL_LISTA_NOWA ID_OKRES=\"" +
                           std::to_string(period) + "\" ID_KATEGORIA=\"" + std::to_string(group) +
                           "\" TYP=\"" + std::to_string(kind) + "\" STATUS=\"1\" OPIS=\"\" DATA=\"" + day +
                           "\"/>";
        for (int i = 0; i < 3; ++i)
            text += "<KLIENT ID_KLIENT=\"" + std::to_string(101 + i) + "\" POZYCJA=\"" +
                    std::to_string(i + 1) + "\" STATUS=\"" + std::string(1, states[i]) +
                    "\" NAZWISKO=\"\" IMIE=\"\"/>";
        return Send(text + "</KL_LISTA>");
    }
};

TEST_F(AttendanceTest, PeriodsWithListsOfEachKind)
{
    ASSERT_TRUE(SaveList(9, 10, 102023, "05-10-2023", "110").ok());
    ASSERT_TRUE(SaveList(9, 10, 202023, "2024-03-05", "111").ok());
    ASSERT_TRUE(SaveList(9, 10, 202023, "06-03-2024", "000").ok());
    ASSERT_TRUE(SaveList(10, 10, 202024, "01-03-2025", "000").ok());
    ASSERT_TRUE(SaveList(9, 11, 102022, "2022-10-05", "100").ok());

    Reply daily = Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"10\" TYP=\"9\"/>");
    ASSERT_TRUE(daily.ok()) << daily.raw;
    EXPECT_EQ(Column(daily, "ID_OKRES"), (std::vector<std::string>{"102023", "202023"}));
    EXPECT_EQ(Column(daily, "OKRES"), (std::vector<std::string>{"Rok szkolny 2023/2024 semestr jesienny",
                                                                "Rok szkolny 2023/2024 semestr wiosenny"}));
    Reply monthly = Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"10\" TYP=\"10\"/>");
    EXPECT_EQ(Column(monthly, "ID_OKRES"), (std::vector<std::string>{"202024"}));
    // Other kinds of list are not attendance.
    EXPECT_FALSE(Send("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"10\" TYP=\"1\"/>").ok());
}

TEST_F(AttendanceTest, ReportCountsEachDayAndPersonInExactHundredths)
{
    ASSERT_TRUE(SaveList(9, 10, 202023, "05-03-2024", "110").ok());
    ASSERT_TRUE(SaveList(9, 10, 202023, "2024-03-06", "100").ok());
    ASSERT_TRUE(SaveList(9, 10, 202023, "07-03-2024", "111").ok());
    // Another period and a monthly list of the period stay out.
    ASSERT_TRUE(SaveList(9, 10, 102023, "05-10-2023", "000").ok());
    ASSERT_TRUE(SaveList(10, 10, 202023, "01-03-2024", "000").ok());

    Reply report = Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"10\" ID_OKRES=\"202023\"/>");
    ASSERT_TRUE(report.ok()) << report.raw;
    const std::string& page = report.raw;
    EXPECT_NE(page.find("Rok szkolny 2023/2024 semestr wiosenny"), std::string::npos);
    // Days: 2 of 3, 1 of 3, 3 of 3.
    EXPECT_NE(page.find("66.67"), std::string::npos) << page;
    EXPECT_NE(page.find("33.33"), std::string::npos);
    EXPECT_NE(page.find("100.00"), std::string::npos);
    // Persons: Nowak 3 of 3, Żak 2 of 3, Kowal 1 of 3; the period 6 of 9.
    EXPECT_NE(page.find("Frekwencja w okresie: 66.67 %"), std::string::npos);
    EXPECT_LT(page.find("Kowal"), page.find("Nowak"));
    EXPECT_LT(page.find("Nowak"), page.find("Żak"));
    EXPECT_EQ(page.find("05-10-2023"), std::string::npos);

    // A period without lists says so; a missing group or period is refused.
    Reply empty = Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"11\" ID_OKRES=\"202023\"/>");
    ASSERT_TRUE(empty.ok());
    EXPECT_NE(empty.raw.find("Brak list frekwencji"), std::string::npos);
    EXPECT_FALSE(
        Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"0\" ID_OKRES=\"202023\"/>").ok());
    EXPECT_FALSE(Send("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"10\" ID_OKRES=\"0\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
