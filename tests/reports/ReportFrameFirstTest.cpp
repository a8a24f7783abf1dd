// A report whose engine command takes long is on the screen at once: its
// page is shown and painted before the answer is in, with a progress strip
// over it, and filled when the answer comes; "Przerwij" stops the command
// and leaves no page, and a refusal leaves none either (its message shown).
#include "commands/SideTreeDispatcher.h"
#include "controls/TCellListView.h"
#include "controls/wxXmlCheckBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/DllCom.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "lists/TProgressStrip.h"
#include "reports/definable/TFRaportDef.h"
#include "reports/definable/TPRapKolumny.h"
#include "reports/sio/SioReportPage.h"
#include "reports/sio/SioTeachersPage.h"
#include "reports/sio/TFRapSio.h"
#include "shell/TMain.h"
#include "shell/TPListWindow.h"
#include "tests/controls/KeyInput.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <atomic>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
const char kRows[] = "<PAR ROWS=\"2\" COLS=\"1\"/><DESC><td type=\"1\">Nazwisko</td></DESC>"
                     "<TABLE><tr><td>Kowalska</td></tr><tr><td>Nowak</td></tr></TABLE>";

// Answer for the teachers' report. Its HTML part is empty, so the HTML text the page gives later
// is made by the page; the empty cells of the second row keep its six columns in place.
const char kTeachers[] =
    "<REKORD><HTML></HTML><DANE/>"
    "<LISTA GRUPA=\"cała szkoła\"><PAR ROWS=\"2\" COLS=\"6\"/><DESC><td type=\"1\">NAZWISKO</td></DESC>"
    "<TABLE><tr><td>Kowalska</td><td>Anna</td><td>80040212345</td><td>Kobieta</td><td>1980</td><td/></tr>"
    "<tr><td>Nowak</td><td>Jan</td><td/><td/><td/><td/></tr></TABLE></LISTA></REKORD>";

// Runs report commands against a scripted engine and watches the window meanwhile. The engine's
// progress hook calls Look, which gathers what it sees in flags, and the tests read these after
// Dispatch has returned. The flags keep their values from one command to the next, so a test that
// runs a second one must reset those it checks again.
class ReportFrameFirstTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        // These globals outlive the test, so they are saved here and put back in TearDown.
        savedRights = SessionRights;
        savedOperator = SessionOperator;
        savedControl = RightsControl;
        SessionOperator = TSessionOperator{};
        RightsControl = false;
        main = new TMain(nullptr, wxID_ANY);
        wxTheApp->SetTopWindow(main);
        // IsShownOnScreen, which Look relies on, is true only when the parents are shown too.
        main->Show();
        // Long enough to outlast the page made while the command runs ahead.
        engine.SetDelay(1500);
        engine.SetResponder(
            [this](const wxString& request)
            {
                if (!request.Contains("<RAPORT "))
                    return OkAnswer();
                // Look sets stopped while a command runs; until the test clears it, report
                // requests are answered with this error, whatever refusal holds.
                if (stopped)
                    return ErrAnswer("Przerwano");
                if (!refusal.empty())
                    return ErrAnswer(refusal);
                if (request.Contains("TYP=\"SIO_NAUCZYCIELE\""))
                    return OkData(noTeachers
                                      ? "<REKORD><HTML></HTML><DANE/><LISTA GRUPA=\"1a\"><PAR ROWS=\"0\" "
                                        "COLS=\"6\"/><DESC/><TABLE/></LISTA></REKORD>"
                                      : kTeachers);
                // The closing quote keeps this from matching SIO_NAUCZYCIELE. A report of neither
                // type is answered with kRows, as the definable one.
                return request.Contains("TYP=\"SIO\"")
                           ? OkData(
                                 "<HTML><![CDATA[<html><body>Raport SIO - uczniowie</body></html>]]></HTML>"
                                 "<DANE ZAWODY=\"0\"/>")
                           : OkData(kRows);
            });
        // Each look at the window while the command runs.
        engine.SetProgressHook(
            [this](int call)
            {
                Look(call);
                return wxString();
            });
    }
    void TearDown() override
    {
        // The window goes first, while the session globals and the configuration it was made with
        // are still in place.
        test::CloseTestMainWindow(main);
        wxTheApp->SetTopWindow(nullptr);
        SessionRights = savedRights;
        SessionOperator = savedOperator;
        RightsControl = savedControl;
        config.Close();
    }

    // What the user sees while the command runs: the new page selected and
    // on the screen, its strip shown, its content not there yet.
    void Look(int call)
    {
        wxAuiNotebook* notebook = main->GetNotebook();
        wxWindow* page = notebook->GetCurrentPage();
        // All of this must hold in one look: exactly one page more than before, and the selected
        // page at index pages, the new last place. With 3 pages before, that is a count of 4 and
        // index 3. A test must therefore set pages before it dispatches.
        seenPage = seenPage || (notebook->GetPageCount() == pages + 1 && page &&
                                notebook->GetPageIndex(page) == int(pages) && page->IsShownOnScreen());
        TProgressStrip* strip = nullptr;
        if (auto* list = dynamic_cast<TPListWindow*>(page))
        {
            strip = list->GetProgressStrip();
            emptyWhileRunning = emptyWhileRunning && list->GetList()->GetItemCount() == 0;
        }
        else if (auto* sio = dynamic_cast<SioReportPage*>(page))
        {
            strip = sio->GetProgressStrip();
            emptyWhileRunning = emptyWhileRunning && sio->GetHtml().empty();
        }
        else if (auto* teachers = dynamic_cast<SioTeachersPage*>(page))
        {
            strip = teachers->GetProgressStrip();
            emptyWhileRunning = emptyWhileRunning && teachers->GetList()->GetItemCount() == 0;
        }
        seenStrip = seenStrip || (strip && strip->IsRunning() && strip->IsShownOnScreen());
        // A cancelAt of 0 means no stop. The comparison is >= and not ==, because the strip may
        // not be on the screen yet at that very call; stopped limits it to one press.
        if (strip && strip->IsShownOnScreen() && cancelAt && call >= cancelAt && !stopped)
        {
            // "Przerwij" pressed as the user presses it.
            wxCommandEvent press(wxEVT_BUTTON, strip->GetStopButton()->GetId());
            press.SetEventObject(strip->GetStopButton());
            // ProcessWindowEvent runs the handler before it returns, so the press has been handled
            // when stopped is set.
            strip->GetStopButton()->ProcessWindowEvent(press);
            stopped = true;
        }
    }

    // Notes the page count, opens the report from the side tree and accepts its dialog with the
    // NAZWISKO box ticked. wxTEST_DIALOG fails on a dialog it was not told of, so a message box
    // after the run fails the test.
    void OpenDefinableReport()
    {
        pages = main->GetNotebook()->GetPageCount();
        wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                      ExpectAnswered<TFRaportDef>(
                          [](TFRaportDef& dialog)
                          {
                              dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                              return wxID_OK;
                          }));
    }

    // Looks through the texts of the earlier runs too, so once true it stays true for the rest of
    // the test.
    bool StopWasSent() const
    {
        for (const wxString& text : engine.StopTexts())
            if (text == "STOP")
                return true;
        return false;
    }

    test::TempConfigStore config;
    TRights savedRights;
    TSessionOperator savedOperator;
    bool savedControl = false;
    TMain* main = nullptr;
    ScriptedEngine engine;
    // Declared after engine, so it is destroyed first, while the engine it refers to still exists.
    ScopedMainEngine scope{engine};
    // Count of notebook pages before the command, and so also the index the new page gets.
    size_t pages = 0;
    int cancelAt = 0;
    // Atomic, so that Look can set it and the responder read it even from different threads.
    std::atomic<bool> stopped{false};
    wxString refusal;
    // The seen flags start false and one good look sets them; emptyWhileRunning starts true and
    // one look that finds content clears it for good.
    bool seenPage = false, seenStrip = false, emptyWhileRunning = true, noTeachers = false;
};
} // namespace

