/*
 * Checks which document templates TTemplateList offers, and in what order, when it fills a side
 * tree or a combo box. Each tree test loads rows with LoadTemplates, calls the list on a parent
 * item and compares the text dump from Under with the expected lines. A row holds, in order, the
 * kind, template id, label, history flag, category list, unit list and help text id. A tree item
 * carries base + template id, and its copy under "Historia" twice the base + template id. Rights
 * and locks come from SessionRights, which the tests set before the call they check.
 */
#include "commands/TTemplateList.h"
#include "commands/TTree_menu.h"
#include "controls/wxComboBoxId.h"
#include "core/CommandIds.h"
#include "tests/commands/SideTreeFixture.h"
#include "tests/commands/TreeDump.h"
#include <gtest/gtest.h>
#include <vector>

using namespace szk;
using namespace szk::test;

namespace
{
using Lines = std::vector<wxString>;

// The list is built once from the fixture's templateRows, yet rows given later to LoadTemplates
// show up in it without a further call on the list.
class TTemplateListTest : public SideTreeFixture
{
protected:
    void SetUp() override
    {
        SideTreeFixture::SetUp();
        // The frame is the parent and deletes the tree, as wxWidgets does with child windows, so
        // the fixture holds a plain pointer.
        tree = new TTree_menu(Frame());
        // The frame's whole client area, as the main window's pane gives it.
        Frame()->SendSizeEvent();
        top = tree->AddRoot("root", 0, -1, new TTree_menuItemData(1000));
    }
    Lines Under(const wxTreeItemId& item) const { return DumpSideTree(*tree, item); }

    TTemplateList list{templateRows};
    TTree_menu* tree = nullptr;
    wxTreeItemId top;
};
} // namespace

