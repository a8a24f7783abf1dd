/*
 * Checks the recordset that reads, filters, sorts, edits and exports the table of an engine
 * answer. The parameterised tests run over three ways of holding the rows, chosen in Load, and
 * expect the same results from each; the plain tests below them look at how text rows are parsed,
 * copied and built. Two orders run side by side: First and Next follow the answer, while
 * FirstSorted, GoTo, RowAt and DeleteRow follow the index that SetFilter and SetSort build. A new
 * attach empties that index, so it has to be built again before use.
 */
#include "core/TEngineRecordset.h"

#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include "core/XmlTextHelpers.h"
#include "tests/support/ScriptedEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <wx/testing.h>

using namespace szk;

namespace
{
// One column of the table description; the type number decides how SetSort compares the cells.
struct RecordsetColumn
{
    const wchar_t* name;
    int type;
};

using RecordsetRows = std::vector<std::vector<wxString>>;

wxString RecordsetDesc(const std::vector<RecordsetColumn>& columns)
{
    wxString desc = "<DESC>";
    for (const auto& c : columns)
        desc << "<td type=\"" << c.type << "\">" << c.name << "</td>";
    return desc + "</DESC>";
}

// Writes the rows as the engine does, an empty cell as a td without a text node. The line break
// after each row makes the reader cope with white space between rows.
wxString RecordsetRowsText(const RecordsetRows& rows)
{
    wxString text;
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const wxString& cell : row)
        {
            if (cell.empty())
                text << "<td/>";
            else
                text << "<td>" << XmlEscape(cell) << "</td>";
        }
        text << "</tr>\n";
    }
    return text;
}

// Runs each test over a node-mode answer (rows inside TABLE), a text-row
// answer (rows in the text payload) and a table answer whose rows the query
// keeps as text, as lists load them.
class RecordsetModes : public ::testing::TestWithParam<int>
{
protected:
    // Fills rs in the way the test parameter asks for: 3 goes through a query that keeps the rows
    // as text, 1 attaches a parsed tree, and 2 attaches a tree with an empty STRD and passes the
    // rows as separate text. The ASSERT macros leave only this function, not the calling test.
    void Load(const std::vector<RecordsetColumn>& columns, const RecordsetRows& rows)
    {
        const wxString par =
            wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/>", rows.size(), columns.size());
        if (GetParam() == 3)
        {
            query.SetAdapter(&engine);
            // Has to be set before Execute, since it governs how the answer is read.
            query.KeepTableRowsAsText(true);
            engine.Answer(test::OkData(par + RecordsetDesc(columns) + "<TABLE>" + RecordsetRowsText(rows) +
                                       "</TABLE>"));
            ASSERT_TRUE(query.Execute("<LISTA/>"));
            rs.AttachQuery(query);
        }
        else if (GetParam() == 1)
        {
            table = ParseXmlText("<DATA>" + par + RecordsetDesc(columns) + "<TABLE>" +
                                 RecordsetRowsText(rows) + "</TABLE></DATA>");
            ASSERT_TRUE(table);
            rs.Attach(table.get());
        }
        else
        {
            table = ParseXmlText("<SDATA>" + par + RecordsetDesc(columns) + "<STRD/></SDATA>");
            ASSERT_TRUE(table);
            rs.Attach(table.get(), RecordsetRowsText(rows));
        }
    }

    // The rows are chosen to tell the orders apart: ids 9 and 10 sort differently as numbers and
    // as text, the amounts use both a point and a comma, one name starts in lower case, and there
    // is an empty name and an empty amount.
    void LoadPeople()
    {
        Load({{L"ID_KLIENT", 3}, {L"NAZWISKO", 1}, {L"KWOTA", 7}}, {{"1", "Kowalski", "10.25"},
                                                                    {"2", L"Łukasik", "2,5"},
                                                                    {"10", "kowalczyk", "3"},
                                                                    {"9", "Nowakowski", ""},
                                                                    {"3", "", "1"}});
    }

    // Column values along the index.
    std::vector<wxString> Sorted(const wxString& column)
    {
        std::vector<wxString> out;
        // Follows the index, so the result is empty until a filter or sort has built one.
        for (rs.FirstSorted(); !rs.EofSorted(); rs.NextSorted())
            out.push_back(rs.GetField(column));
        return out;
    }

    // Column values in the order of the answer, which sorting and swapping index entries do not
    // change.
    std::vector<wxString> Walk(const wxString& column)
    {
        std::vector<wxString> out;
        for (rs.First(); !rs.Eof(); rs.Next())
            out.push_back(rs.GetField(column));
        return out;
    }

    // The answer's data element.
    wxXmlNode* Data() { return table ? table.get() : query.GetAnswer(); }

    // Members are destroyed in reverse order, so rs goes before the table or query whose nodes it
    // is attached to, and the query before the engine it points at.
    std::unique_ptr<wxXmlNode> table;
    test::ScriptedEngine engine;
    TEngineQuery query;
    TEngineRecordset rs;
};

using RecordsetList = std::vector<wxString>;
} // namespace

// Each value picks a branch of Load, so a change to the recordset has to hold for three ways of
// storing rows.
INSTANTIATE_TEST_SUITE_P(NodeAndText, RecordsetModes, ::testing::Values(1, 2, 3));

