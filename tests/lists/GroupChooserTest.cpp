/*
 * Checks the category trees, and the dialogs and one-line chooser that go with them, with an
 * engine that answers scripted commands. The rows of an answer go into a shared global list, a
 * panel fills its tree from that list, and a picker turns the tree's selection into a chosen id.
 * Because the lists outlive a panel, the fixture marks them out of date first; after that the
 * number of commands sent shows whether a panel read from the engine or from the cache.
 */
#include "core/CategoryLists.h"
#include "lists/MyTreeCtrl_1.h"
#include "lists/TPWybGrupy.h"
#include "lists/TPWyborGrupy.h"
#include "lists/TPWyborZakwStruktura.h"
#include "lists/TWyborGrupy.h"
#include "lists/TWyborGrupyTB.h"
#include "lists/TWyborZakwStruktura.h"
#include "tests/support/ScriptedEngine.h"
#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/utils.h>

using namespace szk;
using namespace szk::test;

namespace
{
using GroupChooserRow = std::array<const char*, 4>; // ID_KATEGORIA, WYZEJ, GALAZ, NAZWA

// Makes the engine's answer from four values per row; the two remaining columns are fixed, NAZWA1
// empty and STATUS1 0. ROWS comes from the vector, so the header agrees with the table. Names are
// converted from UTF-8 because they hold Polish letters.
wxString GroupChooserAnswer(const std::vector<GroupChooserRow>& rows)
{
    wxString table = wxString::Format(
        "<PAR ROWS=\"%zu\" COLS=\"6\"/><DESC><td type=\"3\">ID_KATEGORIA</td><td type=\"3\">WYZEJ</td>"
        "<td type=\"3\">GALAZ</td><td type=\"1\">NAZWA</td><td type=\"1\">NAZWA1</td><td "
        "type=\"3\">STATUS1</td></DESC><TABLE>",
        rows.size());
    for (const auto& r : rows)
        table += wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td><td></td><td>0</td></tr>",
                                  r[0], r[1], r[2], wxString::FromUTF8(r[3]));
    return OkData(table + "</TABLE>");
}

// A row names its parent in the second value, with 0 for the top: 511 lies under 51, which lies
// under 5. With the root added by the tree this gives five labels.
const std::vector<GroupChooserRow> GroupChooserPlain = {{"5", "0", "5", "Łódź"},
                                                        {"51", "5", "5", "Technikum"},
                                                        {"511", "51", "5", "1A"},
                                                        {"512", "51", "5", "2B"}};

// Technikum has no pupils in any group; Szkoła is marked but keeps a group.
const std::vector<GroupChooserRow> GroupChooserCounted = {
    {"5", "0", "5", "Łódź"},   {"51", "5", "5", "#Technikum"}, {"511", "51", "5", "#1A"},
    {"512", "51", "5", "#2B"}, {"52", "5", "5", "Liceum"},     {"521", "52", "5", "#3C"},
    {"522", "52", "5", "4D"},  {"53", "5", "5", "#Szkoła"},    {"531", "53", "5", "5E"},
};

// Labels of the whole tree, depth first, indented by level.
void GroupChooserWalk(wxTreeCtrl* tree, const wxTreeItemId& item, int level, std::vector<wxString>& out)
{
    // The level becomes leading dots, so a group three levels down, such as 4D, reads ...4D and a
    // wrong parent shows in the comparison.
    out.push_back(wxString(level, '.') + tree->GetItemText(item));
    wxTreeItemIdValue cookie;
    for (auto c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
        GroupChooserWalk(tree, c, level + 1, out);
}

std::vector<wxString> GroupChooserLabels(wxTreeCtrl* tree)
{
    std::vector<wxString> out;
    if (tree->GetRootItem().IsOk())
        GroupChooserWalk(tree, tree->GetRootItem(), 0, out);
    return out;
}

// Sends the tool event straight to the handler, which runs before this returns. No click happens,
// so the toolbar does not toggle the button by itself; a pressed state seen afterwards was set by
// the program.
void GroupChooserPress(wxWindow* target, int id)
{
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
}

struct GroupChooserTest : ::testing::Test
{
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");

    GroupChooserTest()
    {
        // The lists are global and keep what an earlier test loaded. Without the mark a panel
        // could be filled from that cache, and the command the test expects would not be sent.
        for (TListaKategoria* list :
             {static_cast<TListaKategoria*>(&GroupList), static_cast<TListaKategoria*>(&GroupCountList),
              static_cast<TListaKategoria*>(&AccommodationList),
              static_cast<TListaKategoria*>(&AccommodationCountList)})
            list->MarkOutOfDate();
    }
    ~GroupChooserTest() override { frame->Destroy(); }
};
} // namespace

