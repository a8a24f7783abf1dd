/*
 * Follows a side tree id from its number to the operation that runs. Classify sorts the id into a
 * template range or the fixed commands, and Dispatch then runs the handler set for it unless
 * rights or a template lock refuse. The handlers set by RegisterAll write to one list, so a test
 * can compare what ran, in what order and with which number. Rights and the rights control option
 * are globals: tests change them freely and TearDown puts them back.
 */
#include "commands/SideTreeDispatcher.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace szk;
using namespace szk::test;

namespace
{
using Range = SideTreeDispatcher::Range;

class SideTreeDispatcherTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both resets are needed: a right or lock left behind, or control left on, would refuse
        // commands in later tests.
        SessionRights = TRights();
        SetRightsControl("0");
    }
    void SetRightsControl(const char* value)
    {
        ScopedMainEngine scope(engine);
        ASSERT_TRUE(SystemOptions.LoadFromText(wxString("<OPCJE><BezpKontrolaPraw>") + value +
                                               "</BezpKontrolaPraw></OPCJE>"));
    }
    // Every template range and the cases 1004 and 1322 record what ran.
    void RegisterAll()
    {
        // Each handler captures its own range by value, as the loop variable changes. The id it
        // records is the number within the range, so 10005 is noted as 5.
        for (Range range : {Range::RecordTemplate, Range::SerialTemplate, Range::GroupSerialTemplate,
                            Range::TemplateHistory, Range::TemplateHistoryForPeriod})
            dispatcher.SetTemplateHandler(range,
                                          [this, range](long id) { ran.emplace_back(int(range), id); });
        // Fixed commands are recorded with -1 in place of a range and keep their full id.
        for (long id : {1004L, 1322L})
            dispatcher.SetCase(id, [this](long commandId) { ran.emplace_back(-1, commandId); });
    }

    ScriptedEngine engine;
    SideTreeDispatcher dispatcher;
    std::vector<std::pair<int, long>> ran;
};
} // namespace

TEST_F(SideTreeDispatcherTest, IdRanges)
{
    struct Case
    {
        long id;
        Range range;
        long templateId;
    };
    // The template number is the distance from the start of the range. 10999 gives 999, and 11000
    // is already a bound and falls to the fixed commands with number 0.
    const Case cases[] = {
        {10005, Range::RecordTemplate, 5},
        {10001, Range::RecordTemplate, 1},
        {10999, Range::RecordTemplate, 999},
        {11005, Range::SerialTemplate, 5},
        {12005, Range::GroupSerialTemplate, 5},
        {20005, Range::TemplateHistory, 5},
        {21005, Range::TemplateHistoryForPeriod, 5},
        {22005, Range::Ignored, 5},
        // Bounds belong to no range; the "Historia" items of group templates have no case.
        {10000, Range::Command, 0},
        {11000, Range::Command, 0},
        {12000, Range::Command, 0},
        {20000, Range::Command, 0},
        {24005, Range::Command, 0},
        {1004, Range::Command, 0},
    };
    for (const Case& c : cases)
    {
        const auto target = SideTreeDispatcher::Classify(c.id);
        EXPECT_EQ(c.range, target.range) << c.id;
        EXPECT_EQ(c.templateId, target.templateId) << c.id;
    }
}

TEST_F(SideTreeDispatcherTest, DispatchRunsTheOperationOfTheRange)
{
    RegisterAll();
    for (long id : {10005L, 11005L, 12005L, 20005L, 21005L, 1004L, 1322L})
        EXPECT_TRUE(dispatcher.Dispatch(id)) << id;
    const std::vector<std::pair<int, long>> expected = {
        {int(Range::RecordTemplate), 5},
        {int(Range::SerialTemplate), 5},
        {int(Range::GroupSerialTemplate), 5},
        {int(Range::TemplateHistory), 5},
        {int(Range::TemplateHistoryForPeriod), 5},
        {-1, 1004},
        {-1, 1322},
    };
    EXPECT_EQ(expected, ran);

    ran.clear();
    // These fail for different reasons: 22005 is in the ignored range, while the bounds, 24005 and
    // the small ids count as fixed commands for which RegisterAll sets no case.
    for (long id : {0L, 22005L, 24005L, 10000L, 11000L, 12000L, 1001L, 1031L, 1008L})
        EXPECT_FALSE(dispatcher.Dispatch(id)) << id;
    EXPECT_TRUE(ran.empty());
}

TEST_F(SideTreeDispatcherTest, OperationsWithoutAWindowAreUnavailable)
{
    EXPECT_FALSE(dispatcher.IsAvailable(1004));
    EXPECT_FALSE(dispatcher.IsAvailable(10005));
    dispatcher.SetCase(1004, [](long) {});
    dispatcher.SetTemplateHandler(Range::RecordTemplate, [](long) {});
    EXPECT_TRUE(dispatcher.IsAvailable(1004));
    EXPECT_TRUE(dispatcher.IsAvailable(10005));
    EXPECT_FALSE(dispatcher.IsAvailable(1008));
    EXPECT_FALSE(dispatcher.IsAvailable(20005));
    EXPECT_FALSE(dispatcher.IsAvailable(22005));
    // A case can be withdrawn again.
    dispatcher.SetCase(1004, nullptr);
    // Setting an empty function has the same effect as never having set the case, for both the
    // query and the dispatch.
    EXPECT_FALSE(dispatcher.IsAvailable(1004));
    EXPECT_FALSE(dispatcher.Dispatch(1004));
}

TEST_F(SideTreeDispatcherTest, RightsRefuseTheCommandWhileRightsControlIsOn)
{
    RegisterAll();
    SessionRights.granted = {1322};
    // Off: rights are not looked at.
    EXPECT_TRUE(dispatcher.Dispatch(1004));
    SetRightsControl("1");
    // A static query that needs no dispatcher, as the answer comes from the session's rights and
    // options.
    EXPECT_FALSE(SideTreeDispatcher::IsAllowed(1004));
    EXPECT_FALSE(dispatcher.Dispatch(1004));
    EXPECT_TRUE(dispatcher.Dispatch(1322));
    // A denied right (a lock of the unit) refuses as well.
    SessionRights.denied = {1322};
    EXPECT_FALSE(dispatcher.Dispatch(1322));
    // Only the two accepted calls left a record: 1004 from before control was on, and 1322 from
    // before it was denied.
    EXPECT_EQ((std::vector<std::pair<int, long>>{{-1, 1004}, {-1, 1322}}), ran);
}

TEST_F(SideTreeDispatcherTest, HeldTemplateRightLocksTheTemplateWhateverTheOption)
{
    RegisterAll();
    // Locks name the full id of a template. 10005 also closes 20005, the history of the same
    // template, but leaves 11005 and 21005 open although they too carry number 5.
    SessionRights.printoutLocks = {10005, 12007};
    for (const char* option : {"0", "1"})
    {
        SetRightsControl(option);
        SCOPED_TRACE(option);
        EXPECT_FALSE(dispatcher.Dispatch(10005));
        EXPECT_FALSE(dispatcher.Dispatch(20005));
        EXPECT_FALSE(dispatcher.Dispatch(12007));
        // Passes even with control on, though this test grants no rights: a template is refused by
        // its lock and not by a missing grant.
        EXPECT_TRUE(dispatcher.Dispatch(10006));
        EXPECT_TRUE(dispatcher.Dispatch(11005));
        EXPECT_TRUE(dispatcher.Dispatch(21005));
    }
}
