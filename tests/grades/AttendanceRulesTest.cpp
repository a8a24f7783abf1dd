// The monthly attendance calendar (lock state, the month a new list is for,
// the months still open) and the attendance figures, as tables.
#include "core/CategoryLists.h"
#include "grades/attendance/AttendanceFigures.h"
#include "grades/attendance/TMonthlyAttendanceRules.h"

#include <gtest/gtest.h>

using namespace szk;

namespace
{
wxDateTime Day(int year, int month, int day)
{
    return wxDateTime(day, wxDateTime::Month(month - 1), year);
}

constexpr long kAutumn2023 = 102023;
constexpr long kSpring2023 = 202023;

TEST(AttendanceRulesTest, LockStateFollowsTheLockDayAndTheBookingDate)
{
    const struct
    {
        int lockDay;
        wxDateTime today;
        int listMonth;
        long period;
        int state;
    } cases[] = {
        // Lock day 10, booking date 5 March: February still open, January locked, March open.
        {10, Day(2024, 3, 5), 2, kSpring2023, kAttendanceListOpen},
        {10, Day(2024, 3, 5), 1, kAutumn2023, kAttendanceListLocked},
        {10, Day(2024, 3, 5), 3, kSpring2023, kAttendanceListOpen},
        // On the lock day itself the previous month is open, the day after locked.
        {10, Day(2024, 3, 10), 2, kSpring2023, kAttendanceListOpen},
        {10, Day(2024, 3, 11), 2, kSpring2023, kAttendanceListLocked},
        // Two months back is locked whatever the day.
        {10, Day(2024, 4, 1), 2, kSpring2023, kAttendanceListLocked},
        // The 31st: the month before is February.
        {28, Day(2024, 3, 31), 2, kSpring2023, kAttendanceListLocked},
        {31, Day(2024, 3, 31), 2, kSpring2023, kAttendanceListOpen},
        // September's list while the booking date is in October of the start year.
        {10, Day(2023, 10, 2), 9, kAutumn2023, kAttendanceListOpen},
        // December's list from January of the next year.
        {10, Day(2024, 1, 9), 12, kAutumn2023, kAttendanceListOpen},
        // No lock day: every list is open.
        {0, Day(2024, 6, 30), 9, kAutumn2023, kAttendanceListOpen},
    };
    for (const auto& c : cases)
    {
        const wxDateTime list = AttendanceMonthStart(c.period, c.listMonth);
        EXPECT_EQ(MonthlyAttendanceCalendar::LockState(list, c.period, c.lockDay, c.today), c.state)
            << c.today.FormatISODate() << " list month " << c.listMonth << " lock day " << c.lockDay;
    }
}

TEST(AttendanceRulesTest, DefaultMonthAndOpenMonths)
{
    EXPECT_EQ(MonthlyAttendanceCalendar::DefaultMonth(10, Day(2024, 3, 5)), 2);
    EXPECT_EQ(MonthlyAttendanceCalendar::DefaultMonth(10, Day(2024, 3, 11)), 3);
    EXPECT_EQ(MonthlyAttendanceCalendar::DefaultMonth(10, Day(2024, 1, 3)), 12);

    const struct
    {
        long period;
        std::vector<int> present;
        wxDateTime today;
        std::vector<int> open;
    } cases[] = {
        // Spring, February and March present, booking date in April of that school year.
        {kSpring2023, {2, 3}, Day(2024, 4, 15), {4}},
        // The same in another school year: nothing is cut off.
        {kSpring2023, {2, 3}, Day(2025, 4, 15), {4, 5, 6, 7, 8}},
        // Autumn, nothing present: December of the start year, January after.
        {kAutumn2023, {}, Day(2023, 12, 1), {9, 10, 11, 12}},
        {kAutumn2023, {}, Day(2024, 1, 20), {9, 10, 11, 12, 1}},
        // Every month present; repeated months count once.
        {kAutumn2023, {9, 10, 10, 11, 12, 1}, Day(2024, 6, 1), {}},
        // A booking date in the other semester of the year leaves all months.
        {kAutumn2023, {9}, Day(2024, 4, 1), {10, 11, 12, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthlyAttendanceCalendar::OpenMonths(c.period, c.present, c.today), c.open)
            << c.period << " " << c.today.FormatISODate();
}

TEST(AttendanceRulesTest, SemestersMonthsAndPeriods)
{
    std::vector<int> months;
    SemesterMonths(1, months);
    EXPECT_EQ(months, (std::vector<int>{9, 10, 11, 12, 1}));
    SemesterMonths(2, months);
    EXPECT_EQ(months, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> missing;
    MissingMonths({9, 10, 11, 12, 1}, {10, 1}, missing);
    EXPECT_EQ(missing, (std::vector<int>{9, 11, 12}));

    EXPECT_TRUE(AttendanceMonthStart(kAutumn2023, 1).IsSameDate(Day(2024, 1, 1)));
    EXPECT_TRUE(AttendanceMonthStart(kAutumn2023, 9).IsSameDate(Day(2023, 9, 1)));
    EXPECT_TRUE(DateInPeriod(kAutumn2023, Day(2024, 1, 31)));
    EXPECT_FALSE(DateInPeriod(kAutumn2023, Day(2023, 1, 31)));
    EXPECT_FALSE(DateInPeriod(kAutumn2023, Day(2024, 2, 1)));
    EXPECT_TRUE(DateInPeriod(kSpring2023, Day(2024, 8, 31)));
    EXPECT_EQ(MonthName(9), L"wrzesień");
    EXPECT_EQ(MonthName(10), L"październik");
}

TEST(AttendanceRulesTest, FiguresAreExactHundredths)
{
    const struct
    {
        int persons, present;
        const wchar_t* summary;
    } daily[] = {
        {3, 2, L"Ilość słuchaczy=3, ilość obecnych=2, frekwencja=66,67 %"},
        {3, 1, L"Ilość słuchaczy=3, ilość obecnych=1, frekwencja=33,33 %"},
        {1, 1, L"Ilość słuchaczy=1, ilość obecnych=1, frekwencja=100,00 %"},
        {7, 0, L"Ilość słuchaczy=7, ilość obecnych=0, frekwencja= 0,00 %"},
        {8, 1, L"Ilość słuchaczy=8, ilość obecnych=1, frekwencja=12,50 %"},
        // An empty list divides by nothing.
        {0, 0, L"Ilość słuchaczy=0, ilość obecnych=0, frekwencja= 0,00 %"},
    };
    for (const auto& c : daily)
        EXPECT_EQ(DailyAttendanceSummary(c.persons, c.present), c.summary);
    EXPECT_EQ(DailyAttendanceSummary(3, 2, LearnersGenitive(3)),
              wxString(L"Ilość uczniów=3, ilość obecnych=2, frekwencja=66,67 %"));
    EXPECT_EQ(LearnersGenitive(6), wxString(L"słuchaczy"));

    const struct
    {
        const char* typed;
        long stored;
    } typed[] = {
        {"95,5", 9550},   {"95.5", 9550}, {"120", 10000},    {"0", 0},     {"-3", 0},
        {"33.333", 3333}, {"1.005", 101}, {"0.004", 0},      {"0,005", 1}, {"abc", 0},
        {"", 0},          {"100", 10000}, {"99.999", 10000},
    };
    for (const auto& c : typed)
        EXPECT_EQ(TypedPercentToHundredths(c.typed), c.stored) << c.typed;
    EXPECT_EQ(HundredthsToPercentText("9550"), "95,50");
    EXPECT_EQ(HundredthsToPercentText("10000"), "100,00");
    EXPECT_EQ(HundredthsToPercentText("7"), "0,07");
    EXPECT_EQ(HundredthsToPercentText(""), "");
}
} // namespace
