/*
 * Drives a category tree control with scripted engine answers and checks its shape, selection,
 * context menus and command rights. The fixture makes a ScriptedEngine the main one for a single
 * test; Fill queues an answer and loads it, so items can be looked up by id only afterwards.
 * Session rights and system options outlive a test, so the fixture's destructor puts the rights
 * back and switches rights control off. Message boxes are answered through wxTEST_DIALOG, which
 * fails the test if the expected box does not appear.
 */
#include "controls/MyTreeCtrl.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "tests/support/ScriptedEngine.h"
#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Rows of ID_KATEGORIA, WYZEJ, GALAZ, NAZWA, NAZWA1, STATUS1 in answer order.
wxString MyTreeCtrlAnswer(const std::vector<std::array<const char*, 6>>& rows)
{
    // The row count comes from the vector itself, so it agrees with the rows appended below. COLS
    // must match both the column list and the six cells of a row.
    wxString table = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"6\"/><DESC><td type=\"3\">ID_KATEGORIA</td><td type=\"3\">WYZEJ</td>"
        "<td type=\"3\">GALAZ</td><td type=\"1\">NAZWA</td><td type=\"1\">NAZWA1</td><td "
        "type=\"3\">STATUS1</td>"
        "</DESC><TABLE>",
        rows.size());
    // The two name columns go through FromUTF8 because they hold Polish letters, which must not
    // depend on the current locale; the others are plain digits.
    for (const auto& r : rows)
        table +=
            wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>",
                             r[0], r[1], r[2], wxString::FromUTF8(r[3]), wxString::FromUTF8(r[4]), r[5]);
    return OkData(table + "</TABLE>");
}

// Branches in answer (branch id) order, not in name order.
const std::vector<std::array<const char*, 6>> MyTreeCtrlRows = {
    {"5", "0", "5", "Łódź", "", "0"},
    {"51", "5", "5", "Technikum", "", "0"},
    {"99", "777", "5", "Sierota", "", "0"},
    {"512", "51", "5", "2B", "", "1"},
    {"511", "51", "5", "1A", "", "0"},
    {"7", "0", "7", "Malbork", "", "0"},
    {"71", "7", "7", "", "Kurs wieczorowy", "0"},
    {"9", "0", "9", "Lublin", "", "1"},
};

// Walks one level only, in display order, so the sorting of the tree can be compared with a plain
// list. A parent without children gives an empty vector.
std::vector<wxString> MyTreeCtrlChildren(wxTreeCtrl* tree, const wxTreeItemId& parent)
{
    std::vector<wxString> labels;
    // The cookie holds the position of the walk, so GetFirstChild and GetNextChild must share the
    // same variable.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk();
         c = tree->GetNextChild(parent, cookie))
        labels.push_back(tree->GetItemText(c));
    return labels;
}

// Command entries of a menu in order (the title line is not one).
std::vector<int> MyTreeCtrlEntries(wxMenu& menu)
{
    std::vector<int> ids;
    for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
    {
        const int id = menu.FindItemByPosition(i)->GetId();
        // Separators have negative ids in wxWidgets, so the range test drops them, while the ids 1
        // to 7 used below pass.
        if (id >= MyTreeCtrl::AddSameLevel && id <= MyTreeCtrl::ExpandAll)
            ids.push_back(id);
    }
    return ids;
}

// Members are built in declaration order: the engine, the scope that puts it in place, then the
// frame and the tree. Keep that order, so that the scripted engine is already there when the tree
// is created.
struct MyTreeCtrlTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    MyTreeCtrl* tree = new MyTreeCtrl(frame, 1000);
    TRights keptRights = SessionRights;

    // The space becomes PRZESTRZEN in the request that Fill expects, so it has to be set before
    // Load.
    MyTreeCtrlTest() { tree->SetSpace("GRUPA"); }
    ~MyTreeCtrlTest() override
    {
        SessionRights = keptRights;
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw></OPCJE>");
        frame->Destroy();
    }
    void Fill()
    {
        // Load(0, 1) has to arrive as WYZEJ 0 and STATUS 1.
        engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"0\" STATUS=\"1\" PRZESTRZEN=\"GRUPA\" "
                      "KOLEJNOSC=\"GALAZ,POZIOM,NAZWA\" />",
                      MyTreeCtrlAnswer(MyTreeCtrlRows));
        // A failed ASSERT leaves only this helper, not the test that called it, so further
        // failures in that test may stem from here.
        ASSERT_TRUE(tree->Load(0, 1));
    }
    // Replaces the rights instead of adding to them and empties the denied list, so cases run in a
    // loop do not affect one another. A test that wants a denied right must set it after this
    // call.
    void RightsControlWith(std::vector<long> granted)
    {
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>1</BezpKontrolaPraw></OPCJE>"));
        SessionRights.granted = std::move(granted);
        SessionRights.denied.clear();
    }
    // Enabled state of entries 1..5 of the selected item's menu.
    std::vector<bool> EnabledEntries()
    {
        // The menu is built from the current selection and rights, so an item other than the root
        // must be selected: the root's menu has entry 2 only. Entry n ends up at index n - 1.
        std::unique_ptr<wxMenu> menu = tree->CreateContextMenu();
        std::vector<bool> enabled;
        for (int id = 1; id <= 5; ++id)
            enabled.push_back(menu->IsEnabled(id));
        return enabled;
    }
};
} // namespace

