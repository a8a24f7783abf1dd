/*
 * Checks a view that holds a table of server rows and keeps it fresh. Two scripted engines serve
 * it: one answers full loads, the other answers the change requests that Requery sends with the
 * newest modification time known so far. Changed rows are matched by _ID and are updated, added or
 * removed. The later tests bind a list control to the view's recordset and follow its rows and
 * selection from one refresh, called a tick here, to the next.
 */
#include "controls/TServerView.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/TEngineRecordset.h"
#include "tests/support/ScriptedEngine.h"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <vector>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
using ServerViewRow = std::array<const char*, 4>; // _ID, NAZWISKO, MODTIME, MODSTATUS

// The row count is taken from the rows given. The extra text lands inside PAR, which is where an
// answer carries the ids of removed rows.
wxString ServerViewTable(const std::vector<ServerViewRow>& rows, const wxString& parInner = wxString())
{
    wxString t = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"4\">", rows.size()) + parInner +
                 "</PAR><DESC><td type=\"3\">_ID</td><td type=\"1\">NAZWISKO</td><td type=\"1\">MODTIME</td>"
                 "<td type=\"1\">MODSTATUS</td></DESC><TABLE>";
    for (const auto& r : rows)
        t +=
            wxString::Format("<tr><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>", r[0], r[1], r[2], r[3]);
    return OkData(t + "</TABLE>");
}

} // namespace

class ServerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The first engine serves full loads and the second one change requests, so a test can
        // tell from the engine which kind was sent.
        view.SetAdapters(&loads, &changes);
        view.SetName("SKRESLENI");
        view.SetParameters("STATUS=4");
    }
    // _ID=NAZWISKO pairs in row order.
    std::vector<wxString> Rows()
    {
        std::vector<wxString> out;
        TEngineRecordset& r = view.GetRecordset();
        // Walks the rows in sorted order, so a sort set on the recordset shows in the result. The
        // walk moves the recordset's current row.
        for (r.FirstSorted(); !r.EofSorted(); r.NextSorted())
            out.push_back(r.GetField("_ID") + "=" + r.GetField("NAZWISKO"));
        return out;
    }
    // The newest time is on the middle row, so taking the time of the first or the last row would
    // be noticed.
    void LoadThree()
    {
        loads.Answer(ServerViewTable({{"1", "Adamek", "2024-05-01 10:00:00", ""},
                                      {"2", "Bober", "2024-05-03 08:00:00", ""},
                                      {"3", "Cichy", "2024-05-02 09:00:00", ""}}));
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(view.LoadInitial());
    }
    // The three rows loaded into a shown virtual list bound to the view.
    wxXmlVirtListCtrl* ShowThreeInVirtualList(wxFrame*& frame)
    {
        // The frame is handed back through the reference, and the calling test has to destroy it.
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(400, 300));
        auto* list = new wxXmlVirtListCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        LoadThree();
        // With the key column named, the list reports its selection as the row's _ID: row 1
        // selected gives the id 2.
        list->AttachTableWithKey(&view.GetRecordset(), "_ID");
        view.SetBoundList(list);
        frame->Show();
        return list;
    }
    static void ClickColumn(wxXmlVirtListCtrl* list, int column)
    {
        // A header click made by hand; the column number tells the list what to sort by.
        wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
        click.m_col = column;
        click.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(click);
    }

    // Both engines are declared before the view and so are destroyed after it, as the view was
    // given their addresses.
    ScriptedEngine loads;
    ScriptedEngine changes;
    TServerView view;
};

TEST_F(ServerViewTest, RegistersItselfWhileItExists)
{
    EXPECT_NE(ServerViews.end(), std::find(ServerViews.begin(), ServerViews.end(), &view));
    {
        // Lives for this block alone, so it is registered and taken off the list again while the
        // fixture's view stays.
        TServerView other;
        EXPECT_EQ(2, std::count_if(ServerViews.begin(), ServerViews.end(),
                                   [&](TServerView* v) { return v == &view || v == &other; }));
    }
    // Counts the fixture's view by itself: the other one going away must not take this entry
    // along.
    EXPECT_EQ(1, std::count(ServerViews.begin(), ServerViews.end(), &view));
}