TEST_P(RecordsetModes, WalksRowsInAnswerOrder)
{
    LoadPeople();
    // Rows kept as text inside a TABLE still count as mode 1; only the separate row text gives
    // mode 2.
    EXPECT_EQ(rs.GetMode(), GetParam() == 2 ? 2 : 1);
    EXPECT_EQ(rs.GetRowCount(), 5);
    EXPECT_EQ(rs.GetColumnCount(), 3);
    EXPECT_FALSE(rs.Eof());
    EXPECT_EQ(rs.GetField("NAZWISKO"), "Kowalski"); // attached at the first row
    EXPECT_EQ(Walk("NAZWISKO"), (RecordsetList{"Kowalski", L"Łukasik", "kowalczyk", "Nowakowski", ""}));
    rs.First();
    // Next returns the new position. Positions count from 0, whereas the column numbers used below
    // count from 1.
    EXPECT_EQ(rs.Next(), 1);
    EXPECT_EQ(rs.GetPosition(), 1);
    EXPECT_EQ(rs.GetFieldAt(1), "2");
    EXPECT_EQ(rs.GetFieldAt(3), "2,5");

    EXPECT_EQ(rs.GetColumnIndex("KWOTA"), 3);
    // As columns count from 1, the 0 returned for an unknown name is never a valid column number.
    EXPECT_EQ(rs.GetColumnIndex("BRAK"), 0);
    EXPECT_EQ(rs.GetColumnName(2), "NAZWISKO");
    EXPECT_EQ(rs.GetColumnType("ID_KLIENT"), 3);
    EXPECT_EQ(rs.GetColumnTypeAt(3), 7);
    EXPECT_EQ(rs.GetColumnType("BRAK"), 0);
    // An unknown lookup kind finds nothing.
    EXPECT_EQ(rs.GetColumnIndex("NAZWISKO", static_cast<TFieldNameKind>(3)), 0);
}

TEST_P(RecordsetModes, EmptyAndMissingTables)
{
    Load({{L"A", 1}}, {});
    EXPECT_TRUE(rs.Eof());
    // A known column read without a current row gives an empty text and no message.
    EXPECT_EQ(rs.GetField("A"), "");

    // Rows are loaded first so that the null attach has something to clear; the counts must not
    // survive from the table before.
    LoadPeople();
    rs.Attach(nullptr);
    EXPECT_EQ(rs.GetRowCount(), 0);
    EXPECT_EQ(rs.GetColumnCount(), 0);
    EXPECT_TRUE(rs.Eof());
    LoadPeople();
    // An element without PAR, DESC or rows is taken as an empty table.
    wxXmlNode empty(wxXML_ELEMENT_NODE, "DATA");
    rs.Attach(&empty);
    EXPECT_EQ(rs.GetRowCount(), 0);
    EXPECT_EQ(rs.GetColumnCount(), 0);
    rs.First();
    EXPECT_TRUE(rs.Eof());
}

TEST_P(RecordsetModes, MissingColumnsAreReported)
{
    LoadPeople();
    wxTEST_DIALOG(EXPECT_EQ(rs.GetField("IMIE"), ""), test::ExpectBox("Brak pola: IMIE", L"Błąd"));
    // With three columns the valid numbers are 1 to 3, so both 4 here and 0 below are outside.
    wxTEST_DIALOG(EXPECT_EQ(rs.GetFieldAt(4), ""), test::ExpectBox("Brak pola o podanym numerze", L"Błąd"));
    wxTEST_DIALOG(EXPECT_EQ(rs.GetColumnName(0), ""),
                  test::ExpectBox("Brak pola o podanym numerze", L"Błąd"));
    wxTEST_DIALOG(rs.SetField(rs.GetCurrentRow(), "IMIE", "x"), test::ExpectBox("Brak pola: IMIE", L"Błąd"));
    // Switches off only the message; the missing field still reads as an empty text.
    rs.showMessages = false;
    EXPECT_EQ(rs.GetField("IMIE"), "");
    EXPECT_EQ(rs.GetFieldAt(0), "");
    rs.showMessages = true;
    // Filtering on a missing column asks once per row.
    wxTEST_DIALOG(rs.SetFilter("IMIE:x"), test::ExpectBox("Brak pola: IMIE"),
                  test::ExpectBox("Brak pola: IMIE"), test::ExpectBox("Brak pola: IMIE"),
                  test::ExpectBox("Brak pola: IMIE"), test::ExpectBox("Brak pola: IMIE"));
    // A row whose filter column is missing does not pass, so the index ends up empty.
    EXPECT_EQ(rs.GetIndexCount(), 0);
}

TEST_P(RecordsetModes, FilterMatchesWildcardsInAnyCase)
{
    Load({{L"NAZWISKO", 1}}, {{"Kowalski"},
                              {"kowalczyk"},
                              {"KOWAL"},
                              {"Nowak"},
                              {"NOWAK"},
                              {"Nowakowski"},
                              {""},
                              {L"Łukasik"},
                              {"Zieliński"}});
    // The part after the colon has to match the whole cell: Nowak does not find Nowakowski, and an
    // empty pattern finds only the empty cell. An empty filter lets each row through. Case is
    // ignored for Polish letters too.
    const struct
    {
        const wchar_t* filter;
        RecordsetList expected;
    } cases[] = {
        {L"NAZWISKO:kow*", {"Kowalski", "kowalczyk", "KOWAL"}},
        {L"NAZWISKO:*ski", {"Kowalski", "Nowakowski", L"Zieliński"}},
        {L"NAZWISKO:Nowak", {"Nowak", "NOWAK"}},
        {L"NAZWISKO:", {""}},
        {L"NAZWISKO:łu*", {L"Łukasik"}},
        {L"NAZWISKO:?owak", {"Nowak", "NOWAK"}},
        {L"",
         {"Kowalski", "kowalczyk", "KOWAL", "Nowak", "NOWAK", "Nowakowski", "", L"Łukasik", "Zieliński"}},
    };
    for (const auto& c : cases)
    {
        // Each filter starts from the whole table, not from the last result: Nowakowski, left out
        // by kow*, is back for *ski.
        rs.SetFilter(c.filter);
        EXPECT_EQ(rs.GetFilter(), c.filter);
        EXPECT_EQ(Sorted("NAZWISKO"), c.expected) << wxString(c.filter);
    }
}