// The answer lists Łódź, Malbork, Lublin. By character code Ł would sort after M, so Lublin, Łódź,
// Malbork can only come from Polish collation. Row 99 names parent 777, which no row has, and its
// GALAZ 5 puts it under Łódź.
TEST_F(MyTreeCtrlTest, FillFromAnswer)
{
    Fill();
    const wxTreeItemId root = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(root), L"Lista kierunków i grup");
    EXPECT_TRUE(tree->IsExpanded(root));
    // Branches by Polish name order, groups in answer order.
    EXPECT_EQ(MyTreeCtrlChildren(tree, root), (std::vector<wxString>{"Lublin", L"Łódź", "Malbork"}));
    const wxTreeItemId lodz = tree->FindItemById(5);
    EXPECT_EQ(MyTreeCtrlChildren(tree, lodz), (std::vector<wxString>{"Technikum", "Sierota"}));
    EXPECT_EQ(MyTreeCtrlChildren(tree, tree->FindItemById(51)), (std::vector<wxString>{"2B", "1A"}));
    // An unknown parent hangs under the branch; an empty name shows NAZWA1.
    EXPECT_EQ(tree->GetItemParent(tree->FindItemById(99)), lodz);
    EXPECT_EQ(tree->GetItemText(tree->FindItemById(71)), "Kurs wieczorowy");

    // The marks come from STATUS1, which is 1 for rows 512 and 9 and 0 for 511.
    EXPECT_TRUE(tree->IsItemMarked(tree->FindItemById(512)));
    EXPECT_TRUE(tree->IsItemMarked(tree->FindItemById(9)));
    EXPECT_FALSE(tree->IsItemMarked(tree->FindItemById(511)));
    EXPECT_EQ(tree->GetItemBackgroundColour(tree->FindItemById(512)), wxColour(255, 166, 166));
    tree->SetItemMarked(tree->FindItemById(512), false);
    EXPECT_EQ(tree->GetItemBackgroundColour(tree->FindItemById(512)), wxColour(255, 255, 255));

    auto* data = dynamic_cast<MyTreeItemData*>(tree->GetItemData(tree->FindItemById(512)));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetCategoryId(), 512);
    EXPECT_EQ(data->GetParentId(), 51);
    EXPECT_FALSE(tree->FindItemById(12345).IsOk());
    // The second argument is what the lookup returns when the id is not found.
    EXPECT_EQ(tree->FindItemById(12345, root), root);
}

TEST_F(MyTreeCtrlTest, FailedLoadLeavesTreeAlone)
{
    // No Fill here: the tree starts empty, so an invalid root afterwards shows that the refused
    // answer built nothing.
    engine.Expect("KATEGORIA_LISTA_SKR", ErrAnswer("Brak bazy"));
    wxTEST_DIALOG(EXPECT_FALSE(tree->Load(0, 1)), ExpectBox("Brak bazy"));
    EXPECT_FALSE(tree->GetRootItem().IsOk());
}

// Needs no engine, since Populate takes the recordset directly. An empty recordset still creates
// the root, whose text is the caption if one is set and otherwise depends on the space.
TEST(MyTreeCtrlRootTest, RootCaptionBySpace)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    struct Case
    {
        const char* space;
        const wchar_t* caption;
        const wchar_t* root;
    };
    const Case cases[] = {
        {"GRUPA", L"", L"Lista kierunków i grup"},
        {"PRZEDMIOT", L"", L"Lista przedmiotów"},
        {"ZAKWATER", L"", L"Lista przedmiotów"},
        {"PRZEDMIOT", L"Internat", L"Internat"},
    };
    for (const Case& c : cases)
    {
        auto* tree = new MyTreeCtrl(frame, 1000);
        tree->SetSpace(c.space);
        tree->SetRootCaption(c.caption);
        TEngineRecordset none;
        tree->Populate(none);
        EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), c.root) << c.space;
    }
    frame->Destroy();
}

