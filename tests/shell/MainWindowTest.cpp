/*
 * Checks the main window from two sides: plain functions that decide its geometry and tool order,
 * called without a window, and real TMain frames built on a temporary configuration. The frame
 * tests share one fixture, whose open configuration lets a second frame in the same test read what
 * the first one saved. They send commands or call builders on the frame, then read the result back
 * from its notebook, menus, splitters or the configuration. Frames live on the heap and are given
 * up through Destroy after the close mode is set, so a new test has to end its frames the same
 * way.
 */
#include "commands/TTree_menu.h"
#include "core/LocalConfig.h"
#include "core/TSessionOperator.h"
#include "lists/AuiWindow.h"
#include "shell/TMain.h"
#include "shell/TMainFrame.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

namespace szk
{
TEST(MainWindow, GeometryIsSavedOnlyWhenOnScreenAndNotEmpty)
{
    struct Case
    {
        // Position and size follow different limits: a coordinate of 0 passes and a negative one
        // fails, while a width or height of 0 already fails. So {0, 0, 1, 1} is worth saving, and
        // {10, -1, 800, 600} is refused for its y alone.
        int x, y, w, h;
        bool saved;
    };
    const Case cases[] = {
        {50, 50, 800, 600, true},  {0, 0, 1, 1, true},      {-32000, -32000, 800, 600, false},
        {10, -1, 800, 600, false}, {10, 10, 0, 600, false}, {10, 10, 800, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.saved, TMainFrameGeometryWorthSaving(c.x, c.y, c.w, c.h)) << c.x << "," << c.y;
    // A first start: nine tenths of the work area, centred.
    EXPECT_EQ(wxRect(70, 45, 1260, 810), TMainFrameFirstStartRect(wxRect(0, 0, 1400, 900)));
    // The work area's own origin counts, and fractions are cut off. Nine tenths of 1280 x 1024 is
    // 1152 x 921; half of the 128 left over is 64, which added to the origin 100 gives x = 164,
    // and half of 103 gives y = 51.
    EXPECT_EQ(wxRect(164, 51, 1152, 921), TMainFrameFirstStartRect(wxRect(100, 0, 1280, 1024)));
}

TEST(MainWindow, ToolsFollowRightsWithoutDoubleSeparators)
{
    constexpr long Sep = MainToolSeparator;
    const std::vector<long> all = {CmdBack,
                                   CmdNewWindow,
                                   CmdCloneWindow,
                                   Sep,
                                   CmdSave,
                                   CmdPrint,
                                   CmdOpenInEditor,
                                   CmdOpenInSpreadsheet,
                                   Sep,
                                   CmdPupilOperations,
                                   CmdTeacherOperations,
                                   CmdOperatorOperations,
                                   CmdGroupOperations,
                                   Sep,
                                   CmdReportOperations,
                                   Sep,
                                   CmdCashOperations,
                                   Sep,
                                   CmdReminderOperations,
                                   CmdAdministrationOperations,
                                   CmdHelp};
    // With the first argument false the rights are not asked for: the predicate refuses everything
    // and the full list still comes back.
    EXPECT_EQ(all, MainToolLayout(false, [](long) { return false; }));

    // Without its right the cash-desk tool and its separator go.
    std::vector<long> withoutCash = all;
    // Indexes 16 and 17 of the full list are the cash-desk tool and the separator after it. The
    // separator at 15 stays and parts the reports from the reminders. Inserting a tool earlier in
    // the list shifts these indexes.
    withoutCash.erase(withoutCash.begin() + 16, withoutCash.begin() + 18);
    EXPECT_EQ(withoutCash, MainToolLayout(true, [](long r) { return r != CmdCashOperations; }));
    // No rights at all: back and help stay, one separator between them.
    EXPECT_EQ((std::vector<long>{CmdBack, Sep, CmdHelp}), MainToolLayout(true, [](long) { return false; }));
    // Groups that end up empty must not leave their separators behind, so the single permitted
    // tool has one on either side.
    EXPECT_EQ((std::vector<long>{CmdBack, Sep, CmdReportOperations, Sep, CmdHelp}),
              MainToolLayout(true, [](long r) { return r == CmdReportOperations; }));
}

// Gives a test its own configuration, and puts back the global fixed-window setting that a test
// may change.
class MainWindowFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting is read once the store is open and written back after the store is closed,
        // so nothing that closing does to the settings can override the restored value.
        config.Open();
        fixedWindow = LocalSettings.fixedWindow;
    }
    void TearDown() override
    {
        config.Close();
        LocalSettings.fixedWindow = fixedWindow;
    }
    test::TempConfigStore config;
    long fixedWindow = 0;
};

