// Curricula: the command texts of the lists, saves and deletion, and the rule
// by which subjects are taken over from another curriculum.
#include "grades/curricula/CurriculumCommands.h"
#include "core/TEngineRecordset.h"
#include "core/TXmlTable.h"

#include <gtest/gtest.h>
#include <vector>

namespace szk::test
{
namespace
{
// All but the name are plain text, as they go into the cells. The kind may be empty, which the
// import treats like "0".
struct SubjectRow
{
    const char* id;
    const wchar_t* name;
    const char* kind;
    const char* hours;
};

// A table with the columns of a curriculum's subject rows.
class RowTable
{
public:
    // The recordset is built on the address of the table, so table has to stay declared before rs:
    // members are initialised in the order of their declaration.
    explicit RowTable(const std::vector<SubjectRow>& rows = {}) : rs(&table)
    {
        // A SubjectRow brings no value for POZYCJA; that column is filled by RenumberPositions.
        for (const char* column : {"ID_PRZEDMIOT", "NAZWA", "TYP_ZAJEC", "LICZBA", "POZYCJA"})
            table.AddColumn(column, wxString(column) == "NAZWA" ? 1 : 3);
        rs.Attach(&table);
        for (const SubjectRow& r : rows)
        {
            wxXmlNode* row = rs.AppendRow();
            rs.SetField(row, "ID_PRZEDMIOT", r.id);
            rs.SetField(row, "NAZWA", r.name);
            rs.SetField(row, "TYP_ZAJEC", r.kind);
            rs.SetField(row, "LICZBA", r.hours);
        }
        rs.SetSort(wxEmptyString);
    }

    // Reads through RowAt, in the recordset's current order, so rows moved by SwapRows or added by
    // an import show up where a user of the recordset would meet them.
    std::vector<wxString> Column(const char* name)
    {
        std::vector<wxString> values;
        for (int i = 0; i < rs.GetIndexCount(); ++i)
            values.push_back(rs.GetFieldOfRow(rs.RowAt(i), name));
        return values;
    }