TEST_F(MyTreeCtrlTest, SelectionByIdAndChoiceRefusals)
{
    // Nothing has been loaded yet, so this is the case without a selection, which has a different
    // message from the root case below.
    wxTEST_DIALOG(EXPECT_EQ(tree->GetSelectedId(), 0), ExpectBox("Wybierz element drzewa", L"Błąd"));
    Fill();
    EXPECT_TRUE(tree->SelectItemById(512));
    EXPECT_EQ(tree->GetSelection(), tree->FindItemById(512));
    EXPECT_EQ(tree->GetSelectedIdQuiet(), 512);

    // An id not in the tree selects the root.
    EXPECT_TRUE(tree->SelectItemById(4242));
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    EXPECT_EQ(tree->GetSelectedIdQuiet(), 0);
    wxTEST_DIALOG(EXPECT_EQ(tree->GetSelectedId(), 0),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));
    wxTEST_DIALOG(EXPECT_EQ(tree->GetSelectedLeafId(), 0),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));

    // Item 51 has children 512 and 511, so the leaf getter refuses it while GetSelectedId accepts
    // it.
    tree->SelectItemById(51);
    wxTEST_DIALOG(EXPECT_EQ(tree->GetSelectedLeafId(), 0),
                  ExpectBox(L"Istnieją elementy podrzędne - wybór niemożliwy", L"Błąd"));
    EXPECT_EQ(tree->GetSelectedId(), 51);
    EXPECT_TRUE(tree->LastChoiceHasChildren());
    tree->SelectItemById(511);
    EXPECT_EQ(tree->GetSelectedLeafId(), 511);
    EXPECT_FALSE(tree->LastChoiceHasChildren());
    // The same pair again through GetSelectedId alone: the flag goes from true for 51 back to
    // false for 511, so it follows the latest choice and does not stick.
    tree->SelectItemById(51);
    EXPECT_EQ(tree->GetSelectedId(), 51);
    tree->SelectItemById(511);
    EXPECT_EQ(tree->GetSelectedId(), 511);
    EXPECT_FALSE(tree->LastChoiceHasChildren());

    tree->Unselect();
    EXPECT_EQ(tree->GetSelectedIdQuiet(), 0);
    wxTEST_DIALOG(EXPECT_EQ(tree->GetSelectedLeafId(), 0), ExpectBox("Wybierz element drzewa", L"Błąd"));
}

TEST_F(MyTreeCtrlTest, DeletedItemsAreNoLongerFoundById)
{
    Fill();
    ASSERT_TRUE(tree->FindItemById(511).IsOk());
    // MyTreeCtrl::Delete is a command id, and that name hides the method wxTreeCtrl::Delete; the
    // cast makes the method reachable.
    static_cast<wxTreeCtrl*>(tree)->Delete(tree->FindItemById(51)); // with its children 511, 512
    for (long gone : {51, 511, 512})
        EXPECT_FALSE(tree->FindItemById(gone).IsOk()) << gone;
    // A deleted id behaves like one that was never there: the selection falls back to the root.
    EXPECT_TRUE(tree->SelectItemById(511));
    EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
    EXPECT_TRUE(tree->FindItemById(5).IsOk());
    tree->DeleteAllItems();
    EXPECT_FALSE(tree->FindItemById(5).IsOk());
}