TEST_F(MainWindowFrameTest, ConstructionLayout)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    EXPECT_EQ("Vexon", main->GetTitle());
    ASSERT_NE(nullptr, main->GetStatusBar());
    EXPECT_EQ(4, main->GetStatusBar()->GetFieldsCount());
    EXPECT_TRUE(main->GetSideTree()->HasFlag(wxTR_HIDE_ROOT));
    ASSERT_EQ(1u, main->GetNotebook()->GetPageCount());
    EXPECT_EQ(wxString::FromUTF8("Główne"), main->GetNotebook()->GetPageText(0));
    EXPECT_EQ(200, main->GetNotebook()->GetPage(0)->GetId());
    // Construction alone adds no menus and no tools; the bars exist but stay empty until something
    // fills them.
    EXPECT_EQ(0u, main->GetMenuBar()->GetMenuCount());
    EXPECT_EQ(0u, main->GetToolBar()->GetToolsCount());
    // No saved geometry: most of the work area, centred.
    EXPECT_EQ(TMainFrameFirstStartRect(wxDisplay(0u).GetClientArea()), main->GetRect());
    main->SetCloseMode(2);
    main->Destroy();
}

TEST_F(MainWindowFrameTest, GeometryRoundTripAndFixedWindow)
{
    // Set before the frame is built and still 0 when SaveGeometry runs, so the size 640 x 480 is
    // written to the configuration.
    LocalSettings.fixedWindow = 0;
    {
        auto* main = new TMain(nullptr, wxID_ANY);
        main->SetSize(640, 480);
        main->SaveGeometry();
        main->SetCloseMode(2);
        main->Destroy();
    }
    long w = 0, h = 0;
    wxConfigBase::Get()->Read("/MainFrame/w", &w);
    wxConfigBase::Get()->Read("/MainFrame/h", &h);
    EXPECT_EQ(640, w);
    EXPECT_EQ(480, h);

    // A fixed window still opens at the stored size, but SaveGeometry no longer overwrites it:
    // after the resize to 700 x 500 the stored width is still 640.
    LocalSettings.fixedWindow = 1;
    auto* main = new TMain(nullptr, wxID_ANY);
    EXPECT_EQ(wxSize(640, 480), main->GetSize());
    main->SetSize(700, 500);
    main->SaveGeometry();
    wxConfigBase::Get()->Read("/MainFrame/w", &w);
    EXPECT_EQ(640, w);
    main->SetCloseMode(2);
    main->Destroy();
}