TEST_F(ServerViewTest, FullLoadTakesTheNewestModificationTime)
{
    LoadThree();
    ASSERT_EQ(1u, loads.Commands().size());
    EXPECT_EQ("<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"SKRESLENI\"><PAR><![CDATA[STATUS=4]]></PAR></WIDOK>",
              loads.Commands()[0]);
    EXPECT_EQ("2024-05-03 08:00:00", view.GetModTime());
    EXPECT_EQ((std::vector<wxString>{"1=Adamek", "2=Bober", "3=Cichy"}), Rows());
    // A full load asks the first engine alone.
    EXPECT_TRUE(changes.Requests().empty());
}

TEST_F(ServerViewTest, CdataEndInParametersCannotCloseTheSection)
{
    // The text holds the end mark of a CDATA section. Sent as it is, it would end the section
    // early and the rest would be read as markup, so <-CEND-> is expected in its place.
    view.SetParameters("X=']]><WIDOK/>'");
    loads.Answer(ServerViewTable({}));
    ASSERT_TRUE(view.LoadInitial());
    EXPECT_EQ(
        "<WIDOK TYP_AKCJI=\"INIT\" NAZWA=\"SKRESLENI\"><PAR><![CDATA[X='<-CEND-><WIDOK/>']]></PAR></WIDOK>",
        loads.Commands()[0]);
}

TEST_F(ServerViewTest, MergeInsertsUpdatesAndDeletes)
{
    LoadThree();
    // Status 1 updates a row whose _ID is known, such as 2, and adds an unknown one, such as 4.
    // Status 2 removes row 3.
    changes.Expect("<WIDOK TYP_AKCJI=\"ZMIANY\" NAZWA=\"SKRESLENI\" MODTIME=\"2024-05-03 08:00:00\">"
                   "<PAR><![CDATA[STATUS=4]]></PAR></WIDOK>",
                   ServerViewTable({{"2", "Bobrowski", "2024-05-04 07:00:00", "1"},
                                    {"4", "Dudek", "2024-05-06 12:00:00", "1"},
                                    {"3", "Cichy", "2024-05-05 10:00:00", "2"},
                                    {"9", "Nieznany", "2024-05-04 11:00:00", "2"}}));
    EXPECT_TRUE(view.Requery());
    EXPECT_TRUE(changes.ScriptDone());
    // The delete notice of row 9, which the view never held, adds nothing.
    EXPECT_EQ((std::vector<wxString>{"1=Adamek", "2=Bobrowski", "4=Dudek"}), Rows());
    // The greatest MODTIME of the changes, not the first row's.
    EXPECT_EQ("2024-05-06 12:00:00", view.GetModTime());
    // Three rows loaded, one added and one removed.
    EXPECT_EQ(3, view.GetRecordset().GetRowCount());
}

// The rows' places are kept from tick to tick: each tick finds its rows
// after inserts, deletes and a sort between ticks, and never doubles a row.
TEST_F(ServerViewTest, TicksFindTheirRowsAfterEarlierTicksMovedThem)
{
    LoadThree();
    changes.Answer(ServerViewTable({{"3", "Cichy2", "2024-05-04 01:00:00", "1"}}));
    changes.Answer(ServerViewTable({{"5", "Ejmont", "2024-05-04 02:00:00", "1"}}));
    // One answer removes row 1 and changes row 5. The removal moves row 5 one place up, so a place
    // remembered from before would be wrong.
    changes.Answer(ServerViewTable(
        {{"1", "Adamek", "2024-05-04 03:00:00", "2"}, {"5", "Ejmont2", "2024-05-04 04:00:00", "1"}}));
    changes.Answer(ServerViewTable({{"3", "Cichy3", "2024-05-04 05:00:00", "1"}}));
    changes.Answer(ServerViewTable(
        {{"2", "Bober2", "2024-05-04 06:00:00", "1"}, {"3", "Cichy4", "2024-05-04 07:00:00", "1"}}));
    // The rows expected after each tick, one entry for each answer queued above.
    const std::vector<std::vector<wxString>> after = {
        {"1=Adamek", "2=Bober", "3=Cichy2"},
        {"1=Adamek", "2=Bober", "3=Cichy2", "5=Ejmont"},
        {"2=Bober", "3=Cichy2", "5=Ejmont2"},
        {"2=Bober", "3=Cichy3", "5=Ejmont2"},
        // Sorted by name, descending, before the last tick.
        {"5=Ejmont2", "3=Cichy4", "2=Bober2"},
    };
    for (size_t tick = 0; tick < after.size(); ++tick)
    {
        // The sort is set just before the last tick, so its two rows must be found although their
        // order has been turned round.
        if (tick + 1 == after.size())
        {
            view.GetRecordset().ascending = false;
            view.GetRecordset().SetSort("NAZWISKO");
        }
        EXPECT_TRUE(view.Requery());
        EXPECT_EQ(after[tick], Rows()) << "tick " << tick;
    }
    EXPECT_TRUE(changes.ScriptDone());
}