// The menu has three forms: collapse and expand when nothing is selected, a single add entry for
// the root, and the five editing entries for other items.
TEST_F(MyTreeCtrlTest, MenusOfItemRootAndTree)
{
    Fill();
    tree->Unselect();
    std::unique_ptr<wxMenu> menu = tree->CreateContextMenu();
    EXPECT_EQ(menu->GetTitle(), L"Menu dla drzewa kierunków i grup");
    EXPECT_EQ(MyTreeCtrlEntries(*menu), (std::vector<int>{6, 7}));
    EXPECT_EQ(menu->GetLabel(6), L"&Zwiń wszystko");
    EXPECT_EQ(menu->GetLabel(7), L"&Rozwiń wszystko");

    tree->SelectItem(tree->GetRootItem());
    menu = tree->CreateContextMenu();
    EXPECT_EQ(menu->GetTitle(), L"Menu dla Lista kierunków i grup");
    EXPECT_EQ(MyTreeCtrlEntries(*menu), (std::vector<int>{2}));
    EXPECT_EQ(menu->GetLabel(2), L"Dodaj &podgrupę");

    tree->SelectItemById(51);
    menu = tree->CreateContextMenu();
    EXPECT_EQ(menu->GetTitle(), "Menu dla Technikum");
    EXPECT_EQ(MyTreeCtrlEntries(*menu), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(menu->GetLabel(1), L"&Dodaj grupę na wybranym poziomie");
    EXPECT_EQ(menu->GetLabel(4), L"&Usuń grupę");

    tree->SetMenuOff(true);
    // With the menu switched off the result is a null pointer, so a caller must test it before
    // use.
    EXPECT_EQ(tree->CreateContextMenu(), nullptr);
}

TEST_F(MyTreeCtrlTest, MenuEntriesFollowRights)
{
    Fill();
    tree->SelectItemById(51);
    // Rights control off: everything enabled whatever the rights.
    SessionRights.granted.clear();
    EXPECT_EQ(EnabledEntries(), std::vector<bool>(5, true));

    struct Case
    {
        std::vector<long> granted;
        std::vector<bool> enabled;
    };
    // Right 1349 alone enables entry 3 and is needed for the rest. Adding 1350 enables 1 and 2,
    // and adding 1466 enables 5. The last row holds four rights but not 1349, so everything stays
    // disabled.
    const Case cases[] = {
        {{}, {false, false, false, false, false}},
        {{1349}, {false, false, true, false, false}},
        {{1349, 1350}, {true, true, true, false, false}},
        {{1349, 1471, 1351}, {true, true, true, true, false}},
        {{1349, 1466}, {false, false, true, false, true}},
        {{1350, 1351, 1466, 1471}, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        RightsControlWith(c.granted);
        EXPECT_EQ(EnabledEntries(), c.enabled) << ::testing::PrintToString(c.granted);
    }

    // Locked for the operator's unit counts as not held.
    RightsControlWith({1349, 1351});
    // Set after the helper, which empties this list. 1351 is now both granted and denied, and the
    // denial wins.
    SessionRights.denied = {1351};
    EXPECT_FALSE(tree->IsCommandAllowed(MyTreeCtrl::Delete));

    // Subject trees do not consult the rights; collapse and expand are free.
    RightsControlWith({});
    EXPECT_TRUE(tree->IsCommandAllowed(MyTreeCtrl::CollapseAll));
    EXPECT_TRUE(tree->IsCommandAllowed(MyTreeCtrl::ExpandAll));
    tree->SetSpace("PRZEDMIOT");
    EXPECT_EQ(EnabledEntries(), std::vector<bool>(5, true));
}

// Command events travel from a child window up to its parent, so a handler on the frame sees what
// the tree lets through. With only 1349 held, 1 and 4 are stopped, 3 passes, and 6 needs no right.
TEST_F(MyTreeCtrlTest, RefusedCommandNeverReachesOwner)
{
    Fill();
    std::vector<int> reached;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { reached.push_back(e.GetId()); });
    RightsControlWith({1349});
    for (int id : {1, 3, 4, 6})
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(tree);
        tree->ProcessWindowEvent(command);
    }
    EXPECT_EQ(reached, (std::vector<int>{3, 6}));
}

TEST_F(MyTreeCtrlTest, RightClickSelectsAndLabelsAreNotEdited)
{
    Fill();
    // Another item is selected first, so ending on 511 proves that the click moved the selection.
    tree->SelectItemById(9);
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, tree->FindItemById(511));
    tree->ProcessWindowEvent(click);
    EXPECT_EQ(tree->GetSelectedIdQuiet(), 511);

    wxTreeEvent edit(wxEVT_TREE_BEGIN_LABEL_EDIT, tree, tree->FindItemById(511));
    tree->ProcessWindowEvent(edit);
    EXPECT_FALSE(edit.IsAllowed());
}

TEST(MyTreeCtrlRttiTest, CreatedByName)
{
    // Looks the class up by name in the wxWidgets class registry, which gives null for an
    // unregistered name. The object has no parent, so the test deletes it itself.
    wxObject* object = wxCreateDynamicObject("MyTreeCtrl");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<MyTreeCtrl*>(object), nullptr);
    delete object;
}
