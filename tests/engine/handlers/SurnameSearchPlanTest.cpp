// A surname-prefix search seeks the surname index on both back ends, and a
// search by PESEL one range of the PESEL index: the plan of the narrowing
// the person searches use shows no full scan of the persons, also on a
// server database whose own collation is not byte order.
#include "HandlerFixture.h"

#include "core/Engine.h"
#include "people/PersonSearchText.h"

namespace szk::engine::test
{
namespace
{

class SurnameSearchPlanTest : public HandlerFixture
{
protected:
    std::string Plan(const std::string& upperText)
    {
        std::vector<Value> binds;
        const std::string narrowing = SurnamePrefixNarrowing(upperText, binds);
        return PlanOf(narrowing, binds);
    }

    std::string PlanOf(const std::string& narrowing, const std::vector<Value>& binds)
    {
        Storage& db = *Engine::instance().storage();
        const std::string sql = "SELECT o.ID_OSOBA FROM OSOBA o WHERE 1 = 1" + narrowing;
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

TEST_F(SurnameSearchPlanTest, PeselSearchSeeksOneRangeOfThePeselIndex)
{
    // Without a PESEL holding other characters, and with one.
    for (const char* pesel : {"05210112345", "0521 0112346"})
    {
        ASSERT_TRUE(
            Send(std::string("<OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Jan\" PESEL=\"") + pesel + "\"/>").ok());
        const bool others = std::string(pesel).find(' ') != std::string::npos;
        for (const std::string digits : {"05210112345", "0521"})
        {
            std::vector<Value> binds;
            const std::string narrowing = PeselDigitsNarrowing(*Engine::instance().storage(), digits, binds);
            EXPECT_EQ(binds.size(), 2u) << narrowing;
            const std::string plan = PlanOf(narrowing, binds);
            if (OnServer())
            {
                EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << digits << "\n" << plan;
                EXPECT_NE(plan.find("osoba_pesel_c"), std::string::npos) << digits << "\n" << plan;
                EXPECT_NE(plan.find("osoba_pesel_inny"), std::string::npos) << digits << "\n" << plan;
            }
            else
            {
                EXPECT_NE(plan.find("INDEX OSOBA_PESEL (PESEL>? AND PESEL<?)"), std::string::npos)
                    << digits << "\n"
                    << plan;
                EXPECT_EQ(plan.find("OSOBA_PESEL_INNY") != std::string::npos, others) << digits << "\n"
                                                                                      << plan;
                EXPECT_EQ(plan.find("SCAN o"), std::string::npos) << digits << "\n" << plan;
            }
        }
    }
}

} // namespace
} // namespace szk::engine::test
