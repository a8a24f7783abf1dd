/*
 * Feeds scripted engine answers to a wxXmlGridTable and checks the columns, widths, cells, ids and
 * exports that come out. Table writes an answer; Attach queues it, runs a query and puts the
 * result into the recordset, which each test then attaches to the grid table. Column lists and
 * widths are applied with Rebuild or BuildColumns, so the tests call one of those after a change
 * and before reading the columns.
 */
#include "controls/ListModelExports.h"
#include "controls/wxXmlGridTable.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "tests/support/ScriptedEngine.h"
#include <gtest/gtest.h>

using namespace szk;
using namespace szk::test;

namespace xmlgridtabletest
{
// The description is fixed at four fields, so a row must bring its cells as ID_KLIENT, NAZWISKO,
// IMIE, STATUS; only the ROWS count follows the argument.
wxString Table(const std::vector<std::vector<wxString>>& rows)
{
    wxString text = wxString::Format("<PAR ROWS=\"%zu\" COLS=\"4\"/><DESC><td type=\"3\">ID_KLIENT</td>"
                                     "<td type=\"1\">NAZWISKO</td><td type=\"1\">IMIE</td>"
                                     "<td type=\"7\">STATUS</td></DESC><TABLE>",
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

class XmlGridTableTest : public ::testing::Test
{
protected:
    void Attach(const std::vector<std::vector<wxString>>& rows)
    {
        engine.Expect("", Table(rows));
        ASSERT_TRUE(query.Execute("<L/>"));
        recordset.AttachQuery(query);
    }

    // Members are destroyed in reverse order, so the table goes before the recordset it points to,
    // and the engine outlives scoped, which is built on it.
    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    TEngineQuery query;
    TEngineRecordset recordset;
    wxXmlGridTable table;
};

const std::vector<std::vector<wxString>> people = {{"11", "Kowalski", "Jan", "1"},
                                                   {"12", "Nowak", "Anna Maria", "2"}};

TEST_F(XmlGridTableTest, ColumnsFromAnswerWithoutKeyOrFromList)
{
    Attach(people);
    table.AttachRecordsetWithKey(&recordset, "ID_KLIENT");
    table.Rebuild();
    // The key field is left out, so four answer fields give three columns and STATUS gets index 2.
    ASSERT_EQ(table.GetNumberCols(), 3);
    EXPECT_EQ(table.GetColLabelValue(0), "NAZWISKO");
    EXPECT_EQ(table.GetColLabelValue(2), "STATUS");
    EXPECT_EQ(table.GetNumberRows(), 2);
    EXPECT_EQ(table.GetRowLabelValue(0), "1");
    EXPECT_EQ(table.GetValue(1, 1), "Anna Maria");
    EXPECT_EQ(table.GetColumns()[2]->alignment, wxALIGN_RIGHT);
    EXPECT_EQ(table.GetIdList(), "11,12");

    // An empty name between two commas makes a column with an empty label, so the count is 3; a
    // trailing comma adds nothing and leaves 2.
    table.SetColumns("NAZWISKO,,IMIE");
    table.BuildColumns();
    EXPECT_EQ(table.GetNumberCols(), 3);
    EXPECT_EQ(table.GetColLabelValue(1), "");
    table.SetColumns("NAZWISKO,IMIE,");
    table.BuildColumns();
    EXPECT_EQ(table.GetNumberCols(), 2);
}

TEST_F(XmlGridTableTest, ColumnMapShowsRenamedColumn)
{
    Attach(people);
    table.SetColumnMap("STATUS:WARTOSC");
    table.SetColumns("NAZWISKO,IMIE,WARTOSC");
    table.AttachRecordset(&recordset);
    table.Rebuild();
    EXPECT_EQ(table.GetColLabelValue(2), "WARTOSC");
    EXPECT_EQ(table.GetValue(0, 2), "1");
    EXPECT_EQ(table.GetValue(1, 2), "2");
}

TEST_F(XmlGridTableTest, WidthsInPixelsAndShares)
{
    Attach(people);
    table.SetColumns("NAZWISKO,IMIE,STATUS");
    table.AttachRecordset(&recordset);
    struct Case
    {
        const char* widths;
        int gridWidth;
        int nazwisko;
        int imie;
    };
    // A share is taken of the grid width: 35% of 500 is 175, and 10% of 805 is 80.5, rounded to
    // 81. The unknown name BRAK is passed over, so NAZWISKO falls back to 80, while the width x,
    // not a number, gives 0.
    const Case cases[] = {
        {"NAZWISKO:35%", 500, 175, 80}, // IMIE keeps the default
        {"NAZWISKO:33%,IMIE:10%", 500, 165, 50},
        {"NAZWISKO:10%,IMIE:120", 805, 81, 120},
        {"BRAK:50%,IMIE:x", 500, 80, 0},
    };
    for (const Case& c : cases)
    {
        table.SetColumnWidths(c.widths);
        table.SetGridSize(c.gridWidth, 300);
        table.Rebuild();
        EXPECT_EQ(table.GetColumns()[0]->width, c.nazwisko) << c.widths;
        EXPECT_EQ(table.GetColumns()[1]->width, c.imie) << c.widths;
    }
}

TEST_F(XmlGridTableTest, EditsGoIntoTheAnswer)
{
    Attach(people);
    table.AttachRecordsetWithKey(&recordset, "ID_KLIENT");
    table.Rebuild();
    // Column 0 is NAZWISKO because the key is hidden, and row 1 is the record that First and Next
    // reach below.
    table.SetValue(1, 0, "Nowak & syn <sp>");
    recordset.First();
    recordset.Next();
    EXPECT_EQ(recordset.GetField("NAZWISKO"), "Nowak & syn <sp>");
    EXPECT_EQ(table.GetValue(1, 0), "Nowak & syn <sp>");
    // Read-only columns unless an editor is set.
    wxGridCellAttr* attr = table.GetAttr(0, 0, wxGridCellAttr::Any);
    ASSERT_NE(attr, nullptr);
    EXPECT_TRUE(attr->IsReadOnly());
    // GetAttr hands over a counted reference, which the caller has to release.
    attr->DecRef();
}

TEST_F(XmlGridTableTest, ExportsCoverEveryShownColumn)
{
    Attach({{"11", "", "", "1"}, {"12", "Nowak", "Anna Maria", "=2+2"}});
    table.AttachRecordsetWithKey(&recordset, "ID_KLIENT");
    table.Rebuild();
    // The CSV puts an apostrophe before a cell that starts with an equals sign, so that a
    // spreadsheet takes it as text. The HTML export leaves that cell alone but makes the space in
    // a cell non-breaking.
    EXPECT_EQ(ListModelCsv(table.GetModel()), "NAZWISKO;IMIE;STATUS\r\n;;1\r\nNowak;Anna Maria;'=2+2\r\n");
    EXPECT_EQ(ListModelHtmlTable(table.GetModel()),
              "<font size=-2><table BORDER CELLSPACING=0  ><tr><th NOWRAP>NAZWISKO</th>"
              "<th NOWRAP>IMIE</th><th NOWRAP>STATUS</th></tr>\r\n"
              "<tr><td NOWRAP></td><td NOWRAP></td><td NOWRAP>1</td></tr>\r\n"
              "<tr><td NOWRAP>Nowak</td><td NOWRAP>Anna&nbsp;Maria</td><td NOWRAP>=2+2</td></tr>\r\n"
              "</table></font>");
    EXPECT_TRUE(ListModelHtmlPage(table.GetModel()).StartsWith("<!doctype html public"));
}

TEST_F(XmlGridTableTest, FilterAndIdsWithoutKey)
{
    Attach(people);
    table.AttachRecordset(&recordset);
    table.Rebuild();
    // Without a key field every id is 0, and nothing is reported.
    EXPECT_EQ(table.GetIdList(), "0,0");
    table.SetRowFilter("NAZWISKO:now*");
    EXPECT_EQ(table.GetNumberRows(), 1);
    // With no key field ID_KLIENT is shown as column 0, which moves NAZWISKO to 1. The filter
    // ignores case: now* finds Nowak.
    EXPECT_EQ(table.GetValue(0, 1), "Nowak");
    EXPECT_EQ(table.GetRowId(-1), 0);
}
} // namespace xmlgridtabletest