// The change request follows a condition set between ticks.
TEST_F(ServerViewTest, TickAsksWithTheConditionSetSinceTheLastOne)
{
    LoadThree();
    // Both requests carry the same time, because an answer without rows brings no newer one; just
    // the condition differs.
    changes.Expect("MODTIME=\"2024-05-03 08:00:00\"><PAR><![CDATA[STATUS=4]]>", ServerViewTable({}));
    changes.Expect("MODTIME=\"2024-05-03 08:00:00\"><PAR><![CDATA[STATUS=5]]>", ServerViewTable({}));
    EXPECT_TRUE(view.Requery());
    view.SetParameters("STATUS=5");
    EXPECT_TRUE(view.Requery());
    EXPECT_TRUE(changes.ScriptDone());
}

TEST_F(ServerViewTest, RemovedIdsDeleteKnownRowsOnly)
{
    LoadThree();
    // Removed ids arrive beside the table and not as rows. The id 77 is not in the view and is
    // passed over, and with no rows in the answer the time stays as it was.
    changes.Answer(ServerViewTable({}, "<USUNIETE><ID>1</ID><ID>77</ID></USUNIETE>"));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ((std::vector<wxString>{"2=Bober", "3=Cichy"}), Rows());
    EXPECT_EQ("2024-05-03 08:00:00", view.GetModTime());
}

TEST_F(ServerViewTest, BoundListIsRefilledOnlyAfterAChange)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "view");
    wxXmlListCtrl* list = new wxXmlListCtrl(frame);
    LoadThree();
    list->AttachTableWithKey(&view.GetRecordset(), "_ID");
    view.SetBoundList(list);
    ASSERT_EQ(3, list->GetItemCount());

    // Nothing changed: the list is not refilled, even though its rows were.
    view.GetRecordset().DeleteRow(0);
    // The two calls remove rows 1 and 2 without telling the list. Had the tick below refilled it,
    // the list would show one row and not three.
    view.GetRecordset().DeleteRow(0);
    changes.Answer(ServerViewTable({}));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ(3, list->GetItemCount());

    changes.Answer(ServerViewTable({{"5", "Ekiert", "2024-06-01 00:00:00", "1"}}));
    EXPECT_TRUE(view.Requery());
    // Row 3, which was left over, and the new row 5.
    EXPECT_EQ(2, list->GetItemCount());
    EXPECT_EQ("2024-06-01 00:00:00", view.GetModTime());
    frame->Destroy();
}

// A virtual list shows a row changed in place where it was, still selected;
// sorted by the changed column, the rows are arranged anew.
TEST_F(ServerViewTest, VirtualListShowsRowsChangedInPlace)
{
    wxFrame* frame = nullptr;
    wxXmlVirtListCtrl* list = ShowThreeInVirtualList(frame);
    list->SelectRow(1);
    const int name = list->FindColumn("NAZWISKO");
    ASSERT_GT(name, 0);

    changes.Answer(ServerViewTable({{"2", "Zawada", "2024-05-04 07:00:00", "1"}}));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ(3, list->GetItemCount());
    EXPECT_EQ("Zawada", list->GetCellText(1, name));
    EXPECT_EQ(2, list->GetSelectedId());

    // In order of names the rows become Adamek, Cichy, Zawada, so the changed row moves from 1 to
    // 2.
    ClickColumn(list, name);
    EXPECT_EQ("Zawada", list->GetCellText(2, name));
    // The new name belongs between Adamek and Cichy, so the row moves back to 1 and the selection
    // goes with its id.
    changes.Answer(ServerViewTable({{"2", "Babiarz", "2024-05-05 07:00:00", "1"}}));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ("Adamek", list->GetCellText(0, name));
    EXPECT_EQ("Babiarz", list->GetCellText(1, name));
    EXPECT_EQ(2, list->GetSelectedId());
    frame->Destroy();
}

