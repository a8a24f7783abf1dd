/*
 * Checks the number that encodes a school year and semester, the texts made from it and the way
 * back. Autumn is 100000 plus the year and spring 200000 plus the year, so 102023 is autumn
 * 2023/2024.
 */
#include "core/SchoolPeriod.h"

#include <gtest/gtest.h>

using namespace szk;

TEST(SchoolPeriod, CodesAndTheirTexts)
{
    struct Case
    {
        long code;
        long year;
        int semester;
        const wchar_t* text;
        const wchar_t* shortText;
    };
    // Codes above 200000 are spring and the rest autumn, so 200000 reads as autumn of year 100000.
    // Code 0 gives year -100000 and empty texts.
    const Case cases[] = {
        {102023, 2023, 1, L"Rok szkolny 2023/2024 semestr jesienny", L"2023/2024 jesień"},
        {202023, 2023, 2, L"Rok szkolny 2023/2024 semestr wiosenny", L"2023/2024 wiosna"},
        // The boundary belongs to autumn.
        {200000, 100000, 1, L"Rok szkolny 100000/100001 semestr jesienny", L"100000/100001 jesień"},
        {200001, 1, 2, L"Rok szkolny 1/2 semestr wiosenny", L"1/2 wiosna"},
        {100020, 20, 1, L"Rok szkolny 20/21 semestr jesienny", L"20/21 jesień"},
        {0, -100000, 1, L"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SchoolPeriodYear(c.code), c.year) << c.code;
        EXPECT_EQ(SchoolPeriodSemester(c.code), c.semester) << c.code;
        EXPECT_EQ(FormatSchoolPeriod(c.code), c.text) << c.code;
        EXPECT_EQ(FormatSchoolPeriodShort(c.code), c.shortText) << c.code;
    }
}

TEST(SchoolPeriod, MakeTakesSemesterOneForAutumnAndAnyOtherForSpring)
{
    EXPECT_EQ(MakeSchoolPeriod(2023, 1), 102023);
    EXPECT_EQ(MakeSchoolPeriod(2023, 2), 202023);
    EXPECT_EQ(MakeSchoolPeriod(2023, 0), 202023);
    EXPECT_EQ(MakeSchoolPeriod(0, 1), 100000);
    EXPECT_EQ(MakeSchoolPeriod(0, 2), 200000);
    // Taking a code apart and building it again must return it; 199999 splits into year 99999 and
    // semester 1.
    for (long code : {102023L, 202023L, 200001L, 199999L})
        EXPECT_EQ(MakeSchoolPeriod(SchoolPeriodYear(code), SchoolPeriodSemester(code)), code);
}
