// The rights dialog's pages without an engine: locked items, branches, the
// save text, and the items an operator who is no administrator cannot give.
#include "admin/rights/TFPrawa.h"
#include "admin/rights/TRightsList.h"
#include "controls/TCheckListView.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

namespace szk
{
namespace
{
long RowOf(const TRightsList& list, long right)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetRightAt(row) == right)
            return row;
    return -1;
}

void Select(TRightsList& list, long row)
{
    list.GetControl()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

class RightsListTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SessionOperator = TSessionOperator();
        SessionRights = TRights();
        RightsControl = false;
    }
};
} // namespace

TEST_F(RightsListTest, LockedItemsStayCheckedThroughClearsAndBranches)
{
    TFPrawa dialog(nullptr);
    TRightsList& menu = *dialog.FindSection(256);
    const long plik = RowOf(menu, 41), pomoc = RowOf(menu, 51), edycja = RowOf(menu, 42);
    menu.CheckAll();
    menu.Reset();
    EXPECT_TRUE(menu.IsCheckedAt(plik) && menu.IsCheckedAt(pomoc));
    EXPECT_FALSE(menu.IsCheckedAt(edycja));

    // "Plik" with its branch: cleared again, "Plik" itself stays.
    Select(menu, plik);
    menu.CheckSelectedBranch();
    EXPECT_TRUE(menu.IsCheckedAt(RowOf(menu, 57)));
    EXPECT_FALSE(menu.IsCheckedAt(edycja)) << "the branch ends at the next level-1 item";
    menu.UncheckSelectedBranch();
    EXPECT_TRUE(menu.IsCheckedAt(plik));
    EXPECT_FALSE(menu.IsCheckedAt(RowOf(menu, 57)));
    // The last item's branch is the item alone.
    EXPECT_EQ(pomoc + 1, menu.GetControl()->GetBranchEnd(pomoc));

    // Without the second engine "Uczeń" has only its two items.
    const long pupilMenu = RowOf(menu, 43);
    EXPECT_EQ(2, menu.GetRightAt(pupilMenu + 1));
    EXPECT_EQ(1, menu.GetRightAt(pupilMenu + 2));
    EXPECT_EQ(44, menu.GetRightAt(pupilMenu + 3));

    // The save text carries every item, the section code with bit 0 for a mark.
    wxString xml = menu.GetRightsXml();
    EXPECT_TRUE(xml.StartsWith("<PRAWO ID=\"41\" WARTOSC=\"257\"/><PRAWO ID=\"205\" WARTOSC=\"256\"/>"))
        << xml;
    EXPECT_EQ(size_t(menu.GetItemCount()), xml.Replace("<PRAWO ", "<PRAWO "));

    // A branch tool with nothing selected only says so.
    menu.GetControl()->SetItemState(plik, 0, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(menu.CheckSelectedBranch(), test::ExpectBox(L"Żadna linia nie jest wybrana", L"Błąd"));
    EXPECT_FALSE(menu.IsCheckedAt(edycja));
}

TEST_F(RightsListTest, OperatorWhoIsNoAdministratorChangesOnlyWhatHeHolds)
{
    RightsControl = true;
    SessionOperator.type = 0;
    SessionRights.granted = {1001, 1002, 1340};
    SessionRights.adminLevel = 5;
    TFPrawa dialog(nullptr);
    TRightsList& pupil = *dialog.FindSection(512);
    const long held = RowOf(pupil, 1002), notHeld = RowOf(pupil, 1004);
    EXPECT_TRUE(pupil.GetControl()->IsItemEnabled(held));
    EXPECT_FALSE(pupil.GetControl()->IsItemEnabled(notHeld));
    pupil.GetControl()->Check(notHeld); // as loaded from a stored list
    pupil.CheckAll();
    EXPECT_TRUE(pupil.IsCheckedAt(held));
    pupil.UncheckAll();
    EXPECT_FALSE(pupil.IsCheckedAt(held));
    EXPECT_TRUE(pupil.IsCheckedAt(notHeld)) << "a right he lacks keeps its mark";
    // Levels below his own only.
    EXPECT_EQ(4, dialog.GetLevelField()->GetMax());
}
} // namespace szk

namespace szk
{
TEST_F(RightsListTest, PageListMadeWhenFirstShownWhileEveryPageKeepsItsMarks)
{
    TFPrawa dialog(nullptr);
    const auto& lists = dialog.GetSectionLists();
    TRightsList& second = *lists[1];
    EXPECT_TRUE(lists[0]->HasControl());
    EXPECT_FALSE(second.HasControl());
    // A page never shown still takes marks and sends them.
    second.CheckAll();
    EXPECT_TRUE(dialog.BuildSaveContent().Contains(wxString::Format(
        "<PRAWO ID=\"%ld\" WARTOSC=\"%d\"/>", second.GetRightAt(0), second.GetSectionCode() | 1)));
    dialog.GetNotebook()->SetSelection(1);
    ASSERT_TRUE(second.HasControl());
    EXPECT_EQ(second.GetItemCount(), second.GetControl()->GetItemCount());
    EXPECT_TRUE(second.GetControl()->IsChecked(second.GetItemCount() - 1));
}

// Every right's description is read whole on its page, the longest too.
TEST_F(RightsListTest, EveryDescriptionFitsItsColumn)
{
    TFPrawa dialog(nullptr);
    const auto& lists = dialog.GetSectionLists();
    for (std::size_t page = 0; page < lists.size(); ++page)
    {
        dialog.GetNotebook()->SetSelection(page);
        TCheckListView* shown = lists[page]->GetControl();
        for (long row = 0; row < shown->GetItemCount(); ++row)
        {
            const wxString label = shown->GetItemText(row, 1);
            ASSERT_GE(shown->GetColumnWidth(1), shown->GetTextExtent(label).x + 12) << label;
        }
    }
}
} // namespace szk