TEST_F(ReportFrameFirstTest, DefinablePageIsShownBeforeTheAnswerAndFilledAfter)
{
    OpenDefinableReport();
    EXPECT_TRUE(seenPage);
    EXPECT_TRUE(seenStrip);
    EXPECT_TRUE(emptyWhileRunning);
    wxAuiNotebook* notebook = main->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(pages), "Raport");
    auto* page = dynamic_cast<TPListWindow*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetList()->GetItemCount(), 2);
    EXPECT_TRUE(page->GetText().Contains("Nowak"));
    EXPECT_FALSE(page->GetProgressStrip()->IsShown());
    EXPECT_FALSE(StopWasSent());
}

TEST_F(ReportFrameFirstTest, StopEndsTheCommandAndLeavesNoPage)
{
    // Pressed once the strip has come up.
    cancelAt = 2;
    // No message follows the operator's own stop.
    OpenDefinableReport();
    EXPECT_TRUE(seenPage);
    EXPECT_TRUE(StopWasSent());
    EXPECT_EQ(main->GetNotebook()->GetPageCount(), pages);

    // The next report runs whole again.
    cancelAt = 0;
    // Left set, it would make the responder fail this run as well, and seenPage would still be
    // true from the first run.
    stopped = false;
    seenPage = false;
    OpenDefinableReport();
    EXPECT_TRUE(seenPage);
    ASSERT_EQ(main->GetNotebook()->GetPageCount(), pages + 1);
    EXPECT_EQ(dynamic_cast<TPListWindow*>(main->GetNotebook()->GetPage(pages))->GetList()->GetItemCount(), 2);
}

