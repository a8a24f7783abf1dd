/*
 * Checks two grid controls in a frame that is never shown: how wxXmlGrid sizes its columns, tells
 * its owner about clicks and passes edits on, and how wxXmlGridCtrl loads, sorts and replaces
 * answers. ShowGrid takes a scripted answer through query and recordset into a new grid. Send
 * hands made-up grid events straight to a grid's handler, so no mouse is needed, and the frame
 * counts the notifications that reach it in enters.
 */
#include "controls/ListModelExports.h"
#include "controls/wxXmlGrid.h"
#include "controls/wxXmlGridCtrl.h"
#include "controls/wxXmlGridTable.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace szk;
using namespace szk::test;

namespace xmlgridtest
{
wxString Table(const std::vector<std::vector<wxString>>& rows)
{
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"4\"/><DESC><td type=\"3\">ID_KLIENT</td>"
                                     "<td type=\"1\">NAZWISKO</td><td type=\"1\">IMIE</td>"
                                     "<td type=\"7\">WARTOSC</td></DESC><TABLE>",
                                     rows.size());
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const wxString& cell : row)
            text << "<td>" << XmlEscape(cell) << "</td>";
        text << "</tr>";
    }
    return OkData(text + "</TABLE>");
}

// The values 10, 9 and 100 come out in a different order as texts than as numbers, which the
// sorting test relies on.
const std::vector<std::vector<wxString>> people = {
    {"11", "Kowalski", "Jan", "10"}, {"12", "Nowak", "Anna", "9"}, {"13", "Lis", "Ewa~X", "100"}};

class XmlGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "siatka");
        // Command events climb from a child window to its parent, so the frame hears what the grid
        // sends.
        frame->Bind(wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { ++enters; });
    }
    // Deleting the frame also destroys its child windows, so no test deletes a grid itself. This
    // runs before the fixture's members go, so the recordset outlives the grid that points to it.
    void TearDown() override { delete frame; }

    // The frame owns the returned grid. EXPECT_TRUE is used here because ASSERT_TRUE cannot stand
    // in a function that returns a value.
    wxXmlGrid* ShowGrid(const wxString& widths)
    {
        engine.Expect("", Table(people));
        EXPECT_TRUE(query.Execute("<L/>"));
        recordset.AttachQuery(query);
        auto* grid = new wxXmlGrid(frame, 5, wxDefaultPosition, wxSize(500, 300));
        grid->GetXmlTable()->SetColumns("NAZWISKO,IMIE,WARTOSC");
        grid->GetXmlTable()->SetColumnWidths(widths);
        grid->AttachRecordset(&recordset);
        grid->ShowTable();
        return grid;
    }
    // A row or column of -1 means the event is for a label: row -1 is a column label, column -1 a
    // row label.
    void Send(wxGrid* grid, wxEventType type, int row, int col)
    {
        wxGridEvent event(grid->GetId(), type, grid, row, col);
        grid->GetEventHandler()->ProcessEvent(event);
    }

    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    TEngineQuery query;
    TEngineRecordset recordset;
    wxFrame* frame = nullptr;
    int enters = 0;
};

TEST_F(XmlGridTest, ShareWidthsFollowResize)
{
    wxXmlGrid* grid = ShowGrid("NAZWISKO:35%,IMIE:35%,WARTOSC:20%");
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColSize(0), 175);
    EXPECT_EQ(grid->GetColSize(1), 175);
    EXPECT_EQ(grid->GetColSize(2), 100);
    // Only the event says 800, the grid itself is not resized, so the new widths come from the
    // event: 35% of 800 is 280 and 20% is 160.
    wxSizeEvent size(wxSize(800, 300), grid->GetId());
    size.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(grid->GetColSize(0), 280);
    EXPECT_EQ(grid->GetColSize(1), 280);
    EXPECT_EQ(grid->GetColSize(2), 160);
}

TEST_F(XmlGridTest, PixelWidthsIgnoreResize)
{
    wxXmlGrid* grid = ShowGrid("NAZWISKO:90");
    EXPECT_EQ(grid->GetColSize(0), 90);
    EXPECT_EQ(grid->GetColSize(1), 80);
    wxSizeEvent size(wxSize(800, 300), grid->GetId());
    grid->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(grid->GetColSize(0), 90);
}

TEST_F(XmlGridTest, LabelClicksAndSelectionNotifyOwner)
{
    wxXmlGrid* grid = ShowGrid("");
    Send(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, 1); // column label
    EXPECT_EQ(grid->currentRow, -1);
    EXPECT_EQ(grid->currentColumn, -1);
    EXPECT_EQ(enters, 0);
    // A row label has no column of its own, so column 0 becomes the current one and the owner is
    // told once.
    Send(grid, wxEVT_GRID_LABEL_LEFT_CLICK, 2, -1); // third row label
    EXPECT_EQ(grid->currentRow, 2);
    EXPECT_EQ(grid->currentColumn, 0);
    EXPECT_EQ(enters, 1);
    Send(grid, wxEVT_GRID_SELECT_CELL, 1, 2);
    EXPECT_EQ(grid->currentRow, 1);
    EXPECT_EQ(grid->currentColumn, 2);
    EXPECT_EQ(enters, 2);
}

