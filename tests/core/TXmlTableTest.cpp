/*
 * Checks the XML tree that serves as a table together with the recordset that fills and reads it.
 * The first test fixes the node layout of an empty table; the second adds columns through the
 * table and rows through the recordset, then sorts and clears. Both objects work on one set of
 * nodes, so what the recordset does is checked directly on the table's nodes.
 */
#include "core/TXmlTable.h"

#include "core/TEngineRecordset.h"
#include "core/XmlTextHelpers.h"

#include <gtest/gtest.h>

using namespace szk;

TEST(TXmlTableTest, NewTableHasTheShapeOfAnAnswer)
{
    TXmlTable table;
    EXPECT_EQ(table.GetName(), "DATA");
    // The three parts are checked by position as siblings. The assertion ends the test early if
    // the first link is wrong, since the next lines follow parNode.
    ASSERT_EQ(table.GetChildren(), table.parNode);
    EXPECT_EQ(table.parNode->GetNext(), table.descNode);
    EXPECT_EQ(table.descNode->GetNext(), table.tableNode);
    EXPECT_EQ(table.tableNode->GetName(), "TABLE");
    const wxXmlAttribute* rows = table.parNode->GetAttributes();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->GetName(), "ROWS");
    EXPECT_EQ(rows->GetNext()->GetName(), "COLS");

    TEngineRecordset rs(&table);
    EXPECT_EQ(rs.GetColumnCount(), 0);
    EXPECT_EQ(rs.GetRowCount(), 0);
    EXPECT_TRUE(rs.Eof());
}

TEST(TXmlTableTest, ColumnsRowsAndSorting)
{
    TXmlTable table;
    table.AddColumn("ID_KLIENT", 3);
    table.AddColumn("NAZWISKO_IMIE", 1);
    EXPECT_EQ(GetXmlAttribute(table.parNode, "COLS"), "2");
    EXPECT_EQ(table.GetColumnCount(), 2);
    const wxXmlNode* td = table.descNode->GetChildren();
    EXPECT_EQ(GetXmlAttribute(td, "type"), "3");
    EXPECT_EQ(GetXmlNodeText(td), "ID_KLIENT");
    EXPECT_EQ(GetXmlAttribute(td->GetNext(), "type"), "1");

    TEngineRecordset rs(&table);
    const struct
    {
        const char* id;
        const wchar_t* name;
    } people[] = {{"12", L"Łęcki Jan"}, {"3", L"Adamska Ewa"}, {"7", L"Lis Piotr"}};
    for (const auto& p : people)
    {
        wxXmlNode* row = rs.AppendRow();
        rs.SetField(row, "ID_KLIENT", p.id);
        rs.SetField(row, "NAZWISKO_IMIE", p.name);
    }
    EXPECT_EQ(GetXmlAttribute(table.parNode, "ROWS"), "3");

    rs.SetSort(""); // the order of appending
    rs.GoTo(0);
    EXPECT_EQ(rs.GetField("ID_KLIENT"), "12");
    rs.SetSort("NAZWISKO_IMIE");
    std::vector<wxString> names;
    for (rs.FirstSorted(); !rs.EofSorted(); rs.NextSorted())
        names.push_back(rs.GetField("NAZWISKO_IMIE"));
    EXPECT_EQ(names, (std::vector<wxString>{L"Adamska Ewa", L"Lis Piotr", L"Łęcki Jan"}));
    // As text "12" would come before "3"; finding "3" in row 0 shows that the ids are ordered by
    // value.
    rs.SetSort("ID_KLIENT");
    rs.GoTo(0);
    EXPECT_EQ(rs.GetField("ID_KLIENT"), "3");

    // Clearing keeps the table's own row container.
    rs.ClearTable();
    EXPECT_EQ(table.tableNode->GetParent(), &table);
    EXPECT_EQ(table.tableNode->GetChildren(), nullptr);
    // The new row must be the container's first child and also row 0, so no row from before the
    // clear may linger in either.
    rs.SetField(rs.AppendRow(), "ID_KLIENT", "1");
    EXPECT_EQ(table.tableNode->GetChildren(), rs.RowAt(0));
}
