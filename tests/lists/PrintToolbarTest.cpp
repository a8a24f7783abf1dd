/*
 * Checks which tools two toolbars hold, in what order, and with which labels and help texts. Each
 * test builds a bar on the fixture's frame and reads it back through wxToolBar. PrintToolbarIds
 * turns a bar into a list of ids, so one comparison covers both the order and the separators.
 */
#include "lists/TPrawaToolbar.h"
#include "lists/TPrintToolbar.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>

using namespace szk;

namespace
{
struct PrintToolbarTest : ::testing::Test
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    // Destroying the frame also deletes the toolbars made as its children, so the tests need not
    // free them.
    ~PrintToolbarTest() override { frame->Destroy(); }
};

// Tool ids in order, -1 for a separator.
std::vector<int> PrintToolbarIds(wxToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
    {
        auto* tool = bar->GetToolByPos(int(i));
        ids.push_back(tool->IsSeparator() ? -1 : tool->GetId());
    }
    return ids;
}
} // namespace

TEST_F(PrintToolbarTest, PrintToolsInOrderWithSameLabelAndHelp)
{
    auto* bar = new TPrintToolbar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_VERTICAL);
    EXPECT_EQ(PrintToolbarIds(bar), (std::vector<int>{3, wxID_OK, wxID_CANCEL, -1, 5, 10, 8, 9, 4, -1, 11}));
    // The style handed to the constructor above asks for a vertical bar, and the bar must come out
    // without that flag.
    EXPECT_FALSE(bar->HasFlag(wxTB_VERTICAL));
    EXPECT_EQ(bar->GetToolByPos(0)->GetLabel(), "Drukuj bezpośrednio");
    EXPECT_EQ(bar->GetToolByPos(10)->GetLabel(), "Dodaj komentarz");
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
    {
        auto* tool = bar->GetToolByPos(int(i));
        if (tool->IsSeparator())
            continue;
        EXPECT_EQ(tool->GetLabel(), tool->GetShortHelp());
        EXPECT_TRUE(tool->GetLongHelp().empty());
    }
}

TEST_F(PrintToolbarTest, HelpToolIsAppendedEachTime)
{
    auto* bar = new TPrintToolbar(frame);
    bar->AddHelpTool();
    bar->AddHelpTool();
    // The bar starts with 11 entries, separators counted, so two additions give 13 and sit at
    // positions 11 and 12.
    ASSERT_EQ(bar->GetToolsCount(), 13u);
    EXPECT_EQ(bar->GetToolByPos(11)->GetId(), 5112);
    EXPECT_EQ(bar->GetToolByPos(12)->GetId(), 5112);
    EXPECT_EQ(bar->GetToolByPos(12)->GetShortHelp(), "Pomoc");
}

TEST_F(PrintToolbarTest, RightsToolbarTools)
{
    auto* bar = new TPrawaToolbar(frame);
    EXPECT_EQ(PrintToolbarIds(bar), (std::vector<int>{1, 2, -1, 3, 4, -1, 5}));
    EXPECT_EQ(bar->FindById(3)->GetShortHelp(), "Zaznacz gałąź");
    EXPECT_EQ(bar->FindById(5)->GetLabel(), "Importuj z profilu");
}
