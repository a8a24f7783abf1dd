// Reports on the learners of a group: which learners each report takes
// (the group with its subgroups, or the whole school), the range of days of
// the graduates, the grouping by profession and the rights that allow them.
#include "HandlerFixture.h"

#include <vector>

namespace szk::engine::test
{
namespace
{

class GroupReportsTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        HandlerFixture::SetUp();
        // Szkoła(1) > Technikum(10) > 1A(11) > grupa 1(13)
        //                           > 1B(12)
        Sql("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) VALUES "
            "(10, 1, 1, 2, 'GRUPA', 'Technikum'), (11, 10, 1, 3, 'GRUPA', '1A'), "
            "(12, 10, 1, 3, 'GRUPA', '1B'), (13, 11, 1, 4, 'GRUPA', 'grupa 1')");
        Sql("INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, NAZWA, WARTOSC_TEKST) VALUES "
            "(901, 'ZAWOD', 'el_listy', 'technik informatyk')");
        Sql("INSERT INTO OSOBA (ID_OSOBA, NAZWISKO, IMIE) VALUES (1, 'Nowak', 'Anna'), (2, 'Żak', 'Jan'), "
            "(3, 'Kowal', 'Ewa'), (4, 'Lis', 'Piotr'), (5, 'Wrona', 'Ola'), (6, 'Sowa', 'Iza')");
        // Anna in the subgroup, Jan in 1B, Ewa and Ola graduates of 1A, Piotr
        // a ward, Iza struck off.
        Sql("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, ID_KATEGORIA, TYP, STATUS, DATA2) VALUES "
            "(101, 1, 13, 3, 1, ''), (102, 2, 12, 14, 1, ''), (103, 3, 11, 3, 7, '2025-06-27'), "
            "(104, 4, 11, 10, 1, ''), (105, 5, 11, 6, 7, '2024-06-21'), (106, 6, 11, 3, 4, '')");
        Sql("INSERT INTO DANE_DOD (ID_KLIENT, ZAL_PROGRAMOWE, MA_ZAL_PROGRAMOWE, ZAWOD) VALUES "
            "(101, 'matematyka', 1, 901), (102, 'fizyka', 1, 0), (104, 'plastyka', 1, 0), "
            "(106, 'chemia', 1, 901)");
    }

    // The names of the given persons the report shows, in the order given.
    static std::string Shown(const Reply& reply, const std::vector<const char*>& names)
    {
        std::string out;
        for (const char* name : names)
            if (reply.raw.find(name) != std::string::npos)
                out += std::string(out.empty() ? "" : ",") + name;
        return out;
    }
};

TEST_F(GroupReportsTest, EachReportTakesItsLearnersOfTheGroupTree)
{
    const std::vector<const char*> all{"Nowak", "Żak", "Kowal", "Lis", "Wrona", "Sowa"};
    const struct
    {
        std::string command;
        const char* shown;
    } cases[] = {
        // Active learners with arrears: the subgroup counts, wards and struck-off ones do not.
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"11\"/>", "Nowak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"10\"/>", "Nowak,Żak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"0\"/>", "Nowak,Żak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"12\"/>", "Żak"},
        // Graduates by the day they became ones; either end may be left out.
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"0\"/>",
         "Kowal,Wrona"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"01-01-2025\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"11\"/>",
         "Kowal"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"2024-06-21\" ID_KATEGORIA=\"10\"/>",
         "Wrona"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"27-06-2025\" ZAKRES_DAT_DO=\"27-06-2025\" "
         "ID_KATEGORIA=\"12\"/>",
         ""},
        // Active learners by profession.
        {"<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"11\"/>", "Nowak"},
        {"<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"10\"/>", "Nowak,Żak"},
    };
    for (const auto& c : cases)
    {
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << c.command << r.raw;
        EXPECT_EQ(Shown(r, all), c.shown) << c.command;
    }

    Reply arrears = Send("<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"11\"/>");
    EXPECT_NE(arrears.raw.find("matematyka"), std::string::npos);
    EXPECT_NE(arrears.raw.find("Szkoła/Technikum/1A/grupa 1"), std::string::npos) << arrears.raw;
    // The known profession first with its count, then the learners without one.
    Reply professions = Send("<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"10\"/>");
    const std::size_t known = professions.raw.find("technik informatyk (1)");
    const std::size_t unknown = professions.raw.find("Zawód nie określony (1)");
    ASSERT_NE(known, std::string::npos) << professions.raw;
    ASSERT_NE(unknown, std::string::npos) << professions.raw;
    EXPECT_LT(known, unknown);
}

TEST_F(GroupReportsTest, BadRangesAndMissingRightsAreRefused)
{
    for (const char* command :
         {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"31-02-2025\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"0\"/>",
          "<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"2025-07-01\" ZAKRES_DAT_DO=\"2025-06-01\" "
          "ID_KATEGORIA=\"0\"/>",
          "<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"1' OR '1'='1\" ZAKRES_DAT_DO=\"\" "
          "ID_KATEGORIA=\"0\"/>"})
        EXPECT_FALSE(Send(command).ok()) << command;

    const long long op = AddOperator("jnowak", "haslo1");
    SwitchRightsControlOn();
    LogInWithOwnRights(op, "jnowak", "haslo1", {});
    const std::string arrears = "<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"0\"/>";
    Reply refused = Send(arrears);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.raw.find("Nowak"), std::string::npos);
    // The right of one place that offers the report is enough.
    LogInWithOwnRights(op, "jnowak", "haslo1", {1311});
    Reply allowed = Send(arrears);
    EXPECT_TRUE(allowed.ok()) << allowed.raw;
    EXPECT_FALSE(Send("<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"0\"/>").ok());
}

} // namespace
} // namespace szk::engine::test