    TXmlTable table;
    TEngineRecordset rs;
};

using Texts = std::vector<wxString>;

TEST(CurriculumCommandsTest, ListsHeadersAndRowsCommands)
{
    // The texts are compared character by character, blanks before "/>" included. The type decides
    // the element: 4 asks PRZEDM_LISTA and 11 asks PLAN_NAUCZANIA. An id of 0 is written out as
    // "0", whereas a deletion without a change number leaves out ZMIANA_NR altogether.
    const struct
    {
        wxString command;
        const char* expected;
    } cases[] = {
        {CurriculumListCommand(4), "<PRZEDM_LISTA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"4\"/>"},
        {CurriculumListCommand(11), "<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"11\"/>"},
        {TradeSchoolSubjectListFilterCommand(0, "ID_TYP_SZKOLY=\"0\" ID_PODBUDOWA=\"0\" ID_ZAWOD=\"0\" "),
         "<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA\" STATUS=\"1\" TYP=\"12\" KLASA=\"0\" ID_TYP_SZKOLY=\"0\" "
         "ID_PODBUDOWA=\"0\" ID_ZAWOD=\"0\" />"},
        {CurriculumHeaderCommand(17), "<PRZEDM_LISTA TYP_AKCJI=\"DANE\" ID_PRZEDM_LISTA=\"17\" />"},
        {CurriculumRowsCommand(0), "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"0\"/>"},
        {CurriculumRowsInStoredOrderCommand(17),
         "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" "
         "ID_PRZEDM_LISTA=\"17\" KOLEJNOSC=\"p.typ_zajec,p.pozycja\"/>"},
        {CurriculumBlockRowsCommand(17, 5),
         "<PRZEDM_LISTA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"17\" TYP_ZAJEC=\"5\"/>"},
        {CurriculumImportSourceCommand(0),
         "<PLAN_NAUCZANIA TYP_AKCJI=\"LISTA_PRZEDMIOTOW\" ID_PRZEDM_LISTA=\"0\"/>"},
        {CurriculumDeleteCommand(17),
         "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_USUN  ID_PRZEDM_LISTA=\"17\" "
         "/></PRZEDM_LISTA>"},
        {CurriculumDeleteCommand(17, "3"),
         "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_USUN  ID_PRZEDM_LISTA=\"17\" ZMIANA_NR=\"3\" "
         "/></PRZEDM_LISTA>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command, c.expected);
}

TEST(CurriculumCommandsTest, SavesEscapeTheDescriptionAndKeepTheRowsOrder)
{
    RowTable rows({{"31", L"Fizyka", "0", "60"}, {"12", L"Biologia", "0", "30"}});
    // SwapRows(1) exchanges the second row with the one before it, so 12 now precedes 31 and the
    // elements must follow this order, not the one in which the rows were added.
    rows.rs.SwapRows(1);
    const wxString elements = CurriculumRowElements(rows.rs);
    EXPECT_EQ(elements, "<PRZEDMIOT ID=\"12\" LICZBA=\"30\"/><PRZEDMIOT ID=\"31\" LICZBA=\"60\"/>");

    // Id 0 means a new curriculum: the element is PRZEDM_LISTA_NOWA with a type and without id or
    // change number. Another id gives PRZEDM_LISTA_EDYTUJ with both and without a type.
    EXPECT_EQ(
        CurriculumSaveCommand(0, wxString(), L"Plan \"A\" & <B>", elements),
        "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"4\" OPIS=\"Plan &quot;A&quot; &amp; "
        "&lt;B&gt;\"/>" +
            elements + "</PRZEDM_LISTA>");
    // Without rows the header stands alone; blanks are a description.
    EXPECT_EQ(CurriculumSaveCommand(8, "4", "  ", wxString()),
              "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"8\" ZMIANA_NR=\"4\" "
              "OPIS=\"  \"/>"
              "</PRZEDM_LISTA>");

    // These attributes are escaped already and go into the command as they are; escaping them
    // again would turn "&amp;" into "&amp;amp;". The description given to CurriculumSaveCommand
    // above comes unescaped instead.
    const wxString header = "OPIS=\"Technik &amp; co\" ID_TYP_SZKOLY=\"0\" ";
    EXPECT_EQ(TradeSchoolCurriculumSaveCommand(0, wxString(), header, wxString()),
              "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"11\" OPIS=\"Technik &amp; co\" "
              "ID_TYP_SZKOLY=\"0\" /></PRZEDM_LISTA>");
    EXPECT_EQ(TradeSchoolSubjectListSaveCommand(5, "2", 3, header, "<PRZEDMIOT ID=\"1\" />\n"),
              "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_EDYTUJ ID_PRZEDM_LISTA=\"5\" ZMIANA_NR=\"2\" "
              "KLASA=\"3\" "
              "OPIS=\"Technik &amp; co\" ID_TYP_SZKOLY=\"0\" /><PRZEDMIOT ID=\"1\" />\n</PRZEDM_LISTA>");
    // The kind comes from the argument, not from the rows, whose own TYP_ZAJEC is "0".
    EXPECT_EQ(CurriculumBlockRowElements(rows.rs, 5),
              "<PRZEDMIOT ID=\"12\" LICZBA=\"30\" TYP_ZAJEC=\"5\"/><PRZEDMIOT ID=\"31\" LICZBA=\"60\" "
              "TYP_ZAJEC=\"5\"/>");
}

TEST(CurriculumCommandsTest, ImportTakesTheBlockKindsNewSubjectsInAnswerOrder)
{
    // Subject 3 stands here twice, with 40 hours as kind 5 and with 20 hours as kind 1, and
    // subject 2 has an empty kind. The order of the rows matters, as imported rows keep it.
    RowTable source({{"1", L"Polski", "0", "90"},
                     {"2", L"Matematyka", "", "120"},
                     {"3", L"Rysunek", "5", "40"},
                     {"4", L"Historia", "0", "30"},
                     {"3", L"Rysunek", "1", "20"}});
    // Subject 4 is listed already with 15 hours, where the source has 30. The import must skip it
    // and leave the 15.
    RowTable plain({{"4", L"Historia", "0", "15"}});

    // A plain curriculum takes kind 0 (or empty) rows not yet listed, with the
    // source's hours; a second import adds nothing.
    EXPECT_EQ(MergeCurriculumRows(plain.rs, source.rs, 0), 2);
    EXPECT_EQ(plain.Column("ID_PRZEDMIOT"), (Texts{"4", "1", "2"}));
    EXPECT_EQ(plain.Column("LICZBA"), (Texts{"15", "90", "120"}));
    // Subject 2 had an empty kind in the source and comes out with the "0" that was asked for.
    EXPECT_EQ(plain.Column("TYP_ZAJEC"), (Texts{"0", "0", "0"}));
    EXPECT_EQ(MergeCurriculumRows(plain.rs, source.rs, 0), 0);
    EXPECT_EQ(plain.Column("ID_PRZEDMIOT"), (Texts{"4", "1", "2"}));

    // Blocks in the order 1, 2, 5, 6: a subject taken by block 1 is skipped by
    // block 5; a block renumbers its positions.
    RowTable blocks[4];
    // Makes the test by which block self skips a subject that another block holds. It looks into
    // the blocks when it is called, so each merge sees what the earlier ones took. The inner
    // lambda copies self, because that parameter is gone by the time the merge calls it, while
    // blocks lives until the end of the test. The block itself is left out, as the merge checks
    // its own rows, which the second import above shows.
    auto takenElsewhere = [&](int self)
    {
        return [&, self](long subject)
        {
            for (int i = 0; i < 4; ++i)
                if (i != self && RowsHoldSubject(blocks[i].rs, subject))
                    return true;
            return false;
        };
    };
    // The order of the merges decides who gets a subject. Block 0 goes first and takes subject 3
    // with the 20 hours of its kind 1 row; when block 2 comes to the kind 5 row with 40 hours, the
    // subject is taken and the block stays empty. Renumbering follows the merge, since only then
    // are the block's rows complete, and it counts from 1.
    for (int i = 0; i < 4; ++i)
    {
        MergeCurriculumRows(blocks[i].rs, source.rs, kTradeSchoolBlockKinds[i], takenElsewhere(i));
        RenumberPositions(blocks[i].rs);
    }
    EXPECT_EQ(blocks[0].Column("ID_PRZEDMIOT"), (Texts{"3"}));
    EXPECT_EQ(blocks[0].Column("LICZBA"), (Texts{"20"}));
    EXPECT_EQ(blocks[0].Column("POZYCJA"), (Texts{"1"}));
    EXPECT_TRUE(blocks[2].Column("ID_PRZEDMIOT").empty());
}

TEST(CurriculumCommandsTest, SubjectFoundWhereverItWasMoved)
{
    RowTable rows({{"7", L"A", "0", "0"}, {"8", L"B", "0", "0"}, {"9", L"C", "0", "0"}});
    // Moves the last row to the front in two steps: 7, 8, 9 becomes 7, 9, 8 and then 9, 7, 8.
    rows.rs.SwapRows(2);
    rows.rs.SwapRows(1);
    EXPECT_EQ(rows.Column("ID_PRZEDMIOT"), (Texts{"9", "7", "8"}));
    // Covers the first, the middle and the last place, so a search that left out either end would
    // fail.
    for (long id : {7L, 8L, 9L})
        EXPECT_TRUE(RowsHoldSubject(rows.rs, id)) << id;
    EXPECT_FALSE(RowsHoldSubject(rows.rs, 10));
}
} // namespace
} // namespace szk::test
