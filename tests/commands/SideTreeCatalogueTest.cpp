/*
 * Checks the fixed table behind the side tree: which rows a branch gives, in what order and
 * nesting, and how conditions and rights thin them out. A context with the rights filter, the
 * second library, the service operator and a rights callback goes into ShownRows, and the helpers
 * reduce the result to ids that can be compared or searched. The totals and labels are checked on
 * the table itself, the rest through branches. No engine or window is set up, since the whole
 * input is the branch id and the context.
 */
#include "commands/SideTreeCatalogue.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace szk;

namespace
{
// Keeps the order of the shown rows, so a comparison with a list checks order as well as content.
// Template rows come out as 0, since they have no id of their own.
std::vector<long> SideTreeCatalogueIds(long branch, const SideTreeContext& context)
{
    std::vector<long> ids;
    for (const SideTreeShownRow& shown : SideTreeCatalogue::ShownRows(branch, context))
        ids.push_back(shown.row->id);
    return ids;
}

bool SideTreeCatalogueHas(const std::vector<long>& ids, long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The rights are given as the refused ones: an id in missing is refused and every other id is
// granted. The callback holds its own copy of the set, so the context can be used after the
// argument is gone.
SideTreeContext SideTreeCatalogueContext(bool rightsFilter, bool secondEngine, bool service,
                                         std::set<long> missing)
{
    SideTreeContext context;
    context.rightsFilter = rightsFilter;
    context.secondEngine = secondEngine;
    context.serviceOperator = service;
    context.hasRight = [missing](long right) { return missing.count(right) == 0; };
    return context;
}
} // namespace

TEST(SideTreeCatalogueTest, TableHoldsEveryFixedItem)
{
    // Filled by Rows with the length of the table, and used again below for the number of
    // branches.
    size_t count = 0;
    const SideTreeRow* rows = SideTreeCatalogue::Rows(count);
    size_t fixed = 0;
    std::set<long> commands;
    for (size_t i = 0; i < count; ++i)
    {
        ASSERT_TRUE(SideTreeCatalogue::FindBranch(rows[i].branch)) << rows[i].id;
        // Rows with id 0 stand for templates and have neither a fixed id nor a label to check, so
        // they stay out of the 630.
        if (rows[i].id == 0)
            continue;
        ++fixed;
        EXPECT_GE(rows[i].id, 1000);
        EXPECT_LE(rows[i].id, 1895);
        EXPECT_FALSE(wxString(rows[i].label).empty());
        // The set takes a command once however many branches list it, while fixed counts every
        // row, repeats included. 630 rows and 486 commands are therefore not counted in the same
        // way.
        if (rows[i].kind == SideTreeRowKind::Command)
            commands.insert(rows[i].id);
    }
    EXPECT_EQ(630u, fixed);
    EXPECT_EQ(486u, commands.size());
    SideTreeCatalogue::Branches(count);
    EXPECT_EQ(22u, count);

    // Labels as the system shows them.
    EXPECT_EQ(wxString::FromUTF8("Ustaw semestralny tryb rozliczeń "), SideTreeCatalogue::LabelOf(1244));
    EXPECT_EQ(wxString::FromUTF8("Lista ucznów bez konta rozliczeniowego"), SideTreeCatalogue::LabelOf(1318));
    EXPECT_EQ(wxString::FromUTF8("Promocja \"Przyprowadź znajomych\""), SideTreeCatalogue::LabelOf(1520));
    EXPECT_TRUE(SideTreeCatalogue::IsCommand(1004));
    EXPECT_FALSE(SideTreeCatalogue::IsCommand(1001));
    EXPECT_FALSE(SideTreeCatalogue::IsCommand(1328));
}

TEST(SideTreeCatalogueTest, NestingFollowsTheTable)
{
    const auto shown = SideTreeCatalogue::ShownRows(1000, SideTreeCatalogueContext(false, false, false, {}));
    // Stops the test before the three rows below are indexed.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(1001, shown[0].row->id);
    EXPECT_EQ(-1, shown[0].parent);
    EXPECT_EQ(1002, shown[1].row->id);
    // The parent is a position in the shown list and not an id: 1002 has 0, the place of 1001, and
    // 1004 has 1, the place of 1002. A row at the top has -1.
    EXPECT_EQ(0, shown[1].parent);
    EXPECT_EQ(1004, shown[2].row->id);
    EXPECT_EQ(1, shown[2].parent);
    EXPECT_EQ(7, shown[0].row->icon);
    EXPECT_EQ(0, shown[1].row->icon);
    EXPECT_EQ(1, shown[2].row->icon);
}

TEST(SideTreeCatalogueTest, RowsByRecordKindConditionsAndRights)
{
    // The present and absent ids are samples. A row that is in neither list is not checked.
    struct Case
    {
        const char* name;
        long branch;
        bool rightsFilter;
        bool secondEngine;
        bool service;
        std::set<long> missingRights;
        std::vector<long> present;
        std::vector<long> absent;
    };
    // Refusing 1031 alone also removes 1032, 1039 and 1034, which lie below it, but with the
    // filter off the same refusal changes nothing. Right 1191 shows the difference between a node
    // and a root: as a node in branch 1252 it takes its items along, while as the branch itself it
    // leaves them shown.
    const std::vector<Case> cases = {
        {"pupil, filter off ignores rights, promotions without the second library",
         1000,
         false,
         false,
         false,
         {1031, 1032},
         {1004, 1031, 1032, 1461, 1445, 1446, 1520, 1724},
         {}},
        {"pupil with the second library", 1000, false, true, false, {}, {1445, 1518, 1520, 1779}, {}},
        {"section refused drops what is below",
         1000,
         true,
         false,
         false,
         {1031},
         {1001, 1004, 1081},
         {1031, 1032, 1039, 1034}},
        {"branch node needs no right", 1000, true, false, false, {1000, 1008}, {1001, 1002, 1004}, {1008}},
        {"certificate node refused", 1000, true, false, false, {1461}, {1460, 1517}, {1461}},
        {"administration, other operator", 1226, false, false, false, {}, {1227, 1895}, {1348, 1240, 1723}},
        {"administration, service operator", 1226, false, false, true, {}, {1348, 1240, 1243, 1723}, {}},
        {"individual rights only under the filter", 1158, false, false, false, {}, {1161, 1733}, {1165}},
        {"individual rights with the filter", 1158, true, false, false, {}, {1165}, {}},
        {"group reports node refused",
         1252,
         true,
         false,
         false,
         {1191},
         {1359, 1331},
         {1191, 1262, 1263, 1764}},
        {"reports root refused keeps its items",
         1191,
         true,
         false,
         false,
         {1191},
         {1196, 1193, 1220, 1333},
         {}},
        {"reports without the second library",
         1191,
         false,
         false,
         false,
         {},
         {1222, 1342, 1423},
         {1422, 1448, 1522, 1702, 1728, 1753}},
        {"reports with the second library",
         1191,
         false,
         true,
         false,
         {},
         {1422, 1448, 1522, 1702, 1728, 1753},
         {}},
        {"resident", 1869, false, false, false, {}, {1840, 1851, 1894}, {1004}},
        {"kindergarten group", 1602, false, false, false, {}, {1604, 1331, 1639, 1640}, {1252}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto ids = SideTreeCatalogueIds(
            c.branch, SideTreeCatalogueContext(c.rightsFilter, c.secondEngine, c.service, c.missingRights));
        for (long id : c.present)
            EXPECT_TRUE(SideTreeCatalogueHas(ids, id)) << id;
        for (long id : c.absent)
            EXPECT_FALSE(SideTreeCatalogueHas(ids, id)) << id;
    }
}

TEST(SideTreeCatalogueTest, ShortAndEmptyBranches)
{
    // With the filter off no right removes a row, and rows tied to the second library or the
    // service operator are included. The comparisons below are with whole lists, so an extra,
    // missing or moved row fails.
    const SideTreeContext all = SideTreeCatalogueContext(false, true, true, {});
    EXPECT_EQ(std::vector<long>({1007}), SideTreeCatalogueIds(1003, all));
    EXPECT_EQ(std::vector<long>({1097}), SideTreeCatalogueIds(1095, all));
    EXPECT_EQ(std::vector<long>({1162}), SideTreeCatalogueIds(1160, all));
    EXPECT_EQ(std::vector<long>({1224, 1225, 1375}), SideTreeCatalogueIds(1223, all));
    EXPECT_EQ(std::vector<long>({1574}), SideTreeCatalogueIds(1573, all));
    EXPECT_EQ(std::vector<long>({1527}), SideTreeCatalogueIds(1525, all));
    EXPECT_EQ(7, SideTreeCatalogue::FindBranch(1003)->icon);
    EXPECT_EQ(std::vector<long>({1106, 1108, 1110, 1111}), SideTreeCatalogueIds(1105, all));
    // 1001 is a row of branch 1000 and no branch itself. An id that is not a branch gives an empty
    // list and a null branch instead of an error.
    for (long branch : {0L, 1107L, 1001L})
    {
        EXPECT_TRUE(SideTreeCatalogueIds(branch, all).empty()) << branch;
        EXPECT_EQ(nullptr, SideTreeCatalogue::FindBranch(branch)) << branch;
    }
    // A guardian's own commands, the list of the guardian's wards and the messages among them.
    EXPECT_EQ(std::vector<long>({1576, 1577, 1578, 1596, 1597, 1579, 1580, 1582, 1601, 1592, 1593}),
              SideTreeCatalogueIds(1572, all));
    // A ward's own commands, with the history and merge of its personal data.
    EXPECT_EQ(std::vector<long>({1526, 1528, 1529, 1530, 1570, 1541, 1543, 1545, 1532, 1533}),
              SideTreeCatalogueIds(1523, all));
}

TEST(SideTreeCatalogueTest, FilterOnWithoutAnyRightShowsNothingButTheRoot)
{
    SideTreeContext none = SideTreeCatalogueContext(true, true, true, {});
    // Replaces the callback built above, which with an empty set of missing rights would have
    // granted everything.
    none.hasRight = [](long) { return false; };
    EXPECT_TRUE(SideTreeCatalogueIds(1000, none).empty());
    // Template rows without a node of their own still need their parent.
    none.hasRight = [](long right) { return right == 1367; };
    const auto ids = SideTreeCatalogueIds(1252, none);
    // The 0 is a template row: it has no right to be asked about and stays because its parent 1367
    // is granted.
    EXPECT_EQ(std::vector<long>({1367, 0}), ids);
}
