/*
 * Checks which tools the list toolbars hold, in what order and with which texts, and how the OK
 * and Cancel panel turns into a close-only one. The controls are created on a plain frame and
 * called directly, with no events or engine involved.
 */
#include "lists/TListaToolBar.h"
#include "lists/TPanelOkCancel.h"
#include "lists/TZovMarkToolbar.h"
#include <gtest/gtest.h>
#include <memory>
#include <wx/frame.h>

using namespace szk;

namespace
{
// Ids in bar order, so one comparison covers both which tools exist and where they stand.
std::vector<int> ToolIds(wxToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
        ids.push_back(bar->GetToolByPos(int(i))->GetId());
    return ids;
}

struct ListaToolBarTest : ::testing::Test
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "t");
    ~ListaToolBarTest() override { frame->Destroy(); }
};
} // namespace

TEST_F(ListaToolBarTest, StartsWithAddEditDeleteOnly)
{
    auto* bar = new TListaToolBar(frame);
    EXPECT_EQ(ToolIds(bar), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(bar->FindById(1)->GetShortHelp(), "Dodaj element");
    EXPECT_EQ(bar->FindById(2)->GetLabel(), "Edytuj");
}

TEST_F(ListaToolBarTest, AddersKeepExistingToolsAndAppendNewOnes)
{
    auto* bar = new TListaToolBar(frame);
    // The tool is already there, so the call changes nothing and the old help text stays.
    bar->ShowAddTool(true, "Nowy uczeń");
    EXPECT_EQ(bar->FindById(1)->GetShortHelp(), "Dodaj element");
    bar->ShowAddTool(false, "");
    // Hiding a tool that is already gone does no harm.
    bar->ShowAddTool(false, "");
    bar->ShowAddTool(true, "Nowy uczeń");
    EXPECT_EQ(bar->FindById(1)->GetShortHelp(), "Nowy uczeń");
    // A tool shown again goes to the end, not back to its old place, and takes the new text.
    EXPECT_EQ(ToolIds(bar), (std::vector<int>{2, 3, 1}));

    bar->ShowEditTool(false, "");
    bar->ShowDeleteTool(false, "");
    bar->ShowAddTool(false, "");
    bar->ShowPreviewTool(true);
    bar->ShowPrintTool(true);
    // Asking twice still gives one print tool.
    bar->ShowPrintTool(true);
    EXPECT_EQ(ToolIds(bar), (std::vector<int>{31, 10}));
    EXPECT_EQ(bar->FindById(31)->GetLabel(), "Podgląd");

    bar->ShowAdminTool(true, "Administracja");
    // The one text given serves as both label and help.
    EXPECT_EQ(bar->FindById(23)->GetLabel(), "Administracja");
    EXPECT_EQ(bar->FindById(23)->GetShortHelp(), "Administracja");
}

TEST_F(ListaToolBarTest, ZovMarkToolbarHasFixedTools)
{
    auto* bar = new TZovMarkToolbar(frame);
    // The separator counts as a tool, so position 5 is the last.
    ASSERT_EQ(bar->GetToolsCount(), 6u);
    EXPECT_EQ(bar->GetToolByPos(0)->GetId(), 1);
    EXPECT_TRUE(bar->GetToolByPos(3)->IsSeparator());
    EXPECT_EQ(bar->GetToolByPos(5)->GetShortHelp(), "Przesuń element w dół");
}

TEST_F(ListaToolBarTest, PanelOkCancelCloseOnly)
{
    auto* panel = new TPanelOkCancel(frame);
    EXPECT_EQ(panel->GetOkButton()->GetId(), wxID_OK);
    EXPECT_EQ(panel->GetCancelButton()->GetLabel(), "Anuluj");
    panel->SetCloseOnly();
    EXPECT_FALSE(panel->GetOkButton()->IsShown());
    EXPECT_EQ(panel->GetCancelButton()->GetLabel(), "Zamknij");
    // Only the label changes. The button keeps wxID_CANCEL, so a dialog still treats it as Cancel.
    EXPECT_EQ(panel->GetCancelButton()->GetId(), wxID_CANCEL);
}