TEST_P(RecordsetModes, SortsByEachTypeFamily)
{
    LoadPeople();
    rs.SetSort("NAZWISKO");
    EXPECT_TRUE(rs.IsSorted());
    EXPECT_EQ(Sorted("NAZWISKO"), (RecordsetList{"", "kowalczyk", "Kowalski", L"Łukasik", "Nowakowski"}));
    rs.SetSort("ID_KLIENT");
    // Ordered by value, as text would put 10 right after 1.
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "2", "3", "9", "10"}));
    rs.SetSort("KWOTA");
    // A point and a comma both serve as the decimal sign, and the empty amount sorts below the
    // smallest number.
    EXPECT_EQ(Sorted("KWOTA"), (RecordsetList{"", "1", "2,5", "3", "10.25"}));
    // The direction is read by SetSort; changing the flag alone leaves the index as it is.
    rs.ascending = false;
    rs.SetSort("KWOTA");
    EXPECT_EQ(Sorted("KWOTA"), (RecordsetList{"10.25", "3", "2,5", "1", ""}));
    rs.ascending = true;
    // An empty key switches sorting off: answer order again.
    rs.SetSort("");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "2", "10", "9", "3"}));
    // A caption may name the column.
    rs.AddColumnAlias("NAZWISKO", "Nazwisko ucznia");
    rs.SetSort("Nazwisko ucznia");
    // The caption is resolved at once, so the sort column is kept under its real name.
    EXPECT_EQ(rs.GetSortColumn(), "NAZWISKO");
    EXPECT_EQ(Sorted("NAZWISKO").back(), "Nowakowski");
}

TEST_P(RecordsetModes, IntegerColumnWithTextsSortsConsistently)
{
    // Blank cells come first, then whole numbers by value, then the rest as text. Comparing each
    // pair in its own way would give a circle: 9 before 10 as numbers, 10 before 1a as text, and
    // 1a before 9 as text. No sort can honour that.
    Load({{L"NR", 3}}, {{"10"}, {"9"}, {"abc"}, {""}, {"-3"}, {"1a"}, {" 7"}});
    rs.SetSort("NR");
    EXPECT_EQ(Sorted("NR"), (RecordsetList{"", "-3", " 7", "9", "10", "1a", "abc"}));
}

TEST_P(RecordsetModes, SortWithFilterFormatterAndCustomCompare)
{
    LoadPeople();
    // The row with the empty name has no k and drops out; the sort that follows keeps to the four
    // rows left.
    rs.SetFilter("NAZWISKO:*k*");
    rs.SetSort("ID_KLIENT");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "2", "9", "10"}));

    // The formatter's text decides the order and the filter.
    rs.fieldFormatter = [](const wxString& column, const wxString& raw)
    { return column == "NAZWISKO" ? raw.Upper().Right(2) : raw; };
    rs.SetSort("NAZWISKO");
    // GetField returns the formatted text as well: Łukasik gives IK, Kowalski and Nowakowski both
    // KI, and kowalczyk YK.
    EXPECT_EQ(Sorted("NAZWISKO"), (RecordsetList{"IK", "KI", "KI", "YK"}));
    rs.fieldFormatter = nullptr;

    // The custom comparison takes over only for the column named here. Its entries carry recordset
    // and row, so it can compare another column: here the ids as text in falling order, hence 9,
    // 2, 10, 1.
    rs.customCompareColumn = "KWOTA";
    rs.customCompare = [](const TRecordsetEntry& a, const TRecordsetEntry& b)
    {
        return b.recordset->GetFieldOfRow(b.row, "ID_KLIENT")
            .Cmp(a.recordset->GetFieldOfRow(a.row, "ID_KLIENT"));
    };
    rs.SetSort("KWOTA");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"9", "2", "10", "1"}));
}

TEST_P(RecordsetModes, SortIntoLeavesTheOwnIndex)
{
    LoadPeople();
    rs.SetSort("NAZWISKO");
    // A second index over the same rows; filling it must change neither the recordset's own index
    // nor its sort column.
    TRecordsetIndex other;
    rs.SortInto("ID_KLIENT", other);
    ASSERT_EQ(other.GetCount(), 5u);
    RecordsetList ids;
    for (const auto& e : other)
        ids.push_back(rs.GetFieldOfRow(e->row, "ID_KLIENT"));
    EXPECT_EQ(ids, (RecordsetList{"1", "2", "3", "9", "10"}));
    EXPECT_EQ(rs.GetSortColumn(), "NAZWISKO");
    EXPECT_EQ(Sorted("NAZWISKO").front(), "");
    rs.SortInto("NAZWISKO", other);
    // Both indexes point to the same row node, not to copies of it.
    EXPECT_EQ(other[0]->row, rs.RowAt(0));
}