TEST_F(GroupChooserTest, CountsModePrunesEmptyCategoriesAndReturnsToCachedPlainList)
{
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"",
                  GroupChooserAnswer(GroupChooserPlain));
    auto* panel = new TPWyborGrupy(frame);
    panel->ReloadTree();
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()).size(), 5u);

    engine.Expect("<KATEGORIA_LISTA_ILOSCI WYZEJ=\"-1\" PRZESTRZEN=\"GRUPA\"",
                  GroupChooserAnswer(GroupChooserCounted));
    GroupChooserPress(panel->GetToolBar(), WyborGrupyToolCounts);
    EXPECT_TRUE(panel->IsCountsMode());
    EXPECT_TRUE(panel->GetToolBar()->GetToolState(WyborGrupyToolCounts));
    // Names starting with # are dropped when nothing is left under them: Technikum goes with 1A
    // and 2B, and 3C goes from Liceum. Szkoła is marked as well but stays because 5E is under it,
    // and its # is not shown.
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()),
              (std::vector<wxString>{L"Lista kierunków i grup", L".Łódź", "..Liceum", "...4D", L"..Szkoła",
                                     "...5E"}));

    // Back to the plain list: from the cache, no command.
    GroupChooserPress(panel->GetToolBar(), WyborGrupyToolCounts);
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()).size(), 5u);
    EXPECT_EQ(engine.Commands().size(), 2u);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(GroupChooserTest, RefreshQueriesOnlyWhenTheListChanged)
{
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    auto* panel = new TPWyborGrupy(frame);
    panel->ReloadTree();
    panel->RefreshIfChanged();
    EXPECT_EQ(engine.Commands().size(), 1u);

    // Another window changed the tree: the list is read again.
    GroupList.MarkOutOfDate();
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer({{"7", "0", "7", "Malbork"}}));
    panel->RefreshIfChanged();
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()).size(), 2u);

    // Another chooser reloaded it: refilled from the cache.
    wxMilliSleep(1100);
    // The pause above puts more than a second between the two loads, so their times differ even on
    // a clock of whole seconds.
    GroupList.MarkOutOfDate();
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    ASSERT_TRUE(GroupList.Load());
    panel->RefreshIfChanged();
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()).size(), 5u);
    // Three commands: the first load, the Malbork load and the direct Load call. The last refresh
    // added none.
    EXPECT_EQ(engine.Commands().size(), 3u);

    // The reload tool always asks the engine.
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    GroupChooserPress(panel->GetToolBar(), WyborGrupyToolReload);
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()).size(), 5u);
    EXPECT_TRUE(engine.ScriptDone());
}

TEST_F(GroupChooserTest, AccommodationPanelUsesItsOwnTreeAndTools)
{
    engine.Expect("<KATEGORIA_LISTA_SKR WYZEJ=\"-1\" PRZESTRZEN=\"ZAKWATER\"",
                  GroupChooserAnswer({{"3", "0", "3", "Internat"}}));
    auto* panel = new TPWyborZakwStruktura(frame);
    panel->ReloadTree();
    EXPECT_EQ(GroupChooserLabels(panel->GetTreeCtrl()),
              (std::vector<wxString>{"Struktura zakwaterowania", ".Internat"}));
    ASSERT_EQ(panel->GetToolBar()->GetToolsCount(), 2u);
    EXPECT_EQ(panel->GetToolBar()->FindById(9)->GetShortHelp(), L"Odśwież drzewo");
    EXPECT_EQ(panel->GetToolBar()->FindById(4)->GetLabel(), "Ukryj puste");
}

