// A surname-prefix search seeks the surname index on both back ends: the
// plan of the narrowing the person searches use shows no full scan of the
// persons, also on a server database whose own collation is not byte order.
#include "HandlerFixture.h"

#include "../../../engine/src/Engine.h"
#include "../../../engine/src/handlers/PersonSearchText.h"

namespace szk::engine::test
{
namespace
{

class SurnameSearchPlanTest : public HandlerFixture
{
protected:
    std::string Plan(const std::string& upperText)
    {
        Storage& db = *Engine::instance().storage();
        std::vector<Value> binds;
        const std::string sql =
            "SELECT o.ID_OSOBA FROM OSOBA o WHERE 1 = 1" + SurnamePrefixNarrowing(upperText, binds);
        std::string plan;
        if (OnServer())
        {
            // A handful of rows is read faster whole: the planner is told
            // not to, so that only a condition no index serves scans.
            db.execScript("SET enable_seqscan = off");
            Query q(db, "EXPLAIN " + sql);
            q.bindAll(binds);
            while (q.step())
                plan += q.text(0) + "\n";
            db.execScript("SET enable_seqscan = on");
        }
        else
        {
            Query q(db, "EXPLAIN QUERY PLAN " + sql);
            q.bindAll(binds);
            while (q.step())
                plan += q.text(3) + "\n";
        }
        return plan;
    }
};

TEST_F(SurnameSearchPlanTest, PrefixSearchSeeksTheSurnameIndex)
{
    for (const char* surname : {"Kowalski1", "kowalska", "Łukasiewicz", "Żak"})
        ASSERT_TRUE(Send(std::string("<OSOBA_NOWA NAZWISKO=\"") + surname + "\" IMIE=\"Jan\"/>").ok());
    for (const std::string text : {"KOWALSKI1", "KO", "ŁUK", "ŻA"})
    {
        const std::string plan = Plan(text);
        if (OnServer())
        {
            EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << text << "\n" << plan;
            EXPECT_NE(plan.find("osoba_nazwisko_c"), std::string::npos) << text << "\n" << plan;
        }
        else
        {
            EXPECT_NE(plan.find("INDEX OSOBA_NAZWISKO ("), std::string::npos) << text << "\n" << plan;
            EXPECT_EQ(plan.find("SCAN o"), std::string::npos) << text << "\n" << plan;
        }
    }
}

} // namespace
} // namespace szk::engine::test