TEST_P(RecordsetModes, EditsCellsAndRows)
{
    LoadPeople();
    // Builds an index in answer order. GoTo, RowAt, SwapRows and DeleteRow take places in that
    // index, so without one they would have nothing to work on.
    rs.SetSort("");
    ASSERT_EQ(rs.GetIndexCount(), 5);
    rs.GoTo(1);
    rs.SetField(rs.GetCurrentRow(), "NAZWISKO", "a&b <c> \"d\"");
    EXPECT_EQ(rs.GetField("NAZWISKO"), "a&b <c> \"d\"");
    EXPECT_EQ(rs.GetFieldAt(2), "a&b <c> \"d\"");
    rs.SetField(rs.GetCurrentRow(), "KWOTA", "5"); // cell had no text
    rs.SetField(nullptr, "BRAK", "x");             // no row: nothing, no message
    // Entry 3 is the row of id 9, whose amount came as an empty cell, so the edit has to create
    // its text.
    rs.GoTo(3);
    rs.SetField(rs.GetCurrentRow(), "KWOTA", "7");
    EXPECT_EQ(rs.GetField("KWOTA"), "7");

    wxXmlNode* row = rs.AppendRow();
    ASSERT_NE(row, nullptr);
    rs.SetField(row, "ID_KLIENT", "11");
    rs.SetField(row, "NAZWISKO", "Nowy");
    // An append has to keep four things in step: the row count, the ROWS attribute of PAR, the
    // index and the rows themselves.
    EXPECT_EQ(rs.GetRowCount(), 6);
    EXPECT_EQ(GetXmlAttribute(rs.GetParNode(), "ROWS"), "6");
    EXPECT_EQ(rs.GetIndexCount(), 6);
    EXPECT_EQ(rs.RowAt(5), row);
    EXPECT_EQ(Walk("ID_KLIENT"), (RecordsetList{"1", "2", "10", "9", "3", "11"}));

    // Exchanges entry 5 with the one before it. Entry 0 has none before it, so the call for 0 does
    // nothing.
    rs.SwapRows(5);
    EXPECT_EQ(rs.RowAt(4), row);
    rs.SwapRows(0); // nothing
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "2", "10", "9", "11", "3"}));

    // After GoTo(3), deleting entry 3 makes entry 2 current.
    rs.GoTo(3);
    // Entry 3 is the row of id 9. The argument is a place in the index, yet the row also leaves
    // the table.
    rs.DeleteRow(3);
    EXPECT_EQ(rs.GetField("ID_KLIENT"), "10");
    EXPECT_EQ(rs.GetPosition(), 2);
    // After GoTo(0), deleting entry 0 makes the following row current.
    rs.GoTo(0);
    rs.DeleteRow(0);
    EXPECT_EQ(rs.GetField("ID_KLIENT"), "2");
    rs.DeleteRow(10); // outside: nothing
    rs.DeleteRow(-1);
    EXPECT_EQ(rs.GetRowCount(), 4);
    EXPECT_EQ(GetXmlAttribute(rs.GetParNode(), "ROWS"), "4");
    // The swap changed only the index: the answer order still has 3 before 11, the index 11 before
    // 3.
    EXPECT_EQ(Walk("ID_KLIENT"), (RecordsetList{"2", "10", "3", "11"}));
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"2", "10", "11", "3"}));

    rs.ClearTable();
    EXPECT_EQ(rs.GetRowCount(), 0);
    EXPECT_EQ(rs.GetIndexCount(), 0);
    EXPECT_EQ(GetXmlAttribute(rs.GetParNode(), "ROWS"), "0");
    rs.First();
    EXPECT_TRUE(rs.Eof());
    // Clearing removes the rows but keeps the column description, so a new row can be added and
    // filled by name.
    row = rs.AppendRow();
    rs.SetField(row, "ID_KLIENT", "1");
    EXPECT_EQ(Walk("ID_KLIENT"), (RecordsetList{"1"}));
}

// Filter and sort read the cells kept since the attach: every edit, append
// and delete is seen by the next filter and sort.
TEST_P(RecordsetModes, FilterAndSortSeeEditedRows)
{
    LoadPeople();
    rs.SetSort("ID_KLIENT");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "2", "3", "9", "10"}));
    rs.SetFilter("NAZWISKO:KOW*");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "10"}));

    // Both are cleared so that the index lists the rows in answer order again, and entry 1 is the
    // row of Łukasik.
    rs.SetFilter("");
    rs.SetSort("");
    rs.GoTo(1);
    rs.SetField(rs.GetCurrentRow(), "NAZWISKO", L"Kowal & syn");
    rs.SetField(rs.GetCurrentRow(), "ID_KLIENT", "0");
    wxXmlNode* row = rs.AppendRow();
    rs.SetField(row, "ID_KLIENT", "-4");
    rs.SetField(row, "NAZWISKO", "kowa");
    rs.SetFilter("NAZWISKO:kow*");
    // The index is back in answer order: the edited second row now matches and the appended one
    // comes last.
    EXPECT_EQ(Sorted("NAZWISKO"), (RecordsetList{"Kowalski", L"Kowal & syn", "kowalczyk", "kowa"}));
    rs.SetSort("ID_KLIENT");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"-4", "0", "1", "10"}));
    rs.ascending = false;
    rs.SetSort("ID_KLIENT");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"10", "1", "0", "-4"}));
    // The index is still in falling order here, which is why entry 0 below is the row of 10 and
    // not that of -4.
    rs.ascending = true;

    rs.DeleteRow(0); // the row of 10
    rs.SetSort("ID_KLIENT");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"-4", "0", "1"}));
    rs.SetFilter("NAZWISKO:*&*");
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"0"}));
}

TEST_P(RecordsetModes, CopyRowAndFieldsFromMap)
{
    LoadPeople();
    // In mode 2 the tree holds no rows, so the source needs row text of its own. Otherwise both
    // recordsets stand on the same first row, and copying a row onto itself must leave it intact.
    TEngineRecordset source(Data());
    if (GetParam() == 2)
        source.Attach(Data(), RecordsetRowsText({{"5", "Zieliński", "4"}}));
    else
        source.First();
    rs.First();
    rs.CopyRowFrom(source);
    EXPECT_EQ(rs.GetField("NAZWISKO"), source.GetField("NAZWISKO"));
    // INNE names no column of the table; such entries are passed over without a message.
    rs.SetFieldsFromMap({{"KWOTA", "99"}, {"INNE", "x"}});
    EXPECT_EQ(rs.GetField("KWOTA"), "99");
}