TEST_F(GroupChooserTest, OkAndActivationFollowTheSelectionMode)
{
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    auto* picker = new TWyborGrupy(frame);
    picker->GetPanel()->ReloadTree();
    MyTreeCtrl_1* tree = picker->GetPanel()->GetTreeCtrl();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The event carries no item, so an activation has to go by the tree's selection, which
    // SelectGroup sets.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, wxTreeItemId());

    // Mode 1 refuses a direction.
    ASSERT_TRUE(picker->SelectGroup(51));
    // 51 has 511 and 512 under it. The refusal leaves both the return code and the selected id at
    // 0, so a caller sees no choice.
    wxTEST_DIALOG(picker->ProcessWindowEvent(ok),
                  ExpectBox(L"Istnieją elementy podrzędne - wybór niemożliwy", L"Błąd"));
    EXPECT_EQ(picker->GetReturnCode(), 0);
    EXPECT_EQ(picker->GetSelectedId(), 0);

    // Mode 2: activation does not choose a direction, OK does.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    tree->ProcessWindowEvent(activated);
    EXPECT_EQ(picker->GetReturnCode(), 0);
    picker->ProcessWindowEvent(ok);
    EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
    EXPECT_EQ(picker->GetSelectedId(), 51);
    EXPECT_TRUE(picker->IsBranchChosen());

    // A group is chosen by activation in any mode.
    picker->SetReturnCode(0);
    // The code was put back to 0 because the wxID_OK left from the step before would hide an
    // activation that did nothing.
    picker->SelectGroup(512);
    tree->ProcessWindowEvent(activated);
    EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
    EXPECT_EQ(picker->GetSelectedId(), 512);
    EXPECT_FALSE(picker->IsBranchChosen());

    // The root is refused; the previous choice stays.
    picker->SetReturnCode(0);
    // No row has the id 999, so the selection ends on the root.
    picker->SelectGroup(999);
    wxTEST_DIALOG(picker->ProcessWindowEvent(ok),
                  ExpectBox(L"Wybór elementu głównego (korzenia) jest niemożliwy", L"Błąd"));
    EXPECT_EQ(picker->GetReturnCode(), 0);
    EXPECT_EQ(picker->GetSelectedId(), 512);
    picker->Destroy();
}

TEST_F(GroupChooserTest, PickerInstanceIsReusedWithItsMode)
{
    // One answer is scripted for two calls: the first loads the list and the second finds it
    // current.
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    TWyborGrupy* first = GroupPickerInstance();
    EXPECT_EQ(first->GetTitle(), L"Wybór grupy");
    first->SetSelectionMode(TGroupSelectionMode::Any);
    first->SelectGroup(511);

    // The same dialog comes back with its mode kept and its selection cleared, so the 511 picked
    // before is not carried over to the next caller.
    TWyborGrupy* second = GroupPickerInstance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetSelectionMode(), TGroupSelectionMode::Any);
    EXPECT_FALSE(second->GetPanel()->GetTreeCtrl()->GetSelection().IsOk());
    EXPECT_EQ(engine.Commands().size(), 1u);

    GroupList.MarkOutOfDate();
    engine.Expect("KATEGORIA_LISTA_SKR", GroupChooserAnswer(GroupChooserPlain));
    GroupPickerInstance();
    EXPECT_TRUE(engine.ScriptDone());
    // Both pointers refer to one object, so it is deleted once.
    delete first;

    engine.Expect("ZAKWATER", GroupChooserAnswer({{"3", "0", "3", "Internat"}}));
    TWyborZakwStruktura* accommodation = AccommodationPickerInstance();
    EXPECT_EQ(accommodation->GetTitle(), L"Wybór elementu");
    EXPECT_TRUE(accommodation->SelectItem(3));
    delete accommodation;
}

TEST_F(GroupChooserTest, OneLineChooserShowsThePath)
{
    auto* chooser = new TPWybGrupy(frame);
    EXPECT_EQ(chooser->GetGroupPath(), "");
    // Id 0 gives an empty path with no command scripted for it. With the same false as second
    // argument, the button is enabled while the id is 0 and disabled once 512 is set.
    chooser->SetGroup(0, false);
    EXPECT_TRUE(chooser->GetButton()->IsEnabled());
    EXPECT_EQ(chooser->GetGroupPath(), "");

    engine.Expect("<KATEGORIA_DANE ID_KATEGORIA=\"512\"/>",
                  OkData("<SCIEZKA>Łódź / Technikum / 2B</SCIEZKA>"));
    chooser->SetGroup(512, false);
    EXPECT_EQ(chooser->GetGroupId(), 512);
    EXPECT_EQ(chooser->GetGroupPath(), L"Łódź / Technikum / 2B");
    EXPECT_FALSE(chooser->GetButton()->IsEnabled());
}