TEST_F(MainWindowFrameTest, PagesAndBuilders)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    // The command goes straight to the frame's handler and is finished when the call returns, so
    // the page count can be checked at once and no menu entry is needed.
    wxCommandEvent newWindow(wxEVT_MENU, CmdNewWindow);
    main->ProcessWindowEvent(newWindow);
    ASSERT_EQ(2u, main->GetNotebook()->GetPageCount());
    EXPECT_EQ(1, main->GetNotebook()->GetSelection());
    ASSERT_NE(nullptr, main->GetCurrentPage());
    EXPECT_EQ(main->GetNotebook()->GetPage(1), main->GetCurrentPage()->GetWindow());
    // HTML goes to the page that was added last.
    main->ShowHtml("<p>nowa</p>");
    EXPECT_EQ("<p>nowa</p>", main->GetCurrentPage()->GetHtml());

    // The main tab never closes.
    main->SelectFirstPage();
    wxCommandEvent closeWindow(wxEVT_MENU, CmdCloseWindow);
    // Closing the first page brings up a message box instead. The expected-dialog wrapper answers
    // it with OK; without that the modal box would hold up the test.
    wxTEST_DIALOG(main->ProcessWindowEvent(closeWindow), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(2u, main->GetNotebook()->GetPageCount());
    main->GetNotebook()->SetSelection(1);
    main->ProcessWindowEvent(closeWindow);
    EXPECT_EQ(1u, main->GetNotebook()->GetPageCount());

    // Separators only after something was added since the last one.
    wxMenu menu;
    // The same counter goes into each call. An empty menu gets no separator; item A and the
    // separator after it make two entries; the repeated call adds nothing, so two remain.
    size_t counter = 0;
    main->AppendSeparatorIfNeeded(&menu, counter);
    EXPECT_EQ(0u, menu.GetMenuItemCount());
    main->SetRightsControl(false);
    main->AppendMenuItemIfAllowed(&menu, 5, "A");
    main->AppendSeparatorIfNeeded(&menu, counter);
    main->AppendSeparatorIfNeeded(&menu, counter);
    EXPECT_EQ(2u, menu.GetMenuItemCount());

    // With rights control on and the right not held nothing is added (an
    // operator who is not an administrator, whatever a test before left).
    const long keptType = SessionOperator.type;
    SessionOperator.type = 0;
    main->SetRightsControl(true);
    wxToolBar* toolbar = main->GetToolBar();
    // A refused tool yields a null pointer and leaves the toolbar untouched, so callers must be
    // ready for null. The same call succeeds below once rights control is off.
    EXPECT_EQ(nullptr, main->AddToolIfAllowed(toolbar, 5, "x", wxBitmap(32, 32)));
    EXPECT_EQ(0u, toolbar->GetToolsCount());
    SessionOperator.type = keptType;
    main->SetRightsControl(false);
    EXPECT_NE(nullptr, main->AddToolIfAllowed(toolbar, 5, "x", wxBitmap(32, 32)));
    main->SetCloseMode(2);
    main->Destroy();
}
TEST_F(MainWindowFrameTest, InformationPanelWithLongContentKeepsTheToolkitQuiet)
{
    // What the toolkit writes to the terminal meanwhile.
    const wxString log = wxFileName::CreateTempFileName("szk-stderr");
    // Flushed first, so that text buffered before the test does not land in the temporary file.
    // The redirection works on descriptor 2 itself, because the toolkit's own warnings do not pass
    // through the wxWidgets log; the duplicate keeps the way back to the terminal.
    std::fflush(stderr);
    const int terminal = dup(2);
    const int file = open(log.utf8_str(), O_WRONLY | O_TRUNC);
    dup2(file, 2);
    close(file);

    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();
    // Runs events and idle work for 300 ms, as layout and scrollbar changes may come only after
    // the call that caused them has returned.
    const auto pump = []()
    {
        wxStopWatch watch;
        while (watch.Time() < 300)
        {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(5);
        }
    };
    pump();
    // More lines than the low panel holds, shown again and again.
    for (int i = 0; i < 3; ++i)
    {
        main->GetSidePanel()->SetPage(
            wxString::Format("<html><body><p>%d</p><p>b</p><p>c</p><p>d</p><p>e</p></body></html>", i));
        pump();
    }
    main->SetSize(main->GetSize() - wxSize(40, 40));
    pump();
    test::CloseTestMainWindow(main);

    // Flushed again before the descriptor is switched back, otherwise late output would miss the
    // file. No fatal assertion stands between the two switches, so the terminal is restored before
    // anything is judged.
    std::fflush(stderr);
    dup2(terminal, 2);
    close(terminal);
    wxString written;
    wxFFile(log).ReadAll(&written);
    wxRemoveFile(log);
    // Only messages naming the scrollbar fail the test; other toolkit output is tolerated.
    EXPECT_FALSE(written.Contains("GtkScrollbar")) << written;
}
} // namespace szk

namespace szk
{
TEST_F(MainWindowFrameTest, SideMenuShowsWholeCaptionsWithExpandMarksAndKeepsItsWidth)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->SetClientSize(1200, 800);
    main->Show();
    TTree_menu* tree = main->GetSideTree();
    EXPECT_TRUE(tree->HasFlag(wxTR_HAS_BUTTONS));
    auto* splitter = dynamic_cast<wxSplitterWindow*>(tree->GetParent());
    ASSERT_NE(nullptr, splitter);
    EXPECT_EQ(169, splitter->GetSashPosition());