TEST_P(RecordsetModes, ColumnMapAndCaptions)
{
    Load({{L"ID_OKRES", 3}, {L"OPIS", 1}}, {{"7", "Semestr"}});
    // Each pair gives the answer's name and then the new one. A mapped lookup knows only the new
    // name, an original lookup only the old.
    rs.SetColumnMap("ID_OKRES:OKRES");
    EXPECT_EQ(rs.GetField("OKRES", TFieldNameKind::Mapped), "7");
    EXPECT_EQ(rs.GetField("ID_OKRES", TFieldNameKind::Original), "7");
    wxTEST_DIALOG(EXPECT_EQ(rs.GetField("ID_OKRES", TFieldNameKind::Mapped), ""),
                  test::ExpectBox("Brak pola: ID_OKRES"));
    EXPECT_EQ(rs.GetColumnName(1, TFieldNameKind::Mapped), "OKRES");
    EXPECT_EQ(rs.GetColumnName(1, TFieldNameKind::Original), "ID_OKRES");

    // The map stays and applies to every later attach.
    Load({{L"ID_OKRES", 3}, {L"OPIS", 1}}, {{"8", "Rok"}});
    // Without a lookup kind the mapped name is found.
    EXPECT_EQ(rs.GetField("OKRES"), "8");

    rs.SetColumnAliases("OKRES:Okres,OPIS:Opis okresu");
    EXPECT_EQ(rs.GetColumnCaption(2), "Opis okresu");
    EXPECT_EQ(rs.AliasOf("OKRES"), "Okres");
    // A name without a caption, and a caption without a column, come back unchanged.
    EXPECT_EQ(rs.AliasOf("INNE"), "INNE");
    EXPECT_EQ(rs.NameOfAlias("Opis okresu"), "OPIS");
    EXPECT_EQ(rs.NameOfAlias("Nic"), "Nic");
    // A later caption for the same column replaces the earlier one.
    rs.AddColumnAlias("OPIS", "Opis");
    EXPECT_EQ(rs.GetColumnCaption(2), "Opis");

    // A table without columns: a map has nothing to apply to, so setting one is reported.
    wxXmlNode* bare = ParseXmlText("<DATA><PAR ROWS=\"0\" COLS=\"0\"/><DESC/><TABLE/></DATA>").release();
    std::unique_ptr<wxXmlNode> owner(bare);
    TEngineRecordset plain;
    plain.Attach(bare);
    wxTEST_DIALOG(plain.SetColumnMap("A:B"), test::ExpectBox("Brak opisu kolumn tabeli"));
}

TEST_P(RecordsetModes, ExportText)
{
    LoadPeople();
    // An empty list means every column. Lines end with CR LF, cells are written as they are, and
    // an empty cell leaves just its separator, as after Nowakowski.
    EXPECT_EQ(rs.ExportText(""), "ID_KLIENT;NAZWISKO;KWOTA\r\n1;Kowalski;10.25\r\n2;" + wxString(L"Łukasik") +
                                     ";2,5\r\n10;kowalczyk;3\r\n9;Nowakowski;\r\n3;;1\r\n");
    // With this prefix the list names the columns to leave out.
    EXPECT_EQ(rs.ExportText(L"wyłącz:ID_KLIENT").BeforeFirst('\r'), "NAZWISKO;KWOTA");
    // Table order, whatever the order of the list; an empty first cell starts the line with ";".
    const wxString text = rs.ExportText("KWOTA,NAZWISKO");
    EXPECT_TRUE(text.StartsWith("NAZWISKO;KWOTA\r\n"));
    EXPECT_NE(text.find("\r\n;1\r\n"), wxString::npos);

    // Without rows the header line is still written.
    Load({{L"ID_KLIENT", 3}, {L"NAZWISKO", 1}}, {});
    EXPECT_EQ(rs.ExportText(""), "ID_KLIENT;NAZWISKO\r\n");
}

TEST_P(RecordsetModes, RowToXmlElement)
{
    Load({{L"ID", 3}, {L"NAZWA", 1}}, {{"4", "A&B \"C\""}});
    // NAZWA is not in the map and keeps its name in the element. Values are escaped for use in an
    // attribute, quotes included.
    rs.SetColumnMap("ID:NR");
    EXPECT_EQ(rs.RowToXmlElement("POZ"), "<POZ NR=\"4\" NAZWA=\"A&amp;B &quot;C&quot;\" />");
    EXPECT_EQ(rs.RowToXmlElement("POZ", TFieldNameKind::Original),
              "<POZ ID=\"4\" NAZWA=\"A&amp;B &quot;C&quot;\" />");
}

TEST_P(RecordsetModes, LocateInAnswerAndIndexOrder)
{
    LoadPeople();
    // A hit makes the row current, so its other fields can be read at once; a miss leaves the
    // recordset at the end.
    EXPECT_TRUE(rs.Locate("NAZWISKO", "kowalczyk"));
    EXPECT_EQ(rs.GetField("ID_KLIENT"), "10");
    EXPECT_FALSE(rs.Locate("NAZWISKO", "KOWALCZYK")); // case-sensitive
    EXPECT_TRUE(rs.Eof());
    // An unknown column simply finds nothing, without the message GetField would give.
    EXPECT_FALSE(rs.Locate("BRAK", "x"));

    rs.SetSort("ID_KLIENT");
    EXPECT_TRUE(rs.LocateSorted("ID_KLIENT", "9"));
    // The position is the place in the index: the ids run 1, 2, 3, 9, 10, so 9 is at 3.
    EXPECT_EQ(rs.GetPosition(), 3);
    EXPECT_FALSE(rs.LocateSorted("ID_KLIENT", "99"));
}