// Sorted, a tick arranges the rows anew: the selection follows its row
// when rows come before it and goes when its row is removed.
TEST_F(ServerViewTest, SortedVirtualListKeepsTheSelectedRowAcrossTicks)
{
    wxFrame* frame = nullptr;
    wxXmlVirtListCtrl* list = ShowThreeInVirtualList(frame);
    const int name = list->FindColumn("NAZWISKO");
    ClickColumn(list, name);
    // Sorted by name, the last row is Cichy with the id 3.
    list->SelectRow(2);
    ASSERT_EQ(3, list->GetSelectedId());

    // One row comes and one goes, both sorted before the selected one, so it ends at row 2 again
    // although the rows around it changed.
    changes.Answer(ServerViewTable(
        {{"4", "Aniol", "2024-05-04 07:00:00", "1"}, {"1", "Adamek", "2024-05-04 08:00:00", "2"}}));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ("Cichy", list->GetCellText(2, name));
    EXPECT_EQ(3, list->GetSelectedId());

    // Status 0 takes the row out of the view, just as status 2 does.
    changes.Answer(ServerViewTable({{"3", "Cichy", "2024-05-05 07:00:00", "0"}}));
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ(2, list->GetItemCount());
    // Zero means that no row is selected.
    EXPECT_EQ(0, list->GetSelectedId());
    frame->Destroy();
}

TEST_F(ServerViewTest, AnswerWithoutDataChangesNothing)
{
    LoadThree();
    // The second answer reports success but carries no table.
    changes.Answer(ServerViewTable({{"4", "Dudek", "2024-05-06 12:00:00", "1"}})).Answer(OkAnswer());
    EXPECT_TRUE(view.Requery());
    EXPECT_TRUE(view.Requery());
    // The second answer had no data: the first changes are not merged again.
    EXPECT_EQ(4, view.GetRecordset().GetRowCount());
}

TEST_F(ServerViewTest, FailedRefreshKeepsRowsAndAsksAgainForTheSameChanges)
{
    LoadThree();
    changes.Answer(ErrAnswer("Błąd widoku"));
    wxTEST_DIALOG(EXPECT_FALSE(view.Requery()), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(3, view.GetRecordset().GetRowCount());
    // The failed tick must not move the time forward, or the changes it missed would not be asked
    // for again.
    changes.Expect("MODTIME=\"2024-05-03 08:00:00\"", ServerViewTable({}));
    EXPECT_TRUE(view.Requery());

    // A full load that fails must not empty the view: the old rows and their time stay.
    loads.Answer(ErrAnswer("Błąd widoku"));
    wxTEST_DIALOG(EXPECT_FALSE(view.LoadInitial()), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(3, view.GetRecordset().GetRowCount());
    EXPECT_EQ("2024-05-03 08:00:00", view.GetModTime());
}

TEST_F(ServerViewTest, EmptyViewIsLoadedInFullOnRefresh)
{
    loads.Answer(ServerViewTable({})).Answer(ServerViewTable({{"1", "Adamek", "2024-05-01", ""}}));
    ASSERT_TRUE(view.LoadInitial());
    EXPECT_TRUE(view.Requery());
    // Both requests went to the first engine: while the view has no rows, a refresh is a full load
    // and not a request for changes.
    EXPECT_EQ(2u, loads.Requests().size());
    EXPECT_TRUE(changes.Requests().empty());
    // The time is kept as the text that came, here a date without hours.
    EXPECT_EQ("2024-05-01", view.GetModTime());
}

TEST_F(ServerViewTest, ControlModeLoadsWithKontrolaAndIsNeverMerged)
{
    view.SetControlMode(true);
    view.SetParameters("<DATA_WPISU_OD>2024-01-01</DATA_WPISU_OD>");
    loads.Answer(ServerViewTable({{"1", "Adamek", "2024-05-01", ""}}));
    ASSERT_TRUE(view.LoadInitial());
    // In control mode the action is KONTROLA and the parameters go in as markup, without a CDATA
    // section around them.
    EXPECT_EQ(
        "<WIDOK TYP_AKCJI=\"KONTROLA\" NAZWA=\"SKRESLENI\"><PAR><DATA_WPISU_OD>2024-01-01</DATA_WPISU_OD>"
        "</PAR></WIDOK>",
        loads.Commands()[0]);
    // The row has a modification time, yet in this mode none is kept.
    EXPECT_EQ("", view.GetModTime());
    // The refresh reports success without sending anything, as the two counts below show.
    EXPECT_TRUE(view.Requery());
    EXPECT_EQ(1u, loads.Requests().size());
    EXPECT_TRUE(changes.Requests().empty());
}