    // The pupil's branch has captions longer than the first width.
    tree->ShowBranch(BranchPupil, 0);
    // Pending events are handled before the sash is read, so that a width applied late is seen
    // too.
    wxYield();
    const int width = splitter->GetSashPosition();
    EXPECT_GT(width, 169);
    EXPECT_GE(width, tree->GetContentWidth());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
    {
        wxRect text;
        // The last argument asks for the rectangle of the caption alone, not of the whole row; its
        // right edge must lie inside the visible width, or the caption would be cut.
        ASSERT_TRUE(tree->GetBoundingRect(item, text, true));
        EXPECT_LE(text.GetRight(), tree->GetClientSize().x) << tree->GetItemText(item);
    }
    // The width is already stored while the window is open. A missing key reads as 0 and fails the
    // comparison.
    EXPECT_EQ(width, wxConfigBase::Get()->ReadLong("/MainFrame/menu_boczne", 0));
    if (const char* shot = getenv("SZK_SCREENSHOT"))
        test::SaveWindowScreenshot(main, wxString::FromUTF8(shot));
    main->SetCloseMode(2);
    main->Destroy();
    wxYield();

    // The next start opens the side menu at the kept width.
    auto* again = new TMain(nullptr, wxID_ANY);
    // No branch is shown in this second frame, so its width can only come from the configuration.
    EXPECT_EQ(width, dynamic_cast<wxSplitterWindow*>(again->GetSideTree()->GetParent())->GetSashPosition());
    again->SetCloseMode(2);
    again->Destroy();
}

// A narrow window keeps two thirds for its pages (a wide one a page's width).
TEST_F(MainWindowFrameTest, SideMenuWidensAtMostToAThirdOfTheWindow)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->SetClientSize(540, 700);
    main->Show();
    wxYield();
    TTree_menu* tree = main->GetSideTree();
    auto* splitter = dynamic_cast<wxSplitterWindow*>(tree->GetParent());
    ASSERT_NE(nullptr, splitter);
    tree->ShowBranch(BranchPupil, 0);
    wxYield();
    // Taken from the real client width, which the window manager may have changed. At 540 the
    // third is 180, above the starting width of 169, so 180 is expected; below 507 the 169 would
    // win.
    const int third = main->GetClientSize().x / 3;
    // The pupil's branch is wider than a third of this window.
    ASSERT_GT(tree->GetContentWidth(), std::max(169, third));
    EXPECT_EQ(std::max(169, third), splitter->GetSashPosition());
    main->SetCloseMode(2);
    main->Destroy();
    wxYield();
}

TEST_F(MainWindowFrameTest, InformationPanelShowsBothLinesOfItsCaption)
{
    auto* main = new TMain(nullptr, wxID_ANY);
    main->SetClientSize(1200, 800);
    main->Show();
    wxHtmlWindow1* panel = main->GetSidePanel();
    // The height measured out of sight is the one the shown caption needs.
    const int measured = TMainCaptionPanelHeight(panel);
    panel->SetPage(TMain::MakeCaptionPage("Ag", "Ag"));
    ASSERT_NE(nullptr, panel->GetInternalRepresentation());
    // Four pixels are added to the content height, with 40 as the least: a content of 50 gives 54,
    // one of 30 gives 40. The splitter must already stand at that height.
    EXPECT_EQ(std::max(40, panel->GetInternalRepresentation()->GetHeight() + 4), measured);
    EXPECT_EQ(measured, dynamic_cast<wxSplitterWindow*>(panel->GetParent())->GetSashPosition());
    panel->SetPage(TMain::MakeCaptionPage(wxString::FromUTF8("Kowalski Jan (uczeń)"), "Dane osobowe"));
    wxYield();
    ASSERT_NE(nullptr, panel->GetInternalRepresentation());
    EXPECT_LE(panel->GetInternalRepresentation()->GetHeight(), panel->GetClientSize().y);
    main->SetCloseMode(2);
    main->Destroy();
}
} // namespace szk
