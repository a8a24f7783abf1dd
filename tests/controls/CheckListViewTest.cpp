// The check list over its model: the user's toggles by Space and by a click
// on the box, refused on disabled rows, and the model's changes shown.
#include "controls/TCheckListView.h"
#include "tests/controls/KeyInput.h"
#include <gtest/gtest.h>

namespace szk
{
namespace
{
class CheckListViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = std::make_shared<TCheckListModel>();
        model->AddRow({"", "Plik"}, 41, 0);
        model->AddRow({"", "Nowy"}, 42, 1);
        model->AddRow({"", "Zamknij"}, 43, 1);
        model->AddRow({"", "Pomoc"}, 51, 0);
        view = new TCheckListView(frame.panel, model);
        view->InsertColumn(0, "Prawo");
        view->InsertColumn(1, "Opis");
        view->SetSize(380, 250);
        frame.frame->Show();
        view->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& e) { reported.push_back(e.GetIndex()); });
        view->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& e) { reported.push_back(-e.GetIndex()); });
    }

    void Focus(long row)
    {
        view->SetItemState(row, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                           wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    }

    // A click dx pixels into the row, as the rows' window gets it.
    void Click(long row, int dx, wxEventType type = wxEVT_LEFT_DOWN)
    {
        wxRect rect;
        ASSERT_TRUE(view->GetItemRect(row, rect));
        wxMouseEvent click(type);
        click.SetPosition(wxPoint(rect.x + dx, rect.y + rect.height / 2) -
                          view->GetRowsWindow()->GetPosition());
        view->GetRowsWindow()->GetEventHandler()->ProcessEvent(click);
    }

    test::ControlFrame frame;
    std::shared_ptr<TCheckListModel> model;
    TCheckListView* view = nullptr;
    std::vector<long> reported;
};
} // namespace

TEST_F(CheckListViewTest, SpaceAndBoxClickToggleEnabledRowsOnly)
{
    EXPECT_EQ(4, view->GetItemCount());
    Focus(1);
    EXPECT_TRUE(test::PressKey(view->GetRowsWindow(), WXK_SPACE));
    EXPECT_TRUE(model->IsChecked(1));
    test::PressKey(view->GetRowsWindow(), WXK_SPACE);
    EXPECT_FALSE(model->IsChecked(1));
    EXPECT_EQ((std::vector<long>{1, -1}), reported);

    // A disabled row keeps its mark whatever the user does.
    model->Check(2);
    model->Enable(2, false);
    Focus(2);
    test::PressKey(view->GetRowsWindow(), WXK_SPACE);
    Click(2, 5);
    EXPECT_TRUE(model->IsChecked(2));
    EXPECT_EQ(2u, reported.size());

    // A click on an enabled row's box ticks it; on its text it does not.
    Click(3, 5);
    EXPECT_TRUE(model->IsChecked(3));
    Click(3, 200);
    EXPECT_TRUE(model->IsChecked(3));
    // The second click of a double click flips it again.
    Click(3, 5, wxEVT_LEFT_DCLICK);
    EXPECT_FALSE(model->IsChecked(3));
    EXPECT_EQ((std::vector<long>{1, -1, 3, -3}), reported);
}

TEST_F(CheckListViewTest, ModelChangesReachTheViewAndBranchesFollowLevels)
{
    EXPECT_EQ(3, model->GetBranchEnd(0));
    EXPECT_EQ(2, model->GetBranchEnd(1));
    EXPECT_EQ(4, model->GetBranchEnd(3));
    model->Enable(1, false);
    model->CheckEnabled(0, model->GetBranchEnd(0), true);
    EXPECT_TRUE(model->IsChecked(0) && model->IsChecked(2));
    EXPECT_FALSE(model->IsChecked(1)) << "a disabled row is left as it is";
    EXPECT_EQ(2, model->GetCheckedCount());
    EXPECT_EQ("Zamknij", view->GetItemText(2, 1));
    model->AddRow({"", "Nowe"}, 60, 0);
    EXPECT_EQ(5, view->GetItemCount());
    model->Clear();
    EXPECT_EQ(0, view->GetItemCount());
}

TEST_F(CheckListViewTest, ModelOutlivesItsView)
{
    view->Destroy();
    wxTheApp->ProcessIdle();
    view = nullptr;
    model->Check(0);
    EXPECT_TRUE(model->IsChecked(0));
}
} // namespace szk