TEST_F(TTemplateListTest, CategoryPathAndSchoolTypeDecide)
{
    // The "u.grupa" row is expected in no case, because kind 29 takes the "u.uczen" rows. An empty
    // category or unit field sets no limit.
    LoadTemplates({{
        {"u.uczen", "1", "Wszędzie", "0", "", "", "0"},
        {"u.uczen", "2", "Technikum", "0", "5", "", "0"},
        {"u.uczen", "3", "Liceum", "0", "40", "", "0"},
        {"u.uczen", "4", "Typy 1 i 4", "0", "", "1,4", "0"},
        {"u.grupa", "5", "Innego rodzaju", "0", "", "", "0"},
        {"u.uczen", "6", "Klasa 1B lub 1A", "0", "18,17", "", "0"},
    }});
    struct Case
    {
        const char* name;
        long category;
        long unit;
        Lines expected;
    };
    // Category 17 passes a template listed for 5, a level above it, and one listed for "18,17",
    // but not one for 40. Unit 4 is in "1,4" and unit 2 is not, while unit 0 switches the unit
    // test off, as the category 40 case shows.
    const Case cases[] = {
        {"a direction admits the groups below it",
         17,
         4,
         {"W=1328", "  Wszędzie=10001", "  Technikum=10002", "  Typy 1 i 4=10004",
          "  Klasa 1B lub 1A=10006"}},
        {"unit 2 is not in 1,4",
         17,
         2,
         {"W=1328", "  Wszędzie=10001", "  Technikum=10002", "  Klasa 1B lub 1A=10006"}},
        {"other branch", 40, 0, {"W=1328", "  Wszędzie=10001", "  Liceum=10003", "  Typy 1 i 4=10004"}},
        {"category 0 admits every template",
         0,
         0,
         {"W=1328", "  Wszędzie=10001", "  Technikum=10002", "  Liceum=10003", "  Typy 1 i 4=10004",
          "  Klasa 1B lub 1A=10006"}},
        {"a category not in the tree admits every template",
         99,
         0,
         {"W=1328", "  Wszędzie=10001", "  Technikum=10002", "  Liceum=10003", "  Typy 1 i 4=10004",
          "  Klasa 1B lub 1A=10006"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the group of the previous case, which would otherwise stay in the dump of this
        // one.
        tree->DeleteChildren(top);
        const wxTreeItemId group =
            list.AddTemplateMenuItems(29, *tree, top, 1328, c.category, c.unit, 10000, "W");
        EXPECT_TRUE(group.IsOk());
        EXPECT_EQ(c.expected, Under(top));
    }
}

TEST_F(TTemplateListTest, HistoryNodeComesFirstAndHoldsTheTemplatesWithAHistory)
{
    LoadTemplates({{
        {"s.grupa", "1", "A", "0", "", "", "0"},
        {"s.grupa", "2", "B", "1", "", "", "0"},
        {"s.grupa", "3", "C", "1", "", "", "0"},
    }});
    // Templates 2 and 3 have the history flag, so they appear twice: template 2 as 12000 + 2 =
    // 12002 in the plain list and as 2 * 12000 + 2 = 24002 under "Historia".
    list.AddTemplateMenuItems(41, *tree, top, 1459, 0, 0, 12000, "G");
    EXPECT_EQ(Lines({"G=1459", "  Historia=0", "    B=24002", "    C=24003", "  A=12001", "  B=12002",
                     "  C=12003"}),
              Under(top));

    // An empty label puts everything under the parent; with B first the
    // "Historia" node is appended, not inserted.
    tree->DeleteChildren(top);
    tree->AppendPlainItem(top, "Koperta", 1, 1420);
    LoadTemplates({{{"s.grupa", "2", "B", "1", "", "", "0"}, {"s.grupa", "1", "A", "0", "", "", "0"}}});
    // Without a label no group node is made, and the parent itself is returned. The existing
    // "Koperta" item stays in front.
    EXPECT_EQ(top, list.AddTemplateMenuItems(41, *tree, top, 0, 0, 0, 10000, wxString()));
    EXPECT_EQ(Lines({"Koperta=1420", "Historia=0", "  B=20002", "B=10002", "A=10001"}), Under(top));
}

TEST_F(TTemplateListTest, HeldRightLocksTheTemplateOfThatBase)
{
    LoadTemplates(
        {{{"u.grupa", "5", "Lista", "1", "", "", "0"}, {"u.grupa", "6", "Karta", "0", "", "", "0"}}});
    // A lock is compared with base + template id. 10005 hides template 5 at base 10000, while at
    // base 12000 the same template has the id 12005 and is shown again with its history copy.
    SessionRights.printoutLocks = {10005};
    list.AddTemplateMenuItems(30, *tree, top, 1331, 0, 0, 10000, "D");
    EXPECT_EQ(Lines({"D=1331", "  Karta=10006"}), Under(top));
    tree->DeleteChildren(top);
    list.AddTemplateMenuItems(30, *tree, top, 1331, 0, 0, 12000, "D");
    EXPECT_EQ(Lines({"D=1331", "  Historia=0", "    Lista=24005", "  Lista=12005", "  Karta=12006"}),
              Under(top));
}

TEST_F(TTemplateListTest, EmptyListOrRefusedGroupAddsNothing)
{
    LoadTemplates({});
    // With no template to show, no empty "W" node is left behind and the returned item is not
    // valid.
    EXPECT_FALSE(list.AddTemplateMenuItems(29, *tree, top, 1328, 0, 0, 10000, "W").IsOk());
    EXPECT_TRUE(Under(top).empty());

    LoadTemplates({{{"u.uczen", "1", "Karta", "1", "", "", "0"}}});
    // A rebuild reads the option: the filter is on from here.
    SetRightsControl("1");
    tree->ShowBranch(BranchPupilOperations, 0);
    // The root is fetched again, since top was made before ShowBranch built its own tree.
    const wxTreeItemId root = tree->GetRootItem();
    // Neither 1328 nor 1333 is granted, so both group calls must add nothing although a matching
    // template with a history is loaded.
    SessionRights.granted = {1000};
    EXPECT_FALSE(list.AddTemplateMenuItems(29, *tree, root, 1328, 0, 0, 10000, "W").IsOk());
    list.AddTemplateHistoryGroup(29, *tree, root, 1333, 21000, "Uczeń");
    EXPECT_TRUE(Under(root).empty());
}

TEST_F(TTemplateListTest, HistoryGroupOnlyForTemplatesThatKeepAHistory)
{
    LoadTemplates({{
        {"u.uczen", "1", "Karta", "0", "", "", "0"},
        {"u.uczen", "2", "Umowa", "1", "17", "", "0"},
        {"u.operator", "3", "Raport", "1", "", "", "0"},
    }});
    // This group takes no category: "Umowa" is listed although it is bound to category 17. "Karta"
    // has no history flag and is left out.
    list.AddTemplateHistoryGroup(29, *tree, top, 1333, 21000, wxString::FromUTF8("Uczeń"));
    // No loaded row is of kind 31, so the "Nauczyciel" node must not appear at all. The next call
    // passes an empty label and gets the node name "Historia".
    list.AddTemplateHistoryGroup(31, *tree, top, 1334, 21000, "Nauczyciel");
    list.AddTemplateHistoryGroup(32, *tree, top, 1335, 21000, wxString());
    EXPECT_EQ(Lines({wxString::FromUTF8("Uczeń=1333"), "  Umowa=21002", "Historia=1335", "  Raport=21003"}),
              Under(top));
}

TEST_F(TTemplateListTest, TemplateIdsOutsideOneRangeAreLeftOut)
{
    // Ids must stay below 1000 to fit between one base and the next: 999 gives 10999, but 1000
    // would give 11000. The refused row has the history flag and must not leave a "Historia" node
    // either.
    LoadTemplates({{{"u.uczen", "1000", "Za duży", "1", "", "", "0"},
                    {"u.uczen", "999", "Ostatni", "0", "", "", "0"}}});
    list.AddTemplateMenuItems(29, *tree, top, 1328, 0, 0, 10000, "W");
    EXPECT_EQ(Lines({"W=1328", "  Ostatni=10999"}), Under(top));
}

TEST_F(TTemplateListTest, HelpTextAndComboChoices)
{
    LoadTemplates({{
        {"u.grupa", "4", "Lista", "0", "", "", "12"},
        {"u.uczen", "5", "Karta", "0", "17", "", ""},
        {"u.uczen", "6", "Umowa", "0", "40", "", "0"},
    }});
    EXPECT_EQ(12, list.FindTemplateTextId(4));
    // An empty help text field and an unknown template id both give 0.
    EXPECT_EQ(0, list.FindTemplateTextId(5));
    EXPECT_EQ(0, list.FindTemplateTextId(77));

    auto* combo = new wxComboBoxId(Frame(), wxID_ANY);
    // Kind 29 drops "Lista" and category 17 drops "Umowa", so one entry remains. A single entry is
    // selected at once, and its id is the bare template id, without a base.
    EXPECT_EQ(1, list.FillTemplateChoice(*combo, 29, 17, "Grupa"));
    ASSERT_EQ(1u, combo->GetCount());
    EXPECT_EQ("Grupa: Karta", combo->GetString(0));
    EXPECT_EQ(0, combo->GetSelection());
    EXPECT_EQ(5, combo->GetSelectedId());

    // Kind 0: every kind, the box cleared first; several entries: none chosen.
    combo->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(3, list.FillTemplateChoice(*combo, 0, 0, wxString()));
    EXPECT_EQ(3u, combo->GetCount());
    EXPECT_EQ(wxNOT_FOUND, combo->GetSelection());

    // Rights control on: the right template id + 20000 locks a template.
    SessionRights.printoutLocks = {20004};
    combo->Clear();
    // With rights control off the lock 20004 has no effect on the choice. Once it is on, 20004 -
    // 20000 = 4 removes "Lista" and two entries remain.
    EXPECT_EQ(3, list.FillTemplateChoice(*combo, 0, 0, wxString()));
    SetRightsControl("1");
    EXPECT_EQ(2, list.FillTemplateChoice(*combo, 0, 0, wxString()));
}