TEST_P(RecordsetModes, ReattachKeepsFilterAndSort)
{
    LoadPeople();
    rs.SetFilter("NAZWISKO:kow*");
    rs.SetSort("ID_KLIENT");
    LoadPeople();
    // The filter and sort column are remembered but not applied. The caller sets them again, the
    // filter first and then the sort.
    EXPECT_EQ(rs.GetIndexCount(), 0);
    EXPECT_EQ(rs.GetFilter(), "NAZWISKO:kow*");
    EXPECT_EQ(rs.GetSortColumn(), "ID_KLIENT");
    rs.SetFilter("NAZWISKO:kow*");
    EXPECT_EQ(rs.GetIndexCount(), 2);
    rs.SetSort(rs.GetSortColumn());
    EXPECT_EQ(Sorted("ID_KLIENT"), (RecordsetList{"1", "10"}));
}

// Many rows of mixed texts: the index order equals a stable sort by the
// Polish comparison, whatever the answer order.
TEST_P(RecordsetModes, LargeSortsAgreeWithTheComparisons)
{
    // A small set of letters with and without Polish marks, a digit, a blank and a hyphen, so that
    // many texts are equal or differ only in a mark.
    const wchar_t* pieces[] = {L"a", L"ą", L"Ł", L"l", L"1", L" ", L"-", L"é", L"Z", L"ż", L"ź", L"o", L"Ó"};
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    RecordsetRows rows;
    for (int i = 0; i < 3000; ++i)
    {
        wxString text;
        // Counts down to 0 inclusive, which makes one to four pieces and never an empty text.
        for (int n = int(rng() % 4); n >= 0; --n)
            text += pieces[rng() % std::size(pieces)];
        rows.push_back({text, wxString::Format("%d", int(rng() % 200) - 100)});
    }
    Load({{L"TEKST", 1}, {L"LICZBA", 4}}, rows);
    rs.SetSort("TEKST");
    const RecordsetList sorted = Sorted("TEKST");
    ASSERT_EQ(sorted.size(), rows.size());
    // Comparing neighbours is enough for an order that is transitive. ASSERT stops at the first
    // wrong pair instead of reporting thousands.
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(PolishStrCompare(sorted[i - 1], sorted[i]), 0) << i;
    rs.SetSort("LICZBA");
    const RecordsetList numbers = Sorted("LICZBA");
    for (size_t i = 1; i < numbers.size(); ++i)
        ASSERT_LE(StrToLong(numbers[i - 1]), StrToLong(numbers[i])) << i;
}

TEST(TEngineRecordsetTest, TextRowsParseOneAtATimeAndCopyOnIndex)
{
    std::unique_ptr<wxXmlNode> sdata =
        ParseXmlText("<SDATA><PAR ROWS=\"4\" COLS=\"3\"/><DESC><td type=\"1\">A</td><td type=\"1\">B</td>"
                     "<td type=\"1\">C</td></DESC><STRD/></SDATA>");
    // Plain rows, rows of another shape, entities, an unusual row (attribute
    // and CDATA) read by the general parser, and empty cells of each kind.
    const wxString rows = "<tr><td>a1</td><td>b1</td><td>c1</td></tr>\r\n"
                          "<tr><td/><td>  </td></tr>"
                          "<tr><td x=\"1\">a3</td><td><![CDATA[<b>]]></td><td>&amp;lt;&#x41;</td></tr>"
                          "<tr><td>a4</td><td></td><td>c&#10;4</td></tr>";
    TEngineRecordset rs;
    rs.Attach(sdata.get(), rows);
    std::vector<wxString> seen;
    // Kept to show that a walk without an index reuses one element: a row pointer held across Next
    // shows the cells of the next row.
    wxXmlNode* firstNode = rs.GetCurrentRow();
    for (rs.First(); !rs.Eof(); rs.Next())
    {
        EXPECT_EQ(rs.GetCurrentRow(), firstNode) << "text rows are parsed into one element";
        seen.push_back(rs.GetField("A") + "|" + rs.GetField("B") + "|" + rs.GetField("C"));
    }
    // The second row has only two cells, so C reads empty, as does the blank B. In the third,
    // &amp;lt; is decoded twice and &#x41; is the letter A.
    EXPECT_EQ(seen, (std::vector<wxString>{"a1|b1|c1", "||", "a3|<b>|<A", "a4||c\n4"}));

    EXPECT_TRUE(rs.Locate("A", "a4"));
    EXPECT_EQ(rs.GetCurrentRow(), firstNode);
    // Locate walks the text with the same single element and builds no index.
    EXPECT_EQ(rs.GetIndexCount(), 0);

    // The first index copies every row once; later walks follow the copies.
    rs.SetSort("A");
    ASSERT_EQ(rs.GetIndexCount(), 4);
    std::set<wxXmlNode*> distinct;
    for (int i = 0; i < 4; ++i)
        distinct.insert(rs.RowAt(i));
    EXPECT_EQ(distinct.size(), 4u);
    rs.First();
    EXPECT_EQ(rs.GetCurrentRow(), rs.RowAt(1)); // the empty A (second row) sorts first
    EXPECT_TRUE(rs.Locate("A", "a3"));
    // Locate now lands on one of the copies, so an edit made there is kept with the indexed row.
    EXPECT_TRUE(distinct.count(rs.GetCurrentRow()));
}

