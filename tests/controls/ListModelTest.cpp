/*
 * Checks how a list model arranges the rows that a loader has read: sorting, filtering, row ids,
 * longest cells and columns of days. A scripted engine answers the loader's command with XML, the
 * loader keeps the rows, and the model gets a pointer to them. The tests change public fields of
 * the model, such as the sort field or the filter, and look at the result after the next Arrange,
 * or after BuildColumns when the columns change. The suite runs once per order, so an expectation
 * that does not ask GetParam has to hold in both.
 */
#include "controls/ListModelExports.h"
#include "controls/TListLoader.h"
#include "controls/TListModel.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>

using namespace szk;
using namespace szk::test;

namespace listmodeltest
{
// Rows need three cells in the order ID, NAZWISKO, WIEK, because the header declares those columns
// whatever the rows hold. Escaping keeps markup characters in a cell from breaking the answer.
wxString Table(const std::vector<std::vector<wxString>>& rows)
{
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"3\"/><DESC><td type=\"3\">ID</td>"
                                     "<td type=\"1\">NAZWISKO</td><td type=\"3\">WIEK</td></DESC><TABLE>",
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

// The ages tell the two orders apart: as numbers they go 9, 30, 41, 100, as text "100", "30",
// "41", "9".
const std::vector<std::vector<wxString>> people = {{"7", "Nowak", "30"},
                                                   {"8", wxString::FromUTF8("Żak"), "9"},
                                                   {"9", "kowal", "100"},
                                                   {"10", "Zawada", "41"}};

// The loader runs the command; the model arranges its rows in either order.
class ListModelTest : public ::testing::TestWithParam<TListOrder>
{
protected:
    void SetUp() override
    {
        // The answer has to be queued before Load asks for it. If Load fails, the fatal assertion
        // ends SetUp and googletest skips the test body.
        engine.Expect("", Table(people));
        ASSERT_TRUE(loader.Load("<L/>"));
        model.SetRecordset(&loader.GetRows());
        // The key goes in before BuildColumns, which leaves the key field out of the shown
        // columns. Here that makes NAZWISKO column 0 and WIEK column 1.
        model.keyField = "ID";
        model.BuildColumns();
    }

    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> cells;
        for (long r = 0; r < model.GetRowCount(); ++r)
            cells.push_back(model.GetCell(r, column));
        return cells;
    }

    std::vector<long> Ids() const
    {
        std::vector<long> ids;
        for (long r = 0; r < model.GetRowCount(); ++r)
            ids.push_back(model.GetId(r));
        return ids;
    }

    // Members are destroyed in reverse order, so the model goes before the loader whose rows it
    // points to, and scoped before the engine it was built from.
    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    TListLoader loader;
    TListModel model{GetParam()};
};

TEST_P(ListModelTest, CellsAndIdsFollowTheRowsThroughSortsAndFilters)
{
    ASSERT_EQ(model.GetColumnCount(), 2);
    EXPECT_EQ(model.GetColumns()[1].field, "WIEK");
    EXPECT_EQ(model.GetColumns()[1].type, 3);
    model.Arrange();
    EXPECT_EQ(Ids(), (std::vector<long>{7, 8, 9, 10}));

    model.sortField = "NAZWISKO";
    model.Arrange();
    // Both orders must put "kowal" before "Nowak", although a raw comparison would not: 'k' is
    // 0x6B and 'N' is 0x4E.
    EXPECT_EQ(Column(0), (std::vector<wxString>{"kowal", "Nowak", "Zawada", wxString::FromUTF8("Żak")}));
    EXPECT_EQ(Column(1), (std::vector<wxString>{"100", "30", "41", "9"}));
    EXPECT_EQ(Ids(), (std::vector<long>{9, 7, 10, 8}));
    // FindId gives the shown row, not the place in the answer: with ids 9, 7, 10, 8 the id 10 is
    // at index 2.
    EXPECT_EQ(model.FindId(10), 2);

    model.ascending = false;
    model.Arrange();
    EXPECT_EQ(Ids(), (std::vector<long>{8, 10, 7, 9}));
    EXPECT_EQ(model.GetFieldOfRow(0, "WIEK"), "9");

    // The star stands for any beginning, so Żak and Nowak pass while kowal and Zawada drop out.
    // The descending sort stays in force.
    model.rowFilter = ParseListRowFilter("NAZWISKO:*ak");
    model.Arrange();
    EXPECT_EQ(Ids(), (std::vector<long>{8, 7}));
    EXPECT_EQ(ListModelCsv(model), wxString::FromUTF8("NAZWISKO;WIEK\r\nŻak;9\r\nNowak;30\r\n"));
    EXPECT_EQ(model.FindId(9), -1);
}

TEST_P(ListModelTest, ReadingCellsLeavesTheRecordsetsCurrentRow)
{
    model.sortField = "NAZWISKO";
    model.Arrange();
    TEngineRecordset& rows = loader.GetRows();
    // The current row becomes the second of four with different names, so a read that left the
    // recordset on another row would change the field compared at the end.
    rows.First();
    rows.Next();
    const wxString before = rows.GetField("NAZWISKO");
    for (long r = 0; r < model.GetRowCount(); ++r)
        for (int c = 0; c < model.GetColumnCount(); ++c)
            model.GetCell(r, c);
    Ids();
    EXPECT_EQ(rows.GetField("NAZWISKO"), before);
}

// Without a key field a row's id is its place in the answer, whatever the sort.
TEST_P(ListModelTest, IdWithoutKeyIsThePlaceInTheAnswer)
{
    model.keyField.clear();
    model.BuildColumns();
    ASSERT_EQ(model.GetColumnCount(), 3);
    model.sortField = "WIEK";
    model.ascending = false;
    model.Arrange();
    // Descending by WIEK, the collated order compares numbers and puts 100 first, which is ID 9 in
    // the third place. The byte order compares text and puts "9" first, which is ID 8 in the
    // second place.
    EXPECT_EQ(model.GetCell(0, 0), GetParam() == TListOrder::Collated ? "9" : "8");
    EXPECT_EQ(model.GetId(0), GetParam() == TListOrder::Collated ? 3 : 2);
}

// Each shown column's longest cells by the texts it shows: the columns as
// chosen and in the shown rows' order, a formatter's texts.
TEST_P(ListModelTest, LongestCellsOfEachShownColumn)
{
    using Longest = std::vector<std::pair<size_t, long>>;
    model.columnFields = {"WIEK", "NAZWISKO"};
    model.BuildColumns();
    model.Arrange();
    std::vector<Longest> longest = model.LongestCells(2);
    ASSERT_EQ(longest.size(), 2u);
    // Pairs are length and shown row, shortest first. For the ages, lengths 2, 1, 3, 2 keep rows 0
    // and 2: the 3 displaces the 1, and the last 2 is no longer than the 2 already kept.
    EXPECT_EQ(longest[0], (Longest{{2, 0}, {3, 2}}));
    EXPECT_EQ(longest[1], (Longest{{5, 2}, {6, 3}}));

    model.sortField = "NAZWISKO";
    model.Arrange();
    EXPECT_EQ(model.LongestCells(1)[1], (Longest{{6, 2}}));

    loader.GetRows().fieldFormatter = [](const wxString& field, const wxString& text)
    { return field == "NAZWISKO" && text == "kowal" ? wxString("Kowalski-Nowak") : text; };
    model.Arrange();
    longest = model.LongestCells(1);
    EXPECT_EQ(longest[0], (Longest{{3, 0}}));
    // The formatted text has 14 characters against 6 for "Zawada". Its row is 0 because both
    // "kowal" and its replacement sort before "Nowak".
    EXPECT_EQ(longest[1], (Longest{{14, 0}}));
}

// A text column of days goes by the days in either format, with a time or
// none; empty cells first. One text that is no day leaves the column text.
TEST_P(ListModelTest, DaysSortAsDaysInEitherFormat)
{
    struct Case
    {
        std::vector<wxString> cells;
        std::vector<wxString> ascending;
    };
    // As text, "05-01-2027" would precede "20-12-2026"; as days it follows. The last case expects
    // the text order again, since "brak" is no day.
    const Case cases[] = {
        {{"05-01-2027", "20-12-2026", "", "01-02-2025"}, {"", "01-02-2025", "20-12-2026", "05-01-2027"}},
        {{"2027-01-05", "2026-12-20", "2025-02-01"}, {"2025-02-01", "2026-12-20", "2027-01-05"}},
        {{"05-01-2027 08:30", "20-12-2026 14:53", "05-01-2027 08:05", "05-01-2027"},
         {"20-12-2026 14:53", "05-01-2027", "05-01-2027 08:05", "05-01-2027 08:30"}},
        {{"2027-01-05 08:30:10", "2026-12-20 14:53:00", "2027-01-05 08:30:09"},
         {"2026-12-20 14:53:00", "2027-01-05 08:30:09", "2027-01-05 08:30:10"}},
        {{"20-12-2026", "brak", "05-01-2027"}, {"05-01-2027", "20-12-2026", "brak"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cells.front());
        std::vector<std::vector<wxString>> rows;
        for (size_t i = 0; i < c.cells.size(); ++i)
            rows.push_back({wxString::Format("%zu", i + 1), c.cells[i], "1"});
        // Loading again replaces the rows, so the model is given the recordset and builds its
        // columns anew. The key field set in SetUp still applies, which keeps the tested texts in
        // column 0.
        engine.Expect("", Table(rows));
        ASSERT_TRUE(loader.Load("<L/>"));
        model.SetRecordset(&loader.GetRows());
        model.BuildColumns();
        model.sortField = "NAZWISKO";
        model.ascending = true;
        model.Arrange();
        EXPECT_EQ(Column(0), c.ascending);
        model.ascending = false;
        model.Arrange();
        // Descending must be the exact mirror of ascending, which works as a check because no case
        // repeats a text.
        EXPECT_EQ(Column(0), std::vector<wxString>(c.ascending.rbegin(), c.ascending.rend()));
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, ListModelTest,
                         ::testing::Values(TListOrder::Collated, TListOrder::Bytes));
} // namespace listmodeltest