TEST_F(ReportFrameFirstTest, RefusalIsShownAndLeavesNoPage)
{
    refusal = "Odmowa raportu";
    pages = main->GetNotebook()->GetPageCount();
    // Spelled out here because OpenDefinableReport expects one dialog only. The expectations are
    // met in order: first the report's dialog, then the message.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeDefinableReport)),
                  ExpectAnswered<TFRaportDef>(
                      [](TFRaportDef& dialog)
                      {
                          dialog.GetPersonPage()->GetBox("NAZWISKO")->SetValue(true);
                          return wxID_OK;
                      }),
                  ExpectBox("Odmowa raportu"));
    // The refusal comes only with the answer, so the page has already been up by then.
    EXPECT_TRUE(seenPage);
    EXPECT_EQ(main->GetNotebook()->GetPageCount(), pages);
}

TEST_F(ReportFrameFirstTest, SioPupilsPageIsShownFirstAndStops)
{
    wxAuiNotebook* notebook = main->GetNotebook();
    pages = notebook->GetPageCount();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioPupilsReport)),
                  ExpectAnswered<TFRapSio>([](TFRapSio&) { return wxID_OK; }));
    EXPECT_TRUE(seenPage);
    EXPECT_TRUE(seenStrip);
    EXPECT_TRUE(emptyWhileRunning);
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(pages), "Raport SIO-uczniowie");
    auto* page = dynamic_cast<SioReportPage*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetHtml().Contains("Raport SIO - uczniowie"));
    EXPECT_NE(page->GetReportData().find("<DANE ZAWODY=\"0\"/>"), std::string::npos);
    EXPECT_FALSE(page->GetProgressStrip()->IsShown());

    // The progress calls are counted from the first run on.
    cancelAt = int(engine.StopTexts().size()) + 2;
    // StopTexts grows with each progress call, so cancelAt now names the second call of this run:
    // after 3 calls in the first run it is 5. The flag is cleared to judge this run alone.
    seenPage = false;
    // Taken again, as the first report's page stays open.
    pages = notebook->GetPageCount();
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioPupilsReport)),
                  ExpectAnswered<TFRapSio>([](TFRapSio&) { return wxID_OK; }));
    EXPECT_TRUE(seenPage);
    EXPECT_TRUE(StopWasSent());
    EXPECT_EQ(notebook->GetPageCount(), pages);
}

TEST_F(ReportFrameFirstTest, SioTeachersPageIsShownFirstThenListed)
{
    wxAuiNotebook* notebook = main->GetNotebook();
    pages = notebook->GetPageCount();
    // This report asks nothing first, so no dialog is expected.
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioTeachersReport));
    EXPECT_TRUE(seenPage);
    EXPECT_TRUE(seenStrip);
    EXPECT_TRUE(emptyWhileRunning);
    ASSERT_EQ(notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(notebook->GetPageText(pages), "Raport SIO-nauczyciele");
    auto* page = dynamic_cast<SioTeachersPage*>(notebook->GetPage(pages));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetProgressStrip()->IsShown());
    ASSERT_EQ(page->GetList()->GetItemCount(), 2);
    EXPECT_EQ(page->GetList()->GetItemText(1, 1), "Jan");
    EXPECT_EQ(page->GetList()->GetItemText(0, 3), "Kobieta");
    EXPECT_TRUE(page->GetHtml().Contains("Raport SIO - nauczyciele"));
    // The keys walk the rows.
    TCellListView* list = page->GetList();
    list->SetFocus();
    // Down moves from the focused row, so row 0 needs the focus as well as the selection.
    list->SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                       wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    const auto selected = [list] { return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };
    // The rows' own window of the list (below its header) takes the keys.
    wxWindow* rows = nullptr;
    // The header is a child as well, so the tallest child is taken as the rows' window.
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    ASSERT_TRUE(rows);
    PressKey(rows, WXK_DOWN);
    EXPECT_EQ(selected(), 1);
    // Down has already reached the last of the two rows; going Home first lets End be seen to
    // move.
    PressKey(rows, WXK_HOME);
    EXPECT_EQ(selected(), 0);
    PressKey(rows, WXK_END);
    EXPECT_EQ(selected(), 1);

    // No teacher: the page says so in place of the list.
    noTeachers = true;
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioTeachersReport));
    // The earlier page stays open and pages is not taken again, so the new page is found as the
    // last one; the check below makes sure it is a different page.
    auto* none = dynamic_cast<SioTeachersPage*>(notebook->GetPage(notebook->GetPageCount() - 1));
    ASSERT_TRUE(none && none != page);
    EXPECT_FALSE(none->GetList()->IsShown());
    // The group name comes from the GRUPA attribute, which the answer carries even without rows.
    EXPECT_EQ(none->GetGroupLine()->GetLabel(), "Grupa: 1a");
    EXPECT_TRUE(none->GetText().Contains("Brak nauczycieli"));
    EXPECT_TRUE(none->GetHtml().Contains("<p>Brak nauczycieli</p>"));

    // A refusal leaves no page.
    refusal = "Odmowa raportu";
    pages = notebook->GetPageCount();
    // The message is the only dialog expected. The count taken just before includes both earlier
    // reports, so an equal count afterwards means that the refused page is gone.
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeSioTeachersReport)),
                  ExpectBox("Odmowa raportu"));
    EXPECT_EQ(notebook->GetPageCount(), pages);
}