TEST(TEngineRecordsetTest, BrokenTextRowEndsTheWalk)
{
    std::unique_ptr<wxXmlNode> sdata =
        ParseXmlText("<SDATA><PAR ROWS=\"3\" COLS=\"1\"/><DESC><td type=\"1\">A</td></DESC><STRD/></SDATA>");
    TEngineRecordset rs;
    // Set up before the rows are attached, so that an error from parsing them is caught.
    test::LogCapture log;
    // The second row closes its cell with the wrong tag. The walk ends there, and the third row is
    // not reached although ROWS says 3.
    rs.Attach(sdata.get(), "<tr><td>1</td></tr><tr><td>2</b></tr><tr><td>3</td></tr>");
    int count = 0;
    for (rs.First(); !rs.Eof(); rs.Next())
        ++count;
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(log.Contains(L"Błąd w formacie XML zadanego ciągu"));
}

TEST(TEngineRecordsetTest, FilterOverManyRowsShowsProgress)
{
    wxString rows;
    for (int i = 0; i < 6000; ++i)
        rows << "<tr><td>" << i << "</td><td>" << (i % 3 ? "Kowalski" : "Nowak") << "</td></tr>";
    std::unique_ptr<wxXmlNode> sdata =
        ParseXmlText("<SDATA><PAR ROWS=\"6000\" COLS=\"2\"/><DESC><td type=\"3\">ID</td><td "
                     "type=\"1\">NAZWISKO</td></DESC><STRD/></SDATA>");
    TEngineRecordset rs;
    rs.Attach(sdata.get(), rows);
    rs.SetFilter("NAZWISKO:Kow*");
    // Two of every three rows are Kowalski, so 4000 of 6000 stay.
    EXPECT_EQ(rs.GetIndexCount(), 4000);
    rs.SetSort("ID");
    rs.ascending = false;
    rs.SetSort("ID");
    rs.GoTo(0);
    // 5999 leaves the remainder 2 when divided by 3, so the highest id passed the filter and comes
    // first in falling order.
    EXPECT_EQ(rs.GetField("ID"), "5999");
}

TEST(TEngineRecordsetTest, AttachQueryTakesTheTextPayloadOfTextAnswers)
{
    test::ScriptedEngine engine;
    TEngineQuery query;
    query.SetAdapter(&engine);
    engine.Answer(test::OkAnswer("<SDATA><PAR ROWS=\"2\" COLS=\"1\"/><DESC><td type=\"1\">A</td></DESC>"
                                 "<STRD><tr><td>x</td></tr><tr><td>y</td></tr></STRD></SDATA>"));
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    TEngineRecordset rs;
    rs.AttachQuery(query);
    EXPECT_EQ(rs.GetMode(), 2);
    EXPECT_EQ(rs.ExportText(""), "A\r\nx\r\ny\r\n");

    engine.Answer(test::OkData("<PAR ROWS=\"1\" COLS=\"1\"/><DESC><td type=\"1\">A</td></DESC>"
                               "<TABLE><tr><td>z</td></tr></TABLE>"));
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    // The same recordset changes mode with the kind of answer; nothing of the earlier row text may
    // remain.
    rs.AttachQuery(query);
    EXPECT_EQ(rs.GetMode(), 1);
    EXPECT_EQ(rs.GetField("A"), "z");
}

TEST(TEngineRecordsetTest, TextRowsIndexedAsHandlesReadTheirCellsInTheText)
{
    test::ScriptedEngine engine;
    TEngineQuery query;
    query.SetAdapter(&engine);
    engine.Answer(test::OkAnswer("<SDATA><PAR ROWS=\"3\" COLS=\"2\"/><DESC><td type=\"3\">ID</td><td "
                                 "type=\"1\">OPIS</td></DESC><STRD><tr><td>2</td><td>a &amp;amp; b</td></tr>"
                                 "<tr><td>1</td><td> </td></tr><tr><td>3</td><td/></tr></STRD></SDATA>"));
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    TEngineRecordset rs;
    rs.AttachQuery(query);
    ASSERT_EQ(rs.GetMode(), 2);
    // Filtered and sorted as a list does: every row indexed, none given cells.
    rs.SetFilter("");
    rs.SetSort("ID");
    ASSERT_EQ(rs.GetIndexCount(), 3);
    // RowHandleAt gives a row only as a key for GetFieldOfRow. Its children must not be read
    // directly, since the cells still lie in the text; RowAt is the call for a row with cells.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rs.RowHandleAt(i)->GetChildren(), nullptr);
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(0), "ID"), "1");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(0), "OPIS"), "");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(1), "OPIS"), "a & b");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(2), "OPIS"), "");
    // The filter finds the lower-case text, and the index shrinks to the row of id 2.
    rs.SetFilter("OPIS:A*");
    ASSERT_EQ(rs.GetIndexCount(), 1);
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(0), "ID"), "2");
    // An edit gives the rows their cells first; the rest read as before.
    rs.SetFilter("");
    rs.SetSort("ID");
    rs.SetField(rs.RowAt(2), "OPIS", "c");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(2), "OPIS"), "c");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(1), "OPIS"), "a & b");
    // The export follows the answer, 2, 1, 3, although the index is sorted by id, and it contains
    // the edit.
    EXPECT_EQ(rs.ExportText(""), "ID;OPIS\r\n2;a & b\r\n1;\r\n3;c\r\n");
}

