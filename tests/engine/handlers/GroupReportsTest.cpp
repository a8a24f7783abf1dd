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
        // Szkoła > Technikum > 1A > grupa 1
        //                   > 1B
        school_ = AddGroup("1", "Technikum");
        classA_ = AddGroup(school_, "1A");
        classB_ = AddGroup(school_, "1B");
        subgroup_ = AddGroup(classA_, "grupa 1");
        const std::string profession = AddChoice("ZAWOD", "technik informatyk");
        // Anna in the subgroup, Jan in 1B, Ewa and Ola graduates of 1A, Piotr
        // a ward, Iza struck off; the arrears and professions of their
        // additional data.
        const auto learner = [this](const char* window, const char* kind, const char* surname,
                                    const char* first, const std::string& group,
                                    const std::string& additional)
        {
            const std::string client =
                AddPerson(window, surname, first,
                          "ID_KATEGORIA=\"" + group + "\" TYP=\"" + kind + "\" STATUS=\"1\"")
                    .client;
            if (!additional.empty())
                EXPECT_TRUE(
                    Send("<DANE_DOD_NOWE ID_KLIENT=\"" + client + "\" " + additional + " STATUS=\"1\"/>")
                        .ok());
            return client;
        };
        const auto status = [](const std::string& client, const char* code, const char* day)
        {
            Reply r = Send("<KLIENT_ZMIEN_STATUS ID_KLIENT=\"" + client + "\" STATUS=\"" + code +
                           "\" DATA2=\"" + day + "\" STAT_OPIS=\"0\"/>");
            EXPECT_TRUE(r.ok()) << r.raw;
        };
        learner("UCZEN", "3", "Nowak", "Anna", subgroup_,
                "ZAL_PROGRAMOWE=\"matematyka\" MA_ZAL_PROGRAMOWE=\"1\" ZAWOD=\"" + profession + "\"");
        learner("UCZEN_SZ_B", "14", "Żak", "Jan", classB_,
                "ZAL_PROGRAMOWE=\"fizyka\" MA_ZAL_PROGRAMOWE=\"1\"");
        status(learner("UCZEN", "3", "Kowal", "Ewa", classA_, ""), "7", "2025-06-27");
        learner("WYCHOWANEK", "10", "Lis", "Piotr", classA_,
                "ZAL_PROGRAMOWE=\"plastyka\" MA_ZAL_PROGRAMOWE=\"1\"");
        status(learner("SLUCHACZ", "6", "Wrona", "Ola", classA_, ""), "7", "2024-06-21");
        status(learner("UCZEN", "3", "Sowa", "Iza", classA_,
                       "ZAL_PROGRAMOWE=\"chemia\" MA_ZAL_PROGRAMOWE=\"1\" ZAWOD=\"" + profession + "\""),
               "4", "2025-01-10");
    }

    std::string school_, classA_, classB_, subgroup_;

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
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"" + classA_ + "\"/>", "Nowak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"" + school_ + "\"/>", "Nowak,Żak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"0\"/>", "Nowak,Żak"},
        {"<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"" + classB_ + "\"/>", "Żak"},
        // Graduates by the day they became ones; either end may be left out.
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"0\"/>",
         "Kowal,Wrona"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"01-01-2025\" ZAKRES_DAT_DO=\"\" ID_KATEGORIA=\"" +
             classA_ + "\"/>",
         "Kowal"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"\" ZAKRES_DAT_DO=\"2024-06-21\" ID_KATEGORIA=\"" +
             school_ + "\"/>",
         "Wrona"},
        {"<RAPORT TYP=\"ABSOLWENCI\" ZAKRES_DAT_OD=\"27-06-2025\" ZAKRES_DAT_DO=\"27-06-2025\" "
         "ID_KATEGORIA=\"" +
             classB_ + "\"/>",
         ""},
        // Active learners by profession.
        {"<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"" + classA_ + "\"/>", "Nowak"},
        {"<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"" + school_ + "\"/>", "Nowak,Żak"},
    };
    for (const auto& c : cases)
    {
        Reply r = Send(c.command);
        ASSERT_TRUE(r.ok()) << c.command << r.raw;
        EXPECT_EQ(Shown(r, all), c.shown) << c.command;
    }

    Reply arrears = Send("<RAPORT TYP=\"ZAL_PROGRAMOWE\" ID_KATEGORIA=\"" + classA_ + "\"/>");
    EXPECT_NE(arrears.raw.find("matematyka"), std::string::npos);
    EXPECT_NE(arrears.raw.find("Szkoła/Technikum/1A/grupa 1"), std::string::npos) << arrears.raw;
    // The known profession first with its count, then the learners without one.
    Reply professions = Send("<RAPORT TYP=\"ZAWODY\" ID_GRUPA=\"" + school_ + "\"/>");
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