TEST_F(XmlGridTest, EditorColumnIsEditableAndEditsReachAnswer)
{
    wxXmlGrid* grid = ShowGrid("");
    grid->SetColumnEditor("WARTOSC", new wxGridCellFloatEditor());
    // BRAK is not among the shown columns; naming it must do no harm to the editor set for
    // WARTOSC.
    grid->SetColumnEditor("BRAK", new wxGridCellTextEditor());
    EXPECT_FALSE(grid->IsReadOnly(0, 2));
    EXPECT_TRUE(grid->IsReadOnly(0, 0));
    grid->SetCellValue(1, 2, "7,5");
    Send(grid, wxEVT_GRID_CELL_CHANGED, 1, 2);
    EXPECT_EQ(enters, 1);
    recordset.First();
    recordset.Next();
    EXPECT_EQ(recordset.GetField("WARTOSC"), "7,5");
    EXPECT_EQ(grid->GetCellLong(0, 2), 10);
    // Colouring a row must not undo the column's editor, hence the last check that the cell in
    // WARTOSC can still be edited.
    grid->SetRowBackground(1, *wxRED);
    EXPECT_EQ(grid->GetCellBackgroundColour(1, 0), *wxRED);
    EXPECT_NE(grid->GetCellBackgroundColour(0, 0), *wxRED);
    EXPECT_FALSE(grid->IsReadOnly(1, 2));
}

TEST_F(XmlGridTest, GridCtrlLoadsSortsAsTextAndReplaces)
{
    auto* grid = new wxXmlGridCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 300));
    engine.Expect("KLIENCI", Table(people));
    ASSERT_TRUE(grid->LoadWithKey("<KLIENCI/>", "ID_KLIENT"));
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetColLabelValue(0), "L.p.");
    EXPECT_EQ(grid->GetColLabelValue(1), "NAZWISKO");
    EXPECT_EQ(grid->GetColLabelValue(3), "WARTOSC");
    EXPECT_EQ(grid->GetIds(), (std::vector<wxString>{"11", "12", "13"}));
    EXPECT_EQ(grid->GetCellValue(2, 2), "Ewa~X"); // a "~" stays in its cell
    EXPECT_EQ(grid->GetCellValue(2, 3), "100");

    Send(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, 0); // "L.p." does not sort
    EXPECT_EQ(grid->GetIds(), (std::vector<wxString>{"11", "12", "13"}));
    Send(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, 3); // as texts: 100, 10, 9
    // 100 comes before 10 because the order is that of texts with a closing "~", which sorts after
    // digits: at the third character "0" is less than "~".
    EXPECT_EQ(grid->GetIds(), (std::vector<wxString>{"13", "11", "12"}));
    EXPECT_EQ(ListModelFieldCsv(grid->GetModel()),
              "NAZWISKO;IMIE;WARTOSC\nLis;Ewa~X;100\nKowalski;Jan;10\nNowak;Anna;9\n");

    // Row 1 is meant in the sorted order 13, 11, 12, so the id is 11 and not the 12 of the
    // answer's second row.
    wxGridEvent pick(grid->GetId(), wxEVT_GRID_SELECT_CELL, grid, 1, 1);
    grid->SelectFromEvent(pick);
    EXPECT_EQ(grid->GetSelectedId(), 11);

    engine.Expect("", OkData("<PAR ROWS=\"1\" COLS=\"1\"/><DESC><td "
                             "type=\"1\">OPIS</td></DESC><TABLE><tr><td>a</td></tr></TABLE>"));
    // The next answer has no WARTOSC, so the sort by it is cleared before loading.
    grid->sortKey.clear();
    ASSERT_TRUE(grid->LoadWithKey("<INNE/>", ""));
    EXPECT_EQ(grid->GetNumberCols(), 2);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetCellValue(0, 1), "a");
    engine.Expect("", ErrAnswer("x"));
    EXPECT_FALSE(grid->Load("<ZLE/>", false));
    // A failed command is not kept either, so the command still belongs to the rows on show.
    EXPECT_EQ(grid->GetCommand(), "<INNE/>");
    EXPECT_EQ(grid->GetCellValue(0, 1), "a");
    // The rows shown are still those of the last good answer.
    Send(grid, wxEVT_GRID_LABEL_LEFT_CLICK, -1, 1);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetCellValue(0, 1), "a");
}
} // namespace xmlgridtest