TEST(TEngineRecordsetTest, RowsKeptAsTextAreBuiltOnlyWhenHandedOut)
{
    test::ScriptedEngine engine;
    TEngineQuery query;
    query.SetAdapter(&engine);
    query.KeepTableRowsAsText(true);
    const wxString answer =
        test::OkData("<PAR ROWS=\"3\" COLS=\"2\"/><DESC><td type=\"3\">ID</td><td type=\"1\">OPIS</td></DESC>"
                     "<TABLE><tr><td>2</td><td>a &amp;amp; b</td></tr>\n<tr><td>1</td><td> </td></tr>"
                     "<tr><td>3</td><td/></tr></TABLE>");
    engine.Answer(answer);
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    TEngineRecordset rs;
    rs.AttachQuery(query);
    // PAR, DESC and TABLE are the children in this order, hence the two steps. GetAnswerAsIs is
    // needed here, as GetAnswer would build the rows this test wants to see unbuilt.
    wxXmlNode* table = query.GetAnswerAsIs()->GetChildren()->GetNext()->GetNext();
    ASSERT_EQ(table->GetName(), "TABLE");
    // The payload taken as text leaves the rows readable.
    EXPECT_TRUE(query.GetText().StartsWith("<PAR"));
    // Read, sorted, filtered and named: the rows stay without cells.
    EXPECT_EQ(rs.GetField("OPIS"), "a & b");
    // The star also matches empty cells, so the index has all three rows.
    rs.SetFilter("OPIS:*");
    rs.SetSort("ID");
    EXPECT_EQ(rs.GetIndexCount(), 3);
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(0), "ID"), "1");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(0), "OPIS"), "");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(1), "OPIS"), "a & b");
    EXPECT_EQ(rs.GetFieldOfRow(rs.RowHandleAt(2), "OPIS"), "");
    // Cells as stored, by number, also where they lie.
    const auto data = [&rs](int number)
    {
        size_t length = 0;
        const wchar_t* at = rs.StoredCellData(number, length);
        return at ? wxString(at, length) : wxString("(none)");
    };
    wxString buffer;
    rs.First();
    // Stored text has been through the parser's decoding but not the second one GetField does, so
    // the ampersand is still escaped.
    EXPECT_EQ(rs.StoredCellAt(2, buffer), "a &amp; b");
    EXPECT_EQ(data(2), "a &amp; b");
    EXPECT_EQ(rs.StoredCellAt(3, buffer), "");
    // An empty cell gives an empty text by one call and a null pointer by the other.
    EXPECT_EQ(data(3), "(none)");
    rs.Next();
    EXPECT_EQ(rs.StoredCellAt(2, buffer), "");
    EXPECT_EQ(data(2), "(none)");
    // After all this reading the first row still has no cell nodes.
    EXPECT_EQ(table->GetChildren()->GetChildren(), nullptr);

    // A row handed out has its cells, as the full reading builds them.
    wxXmlNode* row = rs.RowAt(1);
    ASSERT_TRUE(row->GetChildren());
    TEngineQuery full;
    full.SetAdapter(&engine);
    engine.Answer(answer);
    ASSERT_TRUE(full.Execute("<LISTA/>"));
    wxXmlNode* fullTable = full.GetAnswer()->GetChildren()->GetNext()->GetNext();
    // Going on while either table has rows makes a difference in row count fail at the ASSERT
    // instead of ending the loop early.
    for (wxXmlNode *a = table->GetChildren(), *b = fullTable->GetChildren(); a || b;
         a = a->GetNext(), b = b->GetNext())
    {
        ASSERT_TRUE(a && b);
        wxString cellsA, cellsB;
        // The mark after each cell says whether the td has a child node, which the text alone
        // would not show for an empty cell.
        for (wxXmlNode* td = a->GetChildren(); td; td = td->GetNext())
            cellsA << "[" << GetXmlNodeText(td) << "]" << (td->GetChildren() ? "t" : "-");
        for (wxXmlNode* td = b->GetChildren(); td; td = td->GetNext())
            cellsB << "[" << GetXmlNodeText(td) << "]" << (td->GetChildren() ? "t" : "-");
        EXPECT_EQ(cellsA, cellsB);
    }
    EXPECT_EQ(rs.GetFieldOfRow(row, "OPIS"), "a & b");
    // The cells now exist as nodes, and the stored form must read exactly as it did from the text.
    rs.First();
    EXPECT_EQ(rs.StoredCellAt(2, buffer), "a &amp; b");
    EXPECT_EQ(rs.StoredCellAt(1, buffer), "2");
    EXPECT_EQ(data(2), "a &amp; b");
    EXPECT_EQ(data(1), "2");
    rs.Next();
    EXPECT_EQ(data(2), "(none)");

    // The answer read from outside is whole too.
    engine.Answer(answer);
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    rs.AttachQuery(query);
    // GetAnswer gives out the rows with their cells even while a recordset is attached, and the
    // recordset goes on reading them.
    ASSERT_TRUE(query.GetAnswer()->GetChildren()->GetNext()->GetNext()->GetChildren()->GetChildren());
    EXPECT_EQ(rs.GetField("ID"), "2");

    // Two recordsets over one answer: an edit through one is seen by the
    // other's filter, which had read the column from the text.
    engine.Answer(answer);
    ASSERT_TRUE(query.Execute("<LISTA/>"));
    rs.AttachQuery(query);
    TEngineRecordset other;
    other.AttachQuery(query);
    // Makes rs read the column from the text first, so that the edit below meets values it has
    // already taken. If they were not renewed, the second filter would find nothing.
    rs.SetFilter("OPIS:a*");
    EXPECT_EQ(rs.GetIndexCount(), 1);
    other.First();
    other.SetField(other.GetCurrentRow(), "OPIS", "zmiana");
    rs.SetFilter("OPIS:zmiana");
    EXPECT_EQ(rs.GetIndexCount(), 1);
}
